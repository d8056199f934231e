// Where the doors, gate zones, way points and ambient props of the checkpoint stand:
// content/layout/world.json. World coordinates in metres, yaw in degrees. Every field is required;
// a broken file is refused as a whole with the file and field named, and the scene is built without
// these pieces.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "scenes/game/layout.h"

namespace scenes {

inline constexpr const char* kWorldLayoutFile = "layout/world.json";

// A box in the world.
struct ZoneBox {
  eng::Vec3 pos{0}, size{0};
};

// A pair of hinged leaves across a passage, with the zones that toggle them: a walker entering the
// first opens them, entering the second (past the gate) closes them.
struct HingedGate {
  std::string name;
  eng::Vec3 hingeA{0}, hingeB{0};  // each leaf reaches from its hinge toward the other
  float height = 0;                // metres
  float swing = 0;                 // degrees of the opening, signed
  std::vector<ZoneBox> zones;
};

// A sliding door body; with a zone it opens while a survivor is inside.
struct SlidingDoorPlace {
  std::string name;
  eng::Vec3 pos{0}, size{0};
  int axis = 0;  // 0 x, 1 y, 2 z
  float distance = 0;
  bool hasZone = false;
  ZoneBox zone;
  bool liquidation = false;  // shows the liquidation sign while open
  float openBelowX = 0;      // world x below which the liquidation door counts as open
};

// A wind-up toy that claps its cymbals now and then.
struct ToyPlace {
  eng::Vec3 pos{0};
  float yaw = 0;
  float period = 0;  // seconds from one burst of claps to the next
};

// A sheet ghost that lunges while the player is near and tears apart when touched.
struct GhostPlace {
  eng::Vec3 pos{0};
  float yaw = 0;
  ZoneBox approach, touch;
};

// A place the player must not enter: the sign shows while the player is inside the zone.
struct NoEntryPlace {
  ZoneBox zone;
  eng::Vec3 sign{0};
};

// A room of the base that stands only from a story mission on.
struct RoomPlace {
  std::string name;
  eng::Vec3 pos{0}, size{0};
  float yaw = 0;
  int mission = 0;
};

struct WorldLayout {
  std::vector<HingedGate> gates;
  std::vector<SlidingDoorPlace> slidingDoors;
  std::vector<std::string> day2Doors;  // names of the sliding doors the second day opens
  HingedGate yardGate;                 // the two doors on the way from the tent
  eng::Vec3 goToWork{0};
  eng::Vec3 runManPos{0};
  float runManYaw = 0;
  eng::Vec3 scarecrow{0};
  std::vector<eng::Vec3> targets;  // spinning targets of the shooting range
  eng::Vec3 roundabout{0};
  eng::Vec3 jackBox{0};
  eng::Vec3 fireworks{0};
  std::vector<std::pair<eng::Vec3, float>> navArrows;  // ground arrows toward the post: position, yaw
  std::array<std::array<std::string, 2>, 2> hints;     // LiquidateOnly, SafeOnly: English, Russian
  ToyPlace monkeyToy;
  GhostPlace ghost;
  std::vector<NoEntryPlace> noEntry;
  std::vector<RoomPlace> rooms;
};

struct WorldLayoutLoad {
  WorldLayout layout;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Every place must lie within box (the checkpoint layout's level), every size and angle in range.
WorldLayoutLoad parseWorldLayout(const std::string& text, const LevelBox& box,
                                 const std::string& file = kWorldLayoutFile);
WorldLayoutLoad loadWorldLayout(const std::filesystem::path& contentDir, const LevelBox& box);

}  // namespace scenes
