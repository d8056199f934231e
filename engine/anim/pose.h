// Procedural poses: what a controller state does to a figure's joints and face, written as data.
//
//   eng::Pose shrug;
//   shrug.gesture = true;                                           // eases in and out of the pass
//   shrug.joints = {{"UpperArm_L", {0, 0, -25}}, {"UpperArm_R", {0, 0, 25}},
//                   {"Head", {0, 0, 0}, {0, 0, 8}, 2}};              // base, swing, cycles per pass
//   shrug.face = {{"Sad", 60}};
//   runtime.system<eng::PoseLibrary>().add("Shrug", shrug);
//
// A state of the figure's Animator drives the pose named by AnimState::pose (its own name unless
// set); a PoseDriver on the figure cross-fades between the poses of the previous and current states.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/shapes.h"

namespace eng {

// One joint's rotation over a pass: base + swing * sin(2 pi (cycles * t + phase)), in Euler degrees
// relative to the joint's rest rotation.
struct JointMotion {
  std::string joint;
  Vec3 base{0};
  Vec3 swing{0};
  float cycles = 1;  // oscillations per pass
  float phase = 0;   // fraction of a cycle
};

struct Pose {
  std::vector<JointMotion> joints;
  std::vector<FaceChannel> face;  // shape weights held over the pass (beats > 0: pulsing)
  float bob = 0;                  // metres the root joint rises and falls
  float bobCycles = 2;            // rises per pass
  bool gesture = false;           // blends in over the first part of the pass and out over the last
};

// Euler degrees of a joint motion at fraction t of the pass (without the gesture envelope).
Vec3 evaluateMotion(const JointMotion& m, float t);
// Weight 0 to 1 by which a gesture is applied at fraction t of its pass.
float gestureEnvelope(float t);

// The named poses of a runtime; starts with the humanoid's idle, walk and gestures.
class PoseLibrary : public System {
 public:
  explicit PoseLibrary(Runtime& runtime);
  void add(std::string name, Pose pose) {
    poses_[std::move(name)] = std::move(pose);
    ++version_;
  }
  // Changes whenever a pose is added or replaced.
  uint64_t version() const { return version_; }
  const Pose* find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Pose, std::less<>> poses_;
  uint64_t version_ = 0;
};

// Poses a figure from its Animator's states every frame; freezes when the Animator is switched off.
class PoseDriver : public AnimatedComponent {
 public:
  Ref<Animator> animator;          // the controller read (its own entity's when empty at creation)
  Ref<ShapeWeights> shapes;        // face weights of the poses go here (its own entity's when empty)
  std::string rootJoint = "Hips";  // the joint that bobs

  void onCreate() override;
  void animate(float dt) override;
  AnimPhase phase() const override { return AnimPhase::Poses; }

 private:
  struct Joint {
    Ref<Entity> entity;
    Quat rest{1, 0, 0, 0};
    Vec3 restPosition{0};
    Vec3 euler{0};  // this frame's pose, degrees
    Quat wrote{1, 0, 0, 0};
    bool written = false;
  };
  // A pose's joints and face shapes resolved to indices on this figure (-1: not on it).
  struct Bound {
    std::vector<int> joints;
    std::vector<int> shapes;
  };
  struct Sample {
    const Pose* pose = nullptr;
    float t = 0;  // fraction of the pass
  };
  int joint(const std::string& name);
  const Pose* poseOf(const AnimState& state, const PoseLibrary& library);
  const Bound& bind(const Pose& pose);
  void accumulate(const Sample& s, float weight, float& bob);
  void applyFace();

  std::vector<Joint> joints_;  // every joint a pose has touched
  std::map<std::string, int, std::less<>> jointIndex_;
  std::map<const Pose*, Bound> bound_;
  std::map<const AnimState*, const Pose*> poseOf_;  // each state's pose in the library
  uint64_t libraryVersion_ = ~0ull;
  std::vector<float> face_;                 // pose weight per shape this frame
  std::vector<float> faceLast_;             // pose weight per shape last frame
  int root_ = -2;                           // index of the root joint (-2: not looked up yet)
  const Animator* lastAnimator_ = nullptr;  // whose states poseOf_ holds
};

}  // namespace eng
