// The moving parts of the checkpoint set from content/layout/world.json: the hinged gates and their
// trigger zones, the sliding doors, the way from the tent (its doors, the running figure, the way
// points with their path lines and indicators) and the ambient props.
#pragma once

#include "engine/core/runtime.h"
#include "scenes/game/set.h"
#include "world/trigger_player.h"

namespace gw {
class Manager;
class Intro;
}  // namespace gw

namespace scenes {

// Builds the pieces and wires them to the shift and the intro. A refused file refuses the guided
// days' scene (their walk needs these pieces); on later days it is logged and the scene goes on
// without them.
// Makes way a player trigger with role: a path line from the player (child "Path", hidden) and an
// off-screen indicator.
gw::TriggerPlayer& guide(eng::Entity& way, bool gw::TriggerPlayer::*role);

void buildWorld(eng::Runtime& rt, gw::Manager& manager, gw::Intro& intro, const CheckpointSet& set, eng::Entity& canvas,
                bool russian, const LevelBox& level);

}  // namespace scenes
