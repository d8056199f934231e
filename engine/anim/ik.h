// Two-bone inverse kinematics and the rig that runs it: hands reaching for targets.
//
//   auto& rig = hands.addComponent<eng::Rig>();                 // weight of the whole rig
//   auto& ik = hands.addComponent<eng::TwoBoneIKConstraint>();  // one per limb, under the rig
//   ik.root = upperArm; ik.mid = forearm; ik.tip = hand; ik.target = grip; ik.hint = elbowHint;
//   auto& builder = body.addComponent<eng::RigBuilder>();
//   builder.clear(); builder.addLayer(rig); builder.build();
//
// Constraints run after every pose and late update, each frame, from the pose the animation wrote
// (or the pose before the last solve when nothing rewrote it), so weights blend and never accumulate.
#pragma once

#include <array>
#include <vector>

#include "engine/anim/anim_system.h"
#include "engine/core/entity.h"

namespace eng {

// Turns root and mid so that tip reaches target (as far as the chain allows), bending toward hint
// when given, and turns tip to tipRotation when given. Works in world space on live transforms.
void solveTwoBoneIK(Transform& root, Transform& mid, Transform& tip, const Vec3& target, const Vec3* hint,
                    const Quat* tipRotation);

class TwoBoneIKConstraint : public Component {
 public:
  Ref<Entity> root, mid, tip;  // the chain: upper limb, lower limb, hand or foot
  Ref<Entity> target;          // where the tip goes (and how it turns)
  Ref<Entity> hint;            // optional: the side the middle joint bends toward
  float weight = 1;            // 0: the animated pose, 1: fully solved
  float targetPositionWeight = 1;
  float targetRotationWeight = 1;

  // Solves with weight times rigWeight, blending from the animated pose.
  void solve(float rigWeight);

 private:
  std::array<Quat, 3> source_{};   // animated local rotations of root, mid, tip
  std::array<Quat, 3> written_{};  // what the last solve left there
  bool solved_ = false;
};

// A set of constraints (those on its entity and its descendants) with one weight.
class Rig : public Component {
 public:
  float weight = 1;  // 0 to 1, multiplies every constraint's weight
  std::vector<TwoBoneIKConstraint*> constraints() const;
};

// Runs the rigs of its active layers in order once per frame.
class RigBuilder : public AnimatedComponent {
 public:
  struct Layer {
    Ref<Rig> rig;
    bool active = true;
  };

  void clear();
  void addLayer(Rig& rig, bool active = true);
  void setLayerActive(size_t index, bool active);
  const std::vector<Layer>& layers() const { return layers_; }
  // Collects the constraints of the layers; layer or constraint changes count from the next build.
  void build();

  void animate(float dt) override;
  AnimPhase phase() const override { return AnimPhase::Constraints; }

 private:
  struct Built {
    Ref<Rig> rig;
    std::vector<Ref<TwoBoneIKConstraint>> constraints;
  };
  std::vector<Layer> layers_;
  std::vector<Built> built_;
};

}  // namespace eng
