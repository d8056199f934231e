// The story's pieces of the checkpoint from content/layout/missions.json: the mission world with the
// end screens of the final choice, Simon in the yard beside the tent camp, and the ring where the
// guard meets him at the end of the second day.
#pragma once

#include "checkpoint/shift_links.h"
#include "engine/core/runtime.h"
#include "scenes/game/hud.h"
#include "scenes/game/layout.h"
#include "scenes/game/mission_layout.h"

namespace gw {
class Character;
}

namespace scenes {

// Builds the pieces and gives the day's end the meeting to show. A refused file is logged, and the
// second day then ends without the meeting rather than waiting for it for ever.
// Places must lie within level.
void buildMissions(eng::Runtime& rt, const Hud& hud, gw::Character& character, gw::DialogLink& dialog, bool russian,
                   const LevelBox& level);

}  // namespace scenes
