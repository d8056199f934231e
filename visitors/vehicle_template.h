// The vehicle templates, one per model, built from primitives: each a root tagged "Vehicle" with
// its Vehicle configured (driver, crate slots, hiding places of greens, zombies and head crabs,
// prepared scenarios, armour plates, spinning wheels and fans, engine and skid sounds). Their names
// are "Vehicle_<Model>" as the model table lists them.
//
//   gw::registerVehicleTemplates(runtime, 12.0f);   // once, before the pool is built
//   eng::Entity* car = runtime.instantiate("Vehicle_Regular", position, rotation);
#pragma once

#include <string>

#include "checkpoint/schedule_types.h"
#include "engine/core/runtime.h"

namespace gw {

// The template name of a model ("Vehicle_Regular"); empty for None.
std::string vehicleTemplateName(ManagerVehicleType type);
// Builds the model standing on y = groundY, its nose along the world -x axis (the lane's direction).
eng::Entity* buildVehicle(eng::Runtime& rt, ManagerVehicleType type, float groundY);
// Registers every model's template, and the templates of crate contents.
void registerVehicleTemplates(eng::Runtime& rt, float groundY);

}  // namespace gw
