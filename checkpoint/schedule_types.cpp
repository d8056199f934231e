/*
 * Answers the questions the loader asks of the model table: which row a type has, what it can hide
 * and which infection an entry brings.
 */
#include "checkpoint/schedule_types.h"

#include <algorithm>

namespace gw {

bool VehicleList::canHide(VehicleInfected kind) const {
  return kind == VehicleInfected::None || std::find(cargo.begin(), cargo.end(), kind) != cargo.end();
}

const VehicleList* Schedule::model(ManagerVehicleType type) const {
  for (const auto& row : Vehicle_Type)
    if (row.VehicleType == type) return &row;
  return nullptr;
}

VehicleInfected entryInfection(const SpawnListVehicle& entry, const VehicleList& model) {
  if (!entry.istScenario) return entry.vehicle_infected;
  // An index outside the list reads as clean instead of reaching past the end.
  if (entry.Scenario_Num < 0 || entry.Scenario_Num >= static_cast<int>(model.scenarios.size()))
    return VehicleInfected::None;
  return model.scenarios[entry.Scenario_Num].inf_type;
}

}  // namespace gw
