/*
 * Drives the doors and the no-entry sign of a passage from trigger enter and exit events, chosen
 * by the tag of the entering entity. The triggered latch guards the hinged doors, which are
 * toggled, while sliding doors get an explicit open or close.
 */
#include "world/trigger_zone.h"

#include "world/doors.h"

namespace gw {

void TriggerZone::onCreate() {
  bindOperation("ResetTrig", [this] { ResetTrig(); });
  bindOperation("FinalDestroy", [this] { FinalDestroy(); });
}

void TriggerZone::toggleGates() {
  for (const auto& g : Gates)
    if (g)
      if (auto* d = g->getComponent<SC_DoorScript>()) d->OpenGate();
}

void TriggerZone::slideGates(bool open) {
  for (const auto& g : Gates) {
    if (!g) continue;
    auto* d = g->getComponent<SC_SlidingDoor>();
    if (!d) continue;
    if (open)
      d->Open();
    else
      d->Close();
  }
}

void TriggerZone::onTriggerEnter(eng::Entity& other) {
  const bool survivor = other.compareTag("Character"), vehicle = other.compareTag("Vehicle");
  if (Gate && (survivor || vehicle)) {
    // A latched zone ignores the entry entirely, its sliding doors included.
    if (triggered) return;
    triggered = true;
    toggleGates();
    // The tagged collider may sit below the entity that holds Vehicle, hence the search through
    // its parents.
    if (vehicle)
      if (auto* v = other.getComponentInParent<Vehicle>()) v->lasttrigger = &entity();
  }
  if (NoEnter && other.compareTag("Player") && NoEnterObj) NoEnterObj->setActive(true);
  if (Slide && survivor) slideGates(true);
}

void TriggerZone::onTriggerExit(eng::Entity& other) {
  const bool survivor = other.compareTag("Character"), vehicle = other.compareTag("Vehicle");
  if (NoEnter && other.compareTag("Player") && NoEnterObj) NoEnterObj->setActive(false);
  // Leaving only clears the latch; the hinged doors stay as they are until the next toggle.
  if (Gate && (survivor || vehicle)) triggered = false;
  if (Slide && survivor) slideGates(false);
}

}  // namespace gw
