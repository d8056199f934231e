// The checkpoint's set as data: content/layout/checkpoint.json places the ground, the guard booth,
// concrete blocks, fence runs, lamps, puddles, the route points of the survivor lane, helicopter
// starts, weather and the texts of the on-screen prompts. Positions are world coordinates in metres
// (x, y, z), or (x, z) on the ground; yaw in degrees.
//
// Every field is required; a broken file is refused as a whole with the file and field named.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace scenes {

inline constexpr const char* kLayoutFile = "layout/checkpoint.json";

struct PlacedPoint {
  eng::Vec3 pos{0};
  float yaw = 0;  // degrees
};

struct GroundItem {
  float x = 0, z = 0;
  float value = 0;  // yaw in degrees for blocks, radius in metres for puddles
};

struct FenceRun {
  eng::Vec2 from{0}, to{0};  // (x, z) of the two end posts
};

// A watchtower with a ladder up one face (the face toward the tower's yaw).
struct Watchtower {
  eng::Vec3 pos{0};
  float yaw = 0;     // degrees
  float height = 0;  // metres from the ground to the platform
};

struct Floodlight {
  eng::Vec3 pos{0}, target{0};
};

// A text of the interface in both languages.
struct HudText {
  std::string en, ru;
};

struct Layout {
  eng::Color ambient{0, 0, 0, 1}, fogColor{0, 0, 0, 1};
  float fogDensity = 0;       // per metre, the usual night
  float denseFogDensity = 0;  // per metre, on the foggy days
  eng::Vec3 groundCenter{0};
  eng::Vec2 groundSize{0};  // metres along x and z
  // HumanSpawn, Inspection, Liquidation, SafeZone.
  std::map<std::string, PlacedPoint, std::less<>> points;
  eng::Vec3 boothPos{0}, boothSize{0};
  std::vector<GroundItem> blocks;
  std::vector<FenceRun> fences;
  std::vector<eng::Vec2> sodiumLamps;  // (x, z) of each pole
  std::vector<Floodlight> floodlights;
  std::vector<eng::Vec3> warningLights;
  std::vector<GroundItem> puddles;
  Watchtower watchtower;
  std::vector<GroundItem> looseCrates;  // crates standing about that the player cannot push
  eng::Vec2 treelineCenter{0};          // (x, z)
  float treelineRadius = 0;             // metres
  int treelineCount = 0;
  eng::Vec3 barrierPos{0};
  float barrierLength = 0;  // metres
  eng::Vec3 laneLight{0};
  std::vector<PlacedPoint> heliPoints;
  eng::Vec3 rainPos{0};
  float rainRadius = 0;  // metres
  eng::Vec3 goFromTent{0}, goToWorkVehicle{0};
  std::map<std::string, HudText, std::less<>> hud;

  // The named route point (a fault in loading guarantees the four exist).
  const PlacedPoint& point(std::string_view name) const { return points.find(name)->second; }
  const HudText& text(std::string_view name) const { return hud.find(name)->second; }
};

// Where every place of the level may lie: the ground and the margin around it. The other layout
// files keep their places inside it, so no far point stretches the navmesh or a walk.
struct LevelBox {
  eng::Vec3 lo{0}, hi{0};
};
LevelBox levelBox(const Layout& l);

struct LayoutLoad {
  Layout layout;
  std::string error;

  bool ok() const { return error.empty(); }
};

// Parses and checks a layout; file names the source in messages.
LayoutLoad parseLayout(const std::string& text, const std::string& file = kLayoutFile);
// Reads and checks contentDir/layout/checkpoint.json (an unreadable file is refused like a broken one).
LayoutLoad loadLayout(const std::filesystem::path& contentDir);

}  // namespace scenes
