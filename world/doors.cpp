/*
 * Moves hinged and sliding doors by blending from the pose at the last toggle to a target pose. A
 * toggle only records the starting pose and zeroes openTime; onUpdate() then advances the progress
 * and writes the transform. Both doors share advanceDoorProgress(), and the closed pose stays
 * fixed as the base of either target.
 */
#include "world/doors.h"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace gw {

// With the default multiplier of 2, progress reaches 0.8 in 0.4 seconds, then slows as the factor
// falls to 0.
eng::Curve doorSpeedCurve() { return eng::Curve::flat({{0, 1}, {0.8f, 1}, {1, 0}}); }

// A long frame can carry the result past 1, so callers clamp it before blending.
float advanceDoorProgress(float openTime, float dt, float multiplier, const eng::Curve& curve) {
  if (openTime >= 1) return openTime;
  return openTime + dt * multiplier * curve.evaluate(openTime);
}

// From 350 to 10 the remainder is -340, which wraps to 20; from 10 to 350 it is 340, which becomes
// -20. Exactly 180 stays positive.
float shorterTurn(float from, float to) {
  float d = std::fmod(to - from, 360.f);
  if (d < 0) d += 360;
  return d > 180 ? d - 360 : d;
}

void SC_DoorScript::onCreate() {
  const float yaw = transform().localEulerAngles().y;
  defaultRotationAngle = yaw;
  currentRotationAngle = yaw;
  releaseCollider();
}

// The collider may be added after the door in the scene.
void SC_DoorScript::onStart() { releaseCollider(); }

void SC_DoorScript::releaseCollider() {
  if (auto* c = entity().getComponent<eng::Collider>()) c->setTrigger(true);
}

void SC_DoorScript::OpenGate() {
  open = !open;
  currentRotationAngle = transform().localEulerAngles().y;
  openTime = 0;
  if (aus) aus->play();
}

void SC_DoorScript::onUpdate() {
  openTime = advanceDoorProgress(openTime, time().deltaTime(), openSpeedMultiplier, openSpeedCurve);
  const float target = defaultRotationAngle + (open ? doorOpenAngle : 0);
  // Measured from the yaw stored at the toggle, not the present one, so the blend stays linear in
  // openTime.
  const float d = shorterTurn(currentRotationAngle, target);
  eng::Vec3 euler = transform().localEulerAngles();
  euler.y = currentRotationAngle + std::clamp(openTime, 0.f, 1.f) * d;
  transform().setLocalEulerAngles(euler);
}

void addSlidingDoorBlocker(eng::Entity& body, eng::Vec3 size) {
  body.addComponent<eng::BoxCollider>().setSize(size);
  auto& rb = body.addComponent<eng::RigidBody>();
  rb.setKinematic(true);
  rb.setUseGravity(false);
}

void SC_SlidingDoor::takeClosedPosition() {
  // Latched, because a later reading would take a partly open position as the closed one.
  if (closedTaken || !doorBody) return;
  defaultDoorPosition = doorBody->transform().localPosition();
  currentDoorPosition = defaultDoorPosition;
  closedTaken = true;
}

void SC_SlidingDoor::onStart() { takeClosedPosition(); }

void SC_SlidingDoor::Open() { moveTo(true); }
void SC_SlidingDoor::Close() { moveTo(false); }

void SC_SlidingDoor::moveTo(bool opening) {
  if (aus) aus->play();
  takeClosedPosition();
  open = opening;
  if (doorBody) currentDoorPosition = doorBody->transform().localPosition();
  openTime = 0;
}

void SC_SlidingDoor::onUpdate() {
  if (!doorBody) return;
  takeClosedPosition();
  openTime = advanceDoorProgress(openTime, time().deltaTime(), openSpeedMultiplier, openSpeedCurve);
  const int axis = static_cast<int>(direction);
  const float target = defaultDoorPosition[axis] + (open ? openDistance : 0);
  eng::Vec3 pos = doorBody->transform().localPosition();
  // Only the chosen axis is written. A door closed at 0 with openDistance 3 stands at 1.5 when
  // openTime is 0.5.
  pos[axis] = currentDoorPosition[axis] + std::clamp(openTime, 0.f, 1.f) * (target - currentDoorPosition[axis]);
  doorBody->transform().setLocalPosition(pos);

  if (!LickvEnabler) return;
  DoorIsOpen = transform().localPosition().x < LickvOpenBelowX;
  if (LickvObj && LickvObj->activeSelf() != DoorIsOpen) LickvObj->setActive(DoorIsOpen);
}

}  // namespace gw
