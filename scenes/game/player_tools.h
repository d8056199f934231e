// The working parts of the player's held tools in the "Game" scene: each tool entity of the rig gets
// its tool, wired to the inventory, the tool display, the cameras, the yard's main light and the
// night-vision screen; the shift manager learns the X-ray tool it resets.
#pragma once

#include "checkpoint/manager.h"
#include "engine/core/runtime.h"
#include "scenes/game/player_rig.h"

namespace scenes {

void equipTools(eng::Runtime& rt, const PlayerRig& rig, gw::Manager& manager);

}  // namespace scenes
