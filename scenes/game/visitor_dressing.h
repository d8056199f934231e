// The world props that ride on visitors: the survivors' stick of dynamite goes off in the hand, the
// animals of the vehicle lane call out and step along, the truck's sick goat answers the medical tool
// and the blade behind its bed plate swings once the plate is knocked off. The visitors' templates
// build the bodies; these wrappers give them the props' components when the templates are made.
#pragma once

#include "engine/core/runtime.h"

namespace scenes {

// Wraps the registered survivor template; call once after it is registered.
void dressSurvivorTemplate(eng::Runtime& rt);
// Wraps the registered vehicle templates; call once after they are registered.
void dressVehicleTemplates(eng::Runtime& rt);

}  // namespace scenes
