// Where the story meets the checkpoint, as data: content/layout/missions.json places Simon, the ring
// where the guard meets him and the lantern beside him, and holds the end screens' texts (English,
// Russian). World coordinates in metres, yaw in degrees; every field is required.
#pragma once

#include <array>
#include <string>

#include "engine/core/math.h"
#include "scenes/game/layout.h"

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

}  // namespace scenes
