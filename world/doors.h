// Doors of the checkpoint and the base: a hinged door that swings about its vertical axis and a door
// body that slides along one local axis. Both ease in with a speed curve: the motion runs at full
// speed for most of the way and slows to rest at the target, so a door settles rather than stops.
// A toggle in the middle of a motion starts the new motion from wherever the door is.
#pragma once

#include "checkpoint/shift_links.h"
#include "engine/anim/easing.h"
#include "engine/audio/source.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gw {

// The speed factor both doors use by default, by progress: (0, 1), (0.8, 1), (1, 0), flat tangents.
eng::Curve doorSpeedCurve();

// One frame of door progress: advances openTime by dt × multiplier × curve(openTime) while below 1.
float advanceDoorProgress(float openTime, float dt, float multiplier, const eng::Curve& curve);

// The signed shorter way from angle from to angle to, degrees in (-180, 180].
float shorterTurn(float from, float to);

class SC_DoorScript : public eng::Component {
 public:
  eng::Curve openSpeedCurve = doorSpeedCurve();
  float openSpeedMultiplier = 2;   // progress per second at factor 1
  float doorOpenAngle = 90;        // degrees from the closed position
  eng::Ref<eng::AudioSource> aus;  // door sound, optional

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

  // Toggles the door: opens it if closed, closes it if open.
  void OpenGate();

  bool isOpen() const { return open; }
  float progress() const { return openTime; }
  float closedYaw() const { return defaultRotationAngle; }

 private:
  // The door's collider stops blocking: walkers and the navmesh pass through the doorway.
  void releaseCollider();

  bool open = false;
  float defaultRotationAngle = 0;  // degrees, local yaw when closed
  float currentRotationAngle = 0;  // degrees, local yaw at the last toggle
  float openTime = 0;              // progress of the current motion, 0 to 1
};

// Makes a sliding door's body block the player with a box of size (metres, centred on the body)
// that slides with it. The box is part of a kinematic body, so it stays out of the navmesh: the
// navmesh is built with the doors shut and the survivors' routes run through them (survivors walk on
// their agents and do not collide with it).
void addSlidingDoorBlocker(eng::Entity& body, eng::Vec3 size);

class SC_SlidingDoor : public SlidingDoorLink {
 public:
  enum class OpenDirection : int { x = 0, y = 1, z = 2 };

  static constexpr float kLickvOpenBelowX = 189.3f;  // default local x below which the door counts as open

  eng::Curve openSpeedCurve = doorSpeedCurve();
  OpenDirection direction = OpenDirection::y;
  float openDistance = 3;          // metres when open
  float openSpeedMultiplier = 2;   // progress per second at factor 1
  eng::Ref<eng::Entity> doorBody;  // the moving part; without one the door does nothing
  float openTime = 0;              // progress of the current motion, 0 to 1
  eng::Ref<eng::AudioSource> aus;  // door sound, optional
  bool LickvEnabler = false;       // shows LickvObj while the door stands open
  eng::Ref<eng::Entity> LickvObj;
  float LickvOpenBelowX = kLickvOpenBelowX;  // local x of this entity below which it stands open
  bool DoorIsOpen = false;

  void onStart() override;
  void onUpdate() override;

  void Open() override;
  void Close();

  bool isOpen() const { return open; }

 private:
  void moveTo(bool open);
  // Takes the body's closed position the first time it is needed (a door may be opened before its
  // first frame, as the vehicle lane's are on the second day).
  void takeClosedPosition();

  bool open = false;
  eng::Vec3 defaultDoorPosition{0}, currentDoorPosition{0};
  bool closedTaken = false;
};

}  // namespace gw
