// The story's pieces of the checkpoint from content/layout/missions.json: the mission world with the
// end screens of the final choice, Simon in the yard beside the tent camp, and the ring where the
// guard meets him at the end of the second day.
#pragma once

#include <array>
#include <string>

#include "checkpoint/shift_links.h"
#include "engine/core/runtime.h"
#include "scenes/game/hud.h"
#include "scenes/game/layout.h"

namespace gw {
class Character;
}

namespace scenes {

inline constexpr const char* kMissionLayoutFile = "layout/missions.json";
inline constexpr int kEndScreens = 5;

struct MissionLayout {
  eng::Vec3 simon{0};
  float simonYaw = 0;
  eng::Vec3 meetSimon{0}, lantern{0};
  std::array<HudText, kEndScreens> endScreens;
};

struct MissionLayoutLoad {
  MissionLayout layout;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Every place must lie within level; the lantern stands on its crate up to 5 m above the ground.
MissionLayoutLoad parseMissionLayout(const std::string& text, const LevelBox& level,
                                     const std::string& file = kMissionLayoutFile);

// Builds the pieces and gives the day's end the meeting to show. A refused file is logged, and the
// second day then ends without the meeting rather than waiting for it for ever.
// Places must lie within level.
void buildMissions(eng::Runtime& rt, const Hud& hud, gw::Character& character, gw::DialogLink& dialog, bool russian,
                   const LevelBox& level);

}  // namespace scenes
