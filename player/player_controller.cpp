/*
 * Drives the player each frame: input becomes a velocity, the character controller moves by it,
 * and then look, crouch, wall check, footsteps and zoom run in that order. moveDirection carries
 * vertical speed from frame to frame, while its horizontal part is rebuilt from input. The ladder
 * triggers feed in through isClimbing and moveDirection.y, which the next update picks up.
 * WalkingValue is the live walking speed, shared by crouching and climbing, and RunningValue grows
 * from it; walkingSpeed and RuningSpeed stay as the targets.
 */
#include "player/player_controller.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "player/item_change.h"

namespace gw {

namespace {

constexpr const char* kLadderTag = "Ladder";
constexpr uint32_t kCeilingMask = 1;  // layer 0: the level's solid geometry
constexpr float kCrouchDownRate = 5, kCrouchSlowRate = 6;
constexpr float kStandUpRate = 6, kStandSpeedRate = 4;

}  // namespace

// Moves a toward b by a share of the gap: from 0 to 10 at rate 5, a 0.1 s frame gives 5. The clamp
// makes frames of 0.2 s or longer land on b instead of overshooting.
float blendToward(float a, float b, float rate, float dt) { return a + (b - a) * std::clamp(rate * dt, 0.f, 1.f); }

void PlayerController::onStart() {
  characterController = entity().getComponent<eng::CharacterController>();
  if (!Items) Items = entity().getComponent<ItemChange>();
  cam = entity().getComponentInChildren<eng::Camera>();
  input().setCursorLocked(true);
  input().setCursorVisible(false);
  if (characterController) InstallCroughHeight = characterController->height();
  if (cam) InstallFOV = cam->fieldOfView;
  RunningValue = RuningSpeed;
  WalkingValue = walkingSpeed;
  if (Camera) pivotHeight_ = Camera->transform().localPosition().y;
}

void PlayerController::onUpdate() {
  if (!characterController) return;
  eng::CharacterController& cc = *characterController;
  const eng::Input& in = input();
  const float dt = time().deltaTime();

  // Gravity pauses on a ladder; otherwise it would add to the climbing speed set by onTriggerStay.
  if (!cc.isGrounded() && !isClimbing) moveDirection.y -= gravity * dt;
  isRunning = !isCrough && CanRunning && in.key(eng::Key::LeftShift);
  const float s = isRunning ? RunningValue : WalkingValue;
  vertical = canMove ? s * in.axis("Vertical") : 0;
  horizontal = canMove ? s * in.axis("Horizontal") : 0;
  if (itsMobile) {
    const eng::Vec2 stick = in.axis2("Movement");
    vertical = canMove ? s * stick.y : 0;
    horizontal = canMove ? s * stick.x : 0;
  }
  // While not running this follows the walking speed, so a sprint accelerates from there;
  // releasing the key drops the speed at once.
  RunningValue = isRunning ? blendToward(RunningValue, RuningSpeed, timeToRunning, dt) : WalkingValue;

  // Saved because the next assignment overwrites the whole vector; without it, falling and
  // climbing would lose their vertical speed.
  const float y = moveDirection.y;
  const eng::Transform& t = transform();
  moveDirection = t.forward() * vertical + t.right() * horizontal;
  moveDirection.y = in.button("Jump") && canMove && cc.isGrounded() && !isClimbing ? jumpSpeed : y;
  cc.move(moveDirection * dt);
  Moving = horizontal != 0 || vertical != 0;

  if (canMove) look(dt);
  crouch(dt);
  wallCheck();
  footsteps(dt);
  zoom(dt);
}

void PlayerController::look(float dt) {
  const eng::Input& in = input();
  Lookvertical = -in.axis("Mouse Y");
  Lookhorizontal = in.axis("Mouse X");
  if (itsMobile) {
    const eng::Vec2 pad = in.axis2("Touchpad");
    Lookvertical = -pad.y;
    Lookhorizontal = pad.x;
  }
  if (invertLook) Lookvertical = -Lookvertical;
  rotationX = std::clamp(rotationX + Lookvertical * lookSpeed, -lookXLimit, lookXLimit);
  if (Camera) Camera->transform().setLocalEulerAngles({rotationX, 0, 0});
  transform().rotate({0, Lookhorizontal * lookSpeed, 0});
  if (cam)
    cam->fieldOfView = blendToward(cam->fieldOfView, isRunning && Moving ? RunningFOV : InstallFOV, SpeedToFOV, dt);
}

void PlayerController::crouch(float dt) {
  eng::CharacterController& cc = *characterController;
  if (input().key(CroughKey)) {
    isCrough = true;
    cc.setHeight(blendToward(cc.height(), CroughHeight, kCrouchDownRate, dt));
    WalkingValue = blendToward(WalkingValue, CroughSpeed, kCrouchSlowRate, dt);
  } else {
    const eng::Vec3 from = cam ? cam->transform().position() : transform().position();
    // A hit above the eyes means there is no room to rise, so height, speed and isCrough stay as
    // they are until the way is clear.
    const bool blocked = runtime()
                             .system<eng::PhysicsWorld>()
                             .raycast(from, transform().up(), kCrouchRayLength, {.layerMask = kCeilingMask})
                             .has_value();
    if (!blocked && cc.height() != InstallCroughHeight) {
      isCrough = false;
      cc.setHeight(blendToward(cc.height(), InstallCroughHeight, kStandUpRate, dt));
      WalkingValue = blendToward(WalkingValue, walkingSpeed, kStandSpeedRate, dt);
    }
  }
  fitCapsule();
}

// The capsule keeps its feet on the ground as it shrinks, and the eyes drop by half of what it lost.
void PlayerController::fitCapsule() {
  eng::CharacterController& cc = *characterController;
  // Only a real change: every new centre rebuilds the capsule's shape in the physics world.
  if (const eng::Vec3 centre{0, cc.height() / 2, 0}; cc.center() != centre) cc.setCenter(centre);
  if (!Camera) return;
  eng::Vec3 p = Camera->transform().localPosition();
  // A standing height of 2 shrunk to 1 puts the centre at 0.5 and lowers the eyes by 0.5.
  const float y = pivotHeight_ - (InstallCroughHeight - cc.height()) / 2;
  if (p.y != y) {
    p.y = y;
    Camera->transform().setLocalPosition(p);
  }
}

void PlayerController::wallCheck() {
  const eng::Vec3 from = cam ? cam->transform().position() : transform().position();
  eng::QueryFilter filter;
  filter.layerMask = static_cast<uint32_t>(LayerMaskInt);
  const bool hit =
      runtime().system<eng::PhysicsWorld>().raycast(from, transform().forward(), HideDistance, filter).has_value();
  // Hide is called on a change of state, not every frame. While CanHideDistanceWall is off,
  // WallDistance keeps its old value, so turning it on again catches up with the current hit.
  if (hit != WallDistance && CanHideDistanceWall) {
    WallDistance = hit;
    if (Items) Items->Hide(hit);
  }
}

void PlayerController::footsteps(float dt) {
  if (!Moving || isCrough) {
    // Restarting the timer means the first step sounds a full delay after the player sets off.
    timeSinceLastFootstep = 0;
    if (audioSource) audioSource->volume = 0;
    return;
  }
  if (audioSource) audioSource->volume = 1;
  footstepDelay = isRunning ? kRunStepDelay : kWalkStepDelay;
  timeSinceLastFootstep += dt;
  if (timeSinceLastFootstep < footstepDelay) return;
  timeSinceLastFootstep = 0;
  if (!audioSource || Steps.empty()) return;
  audioSource->playOneShot(Steps[static_cast<size_t>(random().range(0, static_cast<int>(Steps.size())))]);
}

void PlayerController::zoom(float dt) {
  zooming = input().mouseButton(eng::MouseButton::Right);
  if (!EnableZoom) return;
  const float target = zooming ? ZoomFOV : InstallFOV;
  if (XrayCamera) XrayCamera->fieldOfView = blendToward(XrayCamera->fieldOfView, target, SpeedToFOVZoom, dt);
  if (cam) cam->fieldOfView = blendToward(cam->fieldOfView, target, SpeedToFOVZoom, dt);
}

void PlayerController::onTriggerEnter(eng::Entity& other) {
  if (!CanClimbing || !other.compareTag(kLadderTag)) return;
  CanRunning = false;
  isClimbing = true;
  // onTriggerExit doubles what this halves, so the two factors must stay reciprocal and the calls
  // paired: 4 becomes 2, then 4 again.
  WalkingValue /= 2;
  if (Items) Items->Hide(true);
}

void PlayerController::onTriggerStay(eng::Entity& other) {
  if (!CanClimbing || !other.compareTag(kLadderTag)) return;
  const float v = itsMobile ? input().axis2("Movement").y : input().axis("Vertical");
  // For a pure pitch the quaternion's x is the sine of half the angle: 0 when looking level, which
  // stops the climb, and 0.5 at 60 degrees. Its sign flips between looking up and down, and so
  // does the climbing direction for the same input.
  const float q = Camera ? Camera->transform().localRotation().x : 0;
  moveDirection = {0, v * Speed * (q / kLadderPitchScale), 0};
}

void PlayerController::onTriggerExit(eng::Entity& other) {
  if (!CanClimbing || !other.compareTag(kLadderTag)) return;
  CanRunning = true;
  isClimbing = false;
  WalkingValue *= 2;
  if (Items) Items->Hide(false);
}

}  // namespace gw
