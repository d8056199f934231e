// A trigger volume at a checkpoint passage. With Gate, a survivor ("Character") or a vehicle
// ("Vehicle") entering toggles the hinged doors of Gates once, and the zone stays latched until it
// leaves (a vehicle records the zone and releases it at the safe zone even if it never leaves). With
// Slide, a survivor entering opens the sliding doors of Gates and leaving closes them. With NoEnter,
// the no-entry sign shows while the player stands inside.
//
// Operations bound by name: "ResetTrig", "FinalDestroy".
#pragma once

#include <vector>

#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "visitors/vehicle.h"

namespace gw {

class TriggerZone : public GateZoneLink {
 public:
  bool Gate = false;
  bool Slide = false;
  bool NoEnter = false;
  std::vector<eng::Ref<eng::Entity>> Gates;  // door entities
  eng::Ref<eng::Entity> NoEnterObj;

  void onCreate() override;
  void onTriggerEnter(eng::Entity& other) override;
  void onTriggerExit(eng::Entity& other) override;

  // Clears the latch.
  void ResetTrig() { triggered = false; }
  void FinalDestroy() { triggered = false; }

 private:
  void toggleGates();
  void slideGates(bool open);
};

}  // namespace gw
