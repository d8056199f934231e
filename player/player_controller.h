// The first-person player's movement: walk, run (with a wider view), crouch that stays down under a
// low ceiling, jump, ladders (trigger volumes tagged "Ladder"), the wall check that lowers the hands,
// footsteps and the zoom on the right mouse button. Desktop input comes from the axes "Vertical",
// "Horizontal", "Mouse X", "Mouse Y" and the button "Jump"; phone input from the on-screen axes
// "Movement" and "Touchpad".
#pragma once

#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/component.h"
#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Camera;
class CharacterController;
}  // namespace eng

namespace gw {

class ItemChange;

class PlayerController : public eng::Component {
 public:
  static constexpr float kCrouchRayLength = 0.8f;  // metres above the camera that must be free to stand
  static constexpr float kRunStepDelay = 0.35f;    // seconds between footsteps while running
  static constexpr float kWalkStepDelay = 0.5f;    // seconds between footsteps while walking
  static constexpr float kLadderPitchScale = -1.7f;

  bool itsMobile = false;
  eng::Ref<eng::Entity> Camera;  // pivot whose local pitch follows the look
  eng::Ref<ItemChange> Items;
  float walkingSpeed = 3;  // metres per second
  float CroughSpeed = 1;
  float RuningSpeed = 4;
  float jumpSpeed = 6;      // metres per second upwards
  float lookSpeed = 2;      // degrees per unit of look axis
  bool invertLook = false;  // the player's setting: moving the mouse up looks down
  float lookXLimit = 80;
  float RunningFOV = 65;
  float SpeedToFOV = 4;
  float ZoomFOV = 65;
  float SpeedToFOVZoom = 4;
  float CroughHeight = 1;  // metres
  float gravity = 20;      // metres per second squared
  float timeToRunning = 2;
  bool canMove = true;
  bool CanRunning = true;
  bool CanClimbing = true;
  float Speed = 2;  // ladder climbing speed
  bool CanHideDistanceWall = true;
  float HideDistance = 1.5f;  // metres
  int LayerMaskInt = 1;
  eng::Key CroughKey = eng::Key::LeftCtrl;
  bool EnableZoom = false;
  eng::Ref<eng::Camera> XrayCamera;
  float footstepDelay = kWalkStepDelay;  // seconds
  eng::Ref<eng::AudioSource> audioSource;
  std::vector<eng::ClipHandle> Steps;

  // State.
  eng::Ref<eng::CharacterController> characterController;
  eng::Vec3 moveDirection{0};
  bool isCrough = false;
  float InstallCroughHeight = 0;
  float rotationX = 0;  // degrees of pitch
  bool isRunning = false;
  float InstallFOV = 60;
  eng::Ref<eng::Camera> cam;
  bool Moving = false;
  float vertical = 0, horizontal = 0;
  float Lookvertical = 0, Lookhorizontal = 0;
  float RunningValue = 0, WalkingValue = 0;
  bool WallDistance = false;
  bool isClimbing = false;
  float timeSinceLastFootstep = 0;
  bool zooming = false;

  void onStart() override;
  void onUpdate() override;
  void onTriggerEnter(eng::Entity& other) override;
  void onTriggerStay(eng::Entity& other) override;
  void onTriggerExit(eng::Entity& other) override;

 private:
  void look(float dt);
  void crouch(float dt);
  void wallCheck();
  void footsteps(float dt);
  void zoom(float dt);
  void fitCapsule();
  float pivotHeight_ = 0;  // the camera pivot's local height at full capsule height
};

// a + (b - a) * clamp(rate * dt, 0, 1).
float blendToward(float a, float b, float rate, float dt);

}  // namespace gw
