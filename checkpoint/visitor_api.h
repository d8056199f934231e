// What the shift manager needs from the visitors it releases. Human and Vehicle (visitors/) derive
// from these bases, so the pool can configure and drive them without knowing their classes; the
// pool finds them with entity.getComponent<HumanVisitor>() / getComponent<VehicleVisitor>().
#pragma once

#include <vector>

#include "checkpoint/schedule_types.h"
#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"

namespace gw {

class Manager;

// A survivor on foot. Fields are written by the pool at creation, before the survivor is shown.
class HumanVisitor : public eng::Component {
 public:
  eng::Ref<Manager> manager;
  std::vector<eng::Ref<eng::Entity>> Points;  // [0] inspection, [1] liquidation, [2] safe zone
  HumanInfected infected_type = HumanInfected::None;
  HumanSickType sickType = HumanSickType::None;
  HumanEventType eventType = HumanEventType::None;
  HumanStuffType stufftype = HumanStuffType::None;
  HumanNudeType nude_type = HumanNudeType::None;
  VoiceClip TalkClip;      // greeting; empty: silent on arrival
  VoiceClip InfectedClip;  // said on the way to liquidation; empty: silent
  VoiceClip SafeClips;     // said on the way to the safe zone; empty: silent

  // Sent to liquidation: walk to Points[1], then report Manager::Verdict(infected_type, true).
  virtual void _Infected() = 0;
  // Let through: walk to Points[2], then report Manager::Verdict(infected_type, false).
  virtual void NotInfected() = 0;
  // X-ray look on: skeleton and organs instead of skin.
  virtual void Xenable() = 0;
  // Whether everything this survivor shows has had its chance to show: it stands at the inspection
  // point, its greeting is over and its symptom has played through once. A player (or the scripted
  // guard) who judges before then may have missed the blood, the radio or the fit.
  virtual bool signShown() const { return true; }
  // Called by the pool once the fields above are written, while the visitor is still hidden: asks
  // for what only some sicknesses need (a dancer's radio songs), so that others do not hold it.
  virtual void pooled() {}
};

// A vehicle. Fields are written by the pool at creation, before the vehicle is shown.
class VehicleVisitor : public eng::Component {
 public:
  eng::Ref<Manager> manager;
  eng::Ref<eng::Entity> Crane;       // the liquidation crane
  eng::Ref<eng::Entity> CheckPoint;  // inspection point
  eng::Ref<eng::Entity> ClearPoint;  // where a vehicle let through drives to
  VehicleInfected infected_type = VehicleInfected::None;
  bool Drive = false;  // set on release: start driving to CheckPoint

  // Applies prepared cargo num of the template (sets infected_type from it).
  virtual void Scenario(int num) = 0;
  // Shows (true) the armour plates.
  virtual void ArmorEnable(bool activate) = 0;
  // Sent to liquidation: hand over to the crane, which reports through FinDestroy().
  virtual void CarInfected() = 0;
  // Let through: drive to ClearPoint, call Manager::CheckEnd(), report on arrival.
  virtual void CarNOTInfected() = 0;
  // Called by the crane once the vehicle is blown up: reports Manager::Verdict_Vehicle(infected_type, true).
  virtual void FinDestroy() = 0;
  // Whether everything this vehicle shows has had its chance to show: it stands at the inspection
  // point with its cargo loaded.
  virtual bool signShown() const { return true; }
};

}  // namespace gw
