// The 3D set of the checkpoint built from the layout: ground, booth, blocks, fences, lamps, puddles,
// weather, and the scene points the shift and the intro are configured with.
#pragma once

#include <vector>

#include "checkpoint/lane_props.h"
#include "engine/core/runtime.h"
#include "scenes/game/layout.h"
#include "scenes/game/set_kit.h"

namespace scenes {

// What the shift needs from the set.
struct CheckpointSet {
  eng::Entity* humanSpawn = nullptr;
  std::vector<eng::Entity*> humanPoints;  // inspection, liquidation, safe zone
  std::vector<eng::Entity*> heliPoints;
  gw::EntranceSwither* humanLane = nullptr;
  eng::Entity* rain = nullptr;             // hidden
  eng::Entity* fog = nullptr;              // hidden
  eng::Entity* goFromTent = nullptr;       // hidden way point of the first day
  eng::Entity* goToWorkVehicle = nullptr;  // hidden way point of the second day
};

// Builds the static set (with colliders, so the navmesh covers it) and the scene points.
CheckpointSet buildSet(eng::Runtime& rt, const Layout& layout);

// A way point: a glowing ring on the ground around a player-trigger volume, hidden.
eng::Entity& wayPoint(SetKit& kit, const char* name, eng::Vec3 position);

// Parts of buildSet, by concern.
void buildStructures(eng::Runtime& rt, eng::Entity& root, const Layout& layout);
void buildLights(eng::Runtime& rt, eng::Entity& root, const Layout& layout, CheckpointSet& set);
// The watchtower with its ladder and the loose crates the player cannot push.
void buildPlayerProps(eng::Runtime& rt, eng::Entity& root, const Layout& layout);
void buildWeather(eng::Runtime& rt, eng::Entity& root, const Layout& layout, CheckpointSet& set);

}  // namespace scenes
