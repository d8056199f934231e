/*
 * Switches a lane's entrance light through operations bound by name, and flies the helicopter
 * until its scheduled removal.
 */
#include "checkpoint/lane_props.h"

#include "engine/core/time.h"

namespace gw {

void EntranceSwither::onCreate() {
  bindOperation("SwithEnable", [this] { SwithEnable(); });
  bindOperation("DisableSwith", [this] { DisableSwith(); });
}

void EntranceSwither::SwithEnable() {
  if (GreenObj) GreenObj->setActive(true);
}

void EntranceSwither::DisableSwith() {
  if (GreenObj) GreenObj->setActive(false);
}

void Helicopter::onStart() { entity().destroy(kLifetime); }

// Frame time keeps the speed steady: 5 units per second over 45 seconds covers about 225 units.
void Helicopter::onUpdate() { transform().translate(eng::kForward * (kSpeed * time().deltaTime()), eng::Space::Self); }

}  // namespace gw
