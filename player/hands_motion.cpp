/*
 * Moves hands and camera procedurally around rest poses captured in onStart. HandsSmooth and
 * MovementEffects build a target from the rest pose and the current input or speed, then ease the
 * current transform toward it each frame. WalkBob instead computes its pose directly from a step
 * phase and a fade weight, so its smoothness comes from the weight. Offsets start from the stored
 * pose, not from the last frame's, so they cannot pile up.
 */
#include "player/hands_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/entity.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "player/player_controller.h"

namespace gw {

namespace {

constexpr float kFallSway = -60;       // metres per second of vertical speed per metre of hand drop
constexpr float kForwardPitch = 0.4f;  // degrees of hand pitch per unit of forward input
constexpr float kPi = std::numbers::pi_v<float>;

float clampAbs(float v, float limit) { return std::clamp(v, -limit, limit); }

// An Euler angle in degrees mapped into [0, 360).
float positive(float degrees) {
  // fmod keeps the sign of its input: -30 stays -30 and becomes 330, while 390 becomes 30.
  const float d = std::fmod(degrees, 360.f);
  return d < 0 ? d + 360 : d;
}

}  // namespace

void HandsSmooth::onStart() {
  InstallPosition = transform().localPosition();
  InstallRotation = transform().localRotation();
}

void HandsSmooth::onUpdate() {
  const eng::Input& in = input();
  const float dt = time().deltaTime();
  const float mx = in.axis("Mouse X"), my = in.axis("Mouse Y");
  const float h = in.axis("Horizontal"), v = in.axis("Vertical");
  const float vy = CharakterC ? CharakterC->velocity().y : 0;

  // The vertical speed term is added after the clamp, so maxAmount does not limit it: rising at 6
  // metres per second lowers the hands by 0.1 m, and falling at that speed lifts them as much.
  const eng::Vec3 target = InstallPosition + eng::Vec3(clampAbs(-mx * amount, maxAmount),
                                                       clampAbs(-my * amount, maxAmount) + vy / kFallSway, 0);
  const eng::Vec3 p = transform().localPosition();
  // The clamped fraction keeps a long frame from overshooting: with smooth 4, a 0.5 s frame gives
  // 2, cut to 1, which lands on the target.
  transform().setLocalPosition(p + (target - p) * std::clamp(dt * smooth, 0.f, 1.f));

  const float pitch = clampAbs(-my * RotationSmooth, MaxRotationAmount);
  const float rollSway = clampAbs(-mx * RotationAmount, MaxRotationAmount);
  const bool crouched = EnabledCroughRotation && in.key(CroughKey);
  CroughRotation = blendToward(CroughRotation, crouched ? RotationCroughMultipler : 0, RotationCroughSmooth, dt);

  const eng::Vec3 euler{std::max(v * kForwardPitch, 0.f) * RotationMovementMultipler - pitch, 0,
                        rollSway + CroughRotation - h * RotationMovementMultipler};
  const eng::Quat goal = InstallRotation * eng::eulerToQuat(euler);
  transform().setLocalRotation(
      glm::slerp(transform().localRotation(), goal, std::clamp(dt * RotationSmooth, 0.f, 1.f)));
}

void MovementEffects::onStart() {
  Player = entity().getComponentInParent<PlayerController>();
  InstallRotation = transform().localRotation();
}

void MovementEffects::onUpdate() {
  if (!Player) return;
  const float dt = time().deltaTime();
  const float vy = Player->characterController ? Player->characterController->velocity().y : 0;
  // vertical and horizontal are speeds here, not raw axes: 5 forward at RotationAmount 0.2 tilts
  // by 1 degree.
  tilt = {Player->vertical * RotationAmount + (CanMovementFX ? vy * MovementAmount : 0), 0,
          -Player->horizontal * RotationAmount};
  const eng::Vec3 base = eng::quatToEuler(InstallRotation);
  const eng::Vec3 target = eng::Vec3(positive(base.x), positive(base.y), positive(base.z)) + tilt;
  transform().setLocalRotation(
      glm::slerp(transform().localRotation(), eng::eulerToQuat(target), std::clamp(dt * RotationSmooth, 0.f, 1.f)));
}

void WalkBob::onStart() {
  if (!Player) Player = entity().getComponentInParent<PlayerController>();
  basePosition_ = transform().localPosition();
  baseRotation_ = transform().localRotation();
}

void WalkBob::onUpdate() {
  if (!Player) return;
  const float dt = time().deltaTime();
  const PlayerController& p = *Player;
  const bool grounded = p.characterController && p.characterController->isGrounded();
  const bool walking = p.Moving && (grounded || p.isClimbing);
  weight_ = blendToward(weight_, walking ? 1.f : 0.f, settle, dt);
  // Dividing by the step delay makes phase_ grow by 1 per footstep. It holds still when walking
  // stops, and the falling weight_ then fades the bob out.
  if (walking) phase_ += dt / (p.isRunning ? PlayerController::kRunStepDelay : PlayerController::kWalkStepDelay);
  const float scale = weight_ * (p.isCrough ? crouchScale : 1.f);
  // One dip per step (lowest as the foot lands) and one sway to each side per two steps.
  const float dip = -height * scale * 0.5f * (1 + std::cos(2 * kPi * phase_));
  const float side = sway * scale * std::sin(kPi * phase_);
  transform().setLocalPosition(basePosition_ + eng::Vec3(side, dip, 0));
  if (roll != 0)
    transform().setLocalRotation(baseRotation_ * eng::eulerToQuat({0, 0, -roll * scale * std::sin(kPi * phase_)}));
}

}  // namespace gw
