// The tool display: a row of icons at the lower left, one per tool, each a picture of the tool's
// model from the icon studio with its key number in a badge. The icons' controllers have the
// triggers "Disabled" (dimmed), "Pressed" (a short pop into the selected look) and "Selected".
#pragma once

#include "engine/core/runtime.h"
#include "player/inventory.h"
#include "player/tool_models.h"
#include "player/weapon_hud.h"

namespace scenes {

struct ToolDisplay {
  eng::Entity* root = nullptr;  // carries WeaponHud and lays the icons out in sibling order
  gw::WeaponHud* hud = nullptr;
};

ToolDisplay buildToolDisplay(eng::Runtime& rt, eng::Entity& canvas);
// Adds the icon of a tool (inactive until the inventory offers the tool) whose tap selects it.
eng::Entity& addToolIcon(eng::Runtime& rt, const ToolDisplay& display, const gw::ToolModel& model,
                         gw::Inventory& inventory);

}  // namespace scenes
