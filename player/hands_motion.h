// How the view and the hands move with the player: HandsSmooth sways the hands after the mouse and
// the movement keys, MovementEffects tilts the camera with the movement, WalkBob bobs the camera or
// the hands in step with the walk.
#pragma once

#include "engine/core/component.h"
#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class CharacterController;
}

namespace gw {

class PlayerController;

class HandsSmooth : public eng::Component {
 public:
  eng::Ref<eng::CharacterController> CharakterC;
  float smooth = 4;
  float amount = 0.03f;
  float maxAmount = 0.04f;  // metres
  float RotationSmooth = 4;
  float RotationAmount = 1;
  float MaxRotationAmount = 5;  // degrees
  float RotationMovementMultipler = 1;
  bool EnabledCroughRotation = false;
  float RotationCroughSmooth = 15;
  float RotationCroughMultipler = 18;
  eng::Key CroughKey = eng::Key::LeftCtrl;

  // State.
  float CroughRotation = 0;
  eng::Vec3 InstallPosition{0};
  eng::Quat InstallRotation{1, 0, 0, 0};

  void onStart() override;
  void onUpdate() override;
};

class MovementEffects : public eng::Component {
 public:
  bool CanMovementFX = true;
  float RotationAmount = 0.2f;
  float RotationSmooth = 6;
  float MovementAmount = 0.5f;

  // State.
  eng::Ref<PlayerController> Player;
  eng::Quat InstallRotation{1, 0, 0, 0};
  eng::Vec3 tilt{0};

  void onStart() override;
  void onUpdate() override;
};

// A walking bob of its entity's local position (and a little roll), in step with the footsteps:
// one dip per step, one sway to each side per two steps; it settles back when the player stops.
class WalkBob : public eng::Component {
 public:
  float height = 0.02f;  // metres of the dip at each step
  float sway = 0.012f;   // metres to each side
  float roll = 0;        // degrees to each side
  float settle = 6;      // rate at which the bob fades in and out
  float crouchScale = 0.5f;

  eng::Ref<PlayerController> Player;  // found among the parents when unset

  void onStart() override;
  void onUpdate() override;
  float phase() const { return phase_; }
  float weight() const { return weight_; }

 private:
  eng::Vec3 basePosition_{0};
  eng::Quat baseRotation_{1, 0, 0, 0};
  float phase_ = 0;   // steps taken, as a running count
  float weight_ = 0;  // 0 standing still, 1 walking
};

}  // namespace gw
