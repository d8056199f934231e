/*
 * Turns the world layout JSON into a WorldLayout, checking each value as it is read.
 * loadWorldLayout reads the file and passes the text to parseWorldLayout, which walks the document
 * from the root and fills one layout through Reader and the list helpers. A failed check leaves
 * the walk by exception and is caught in one place, so a caller gets either a complete layout or
 * an empty one with an error. The sliding doors have to be read before the second day's list,
 * which refers to them by name.
 */
#include "scenes/game/world_layout.h"

#include <fstream>
#include <sstream>

#include "checkpoint/content_reader.h"

namespace scenes {
namespace {

using gw::ContentNode;

constexpr double kMaxPartSize = 50;  // metres, a zone's or a door's side, a gate's height
constexpr double kMaxSwing = 180;    // degrees
constexpr double kMaxYaw = 720;      // degrees
constexpr size_t kMaxItems = 1000;   // entries of any list

// The range is tested on the double, both ends allowed, before it is narrowed to float.
float num(const ContentNode& n, double lo, double hi) { return static_cast<float>(n.number(lo, hi)); }

// The range test lets 0 through, so it is refused here. Testing the float also catches a positive
// number so tiny that it narrows to 0.
float positive(const ContentNode& n, double hi) {
  const float v = num(n, 0, hi);
  if (v <= 0) n.fail("must be greater than 0");
  return v;
}

std::vector<ContentNode> list(const ContentNode& n) {
  auto out = n.elements();
  if (out.size() > kMaxItems) n.fail("must hold at most " + std::to_string(kMaxItems) + " entries");
  return out;
}

// Reads places, each checked against the level's box.
class Reader {
 public:
  // The box is copied, so the reader does not depend on the caller's object.
  explicit Reader(const LevelBox& box) : box_(box) {}

  // axis picks the matching side of the level: 0, 1 and 2 for x, y and z.
  float coord(const ContentNode& n, int axis) const { return num(n, box_.lo[axis], box_.hi[axis]); }

  eng::Vec3 point(const ContentNode& n) const {
    const auto items = n.elements();
    // The count is tested before the items are indexed, and this relies on fail not returning. The
    // other fixed-size lists of the file follow the same pattern, except the arrows, which are
    // counted after reading.
    if (items.size() != 3) n.fail("must hold 3 numbers");
    return {coord(items[0], 0), coord(items[1], 1), coord(items[2], 2)};
  }

  // Static because a size has nothing to do with where the level lies: each side must be above 0
  // and at most 50 metres.
  static eng::Vec3 size(const ContentNode& n) {
    const auto items = n.elements();
    if (items.size() != 3) n.fail("must hold 3 numbers");
    return {positive(items[0], kMaxPartSize), positive(items[1], kMaxPartSize), positive(items[2], kMaxPartSize)};
  }

  ZoneBox zoneBox(const ContentNode& n) const {
    n.requireObject({"pos", "size"});
    return {point(n.at("pos")), size(n.at("size"))};
  }

  HingedGate hingedGate(const ContentNode& n) const {
    n.requireObject({"name", "hinges", "height", "swing", "zones"});
    HingedGate g;
    g.name = n.at("name").text();
    const auto hinges = n.at("hinges").elements();
    if (hinges.size() != 2) n.at("hinges").fail("must hold 2 hinges");
    g.hingeA = point(hinges[0]);
    g.hingeB = point(hinges[1]);
    g.height = positive(n.at("height"), kMaxPartSize);
    // The sign of the swing is kept, since it gives the direction in which the leaves open.
    g.swing = num(n.at("swing"), -kMaxSwing, kMaxSwing);
    for (const auto& z : list(n.at("zones"))) g.zones.push_back(zoneBox(z));
    return g;
  }

  SlidingDoorPlace slidingDoor(const ContentNode& n) const {
    n.requireObject({"name", "pos", "size", "axis", "distance", "zone", "liquidation_below_x"});
    SlidingDoorPlace d;
    d.name = n.at("name").text();
    d.pos = point(n.at("pos"));
    d.size = size(n.at("size"));
    const std::string axis = n.at("axis").text();
    if (axis != "x" && axis != "y" && axis != "z") n.at("axis").fail("must be \"x\", \"y\" or \"z\"");
    // The check above leaves just three letters, which are consecutive, so the subtraction gives
    // the index: "z" becomes 2.
    d.axis = axis[0] - 'x';
    d.distance = num(n.at("distance"), -kMaxPartSize, kMaxPartSize);
    // The key must be present, and null is the way to say that the door has no zone. hasZone
    // records the difference, because a default ZoneBox looks like a real one at the origin.
    // liquidation_below_x works the same way.
    if (!n.at("zone").json().is_null()) {
      d.hasZone = true;
      d.zone = zoneBox(n.at("zone"));
    }
    if (!n.at("liquidation_below_x").json().is_null()) {
      d.liquidation = true;
      d.openBelowX = coord(n.at("liquidation_below_x"), 0);
    }
    return d;
  }

 private:
  LevelBox box_;
};

// Names must tell the pieces apart: the day's doors are found by name.
template <class T>
void requireNewName(const std::vector<T>& before, const ContentNode& entry, const std::string& name) {
  // Only entries already taken are compared, so this must run before the new piece is pushed, or
  // it would clash with itself. Gates and sliding doors are checked in separate lists and may
  // share a name.
  for (const auto& other : before)
    if (other.name == name) entry.at("name").fail("repeats the name \"" + name + "\"");
}

constexpr double kMaxPeriod = 3600;  // seconds between the toy's bursts of claps
constexpr int kMaxMission = 20;

// The ambient props of the yard and the booth: the toy, the ghost, the no-entry signs, the rooms.
void ambient(const Reader& r, const ContentNode& root, WorldLayout& l) {
  const ContentNode toy = root.at("monkey_toy");
  toy.requireObject({"pos", "yaw", "period"});
  l.monkeyToy = {r.point(toy.at("pos")), num(toy.at("yaw"), -kMaxYaw, kMaxYaw), num(toy.at("period"), 0, kMaxPeriod)};
  // The number is first held to 0 to 3600, then to at least 2, so a period of 1.5 gets the message
  // that gives the reason.
  if (l.monkeyToy.period < 2) toy.at("period").fail("must be 2 seconds or more (the claps take that long)");
  const ContentNode ghost = root.at("ghost");
  ghost.requireObject({"pos", "yaw", "approach", "touch"});
  l.ghost = {r.point(ghost.at("pos")), num(ghost.at("yaw"), -kMaxYaw, kMaxYaw), r.zoneBox(ghost.at("approach")),
             r.zoneBox(ghost.at("touch"))};
  for (const auto& n : list(root.at("no_entry"))) {
    n.requireObject({"zone", "sign"});
    l.noEntry.push_back({r.zoneBox(n.at("zone")), r.point(n.at("sign"))});
  }
  for (const auto& n : list(root.at("rooms"))) {
    n.requireObject({"name", "pos", "size", "yaw", "mission"});
    // The room starts with mission 0 and gets its real number below, once it has been read as an
    // integer and found to lie within 0 to 20.
    RoomPlace room{n.at("name").text(), r.point(n.at("pos")), Reader::size(n.at("size")),
                   num(n.at("yaw"), -kMaxYaw, kMaxYaw), 0};
    room.mission = n.at("mission").integer();
    if (room.mission < 0 || room.mission > kMaxMission)
      n.at("mission").fail("must be a mission number from 0 to " + std::to_string(kMaxMission));
    // Rooms have a stricter lower limit than other sizes: a side of 0.5 passes Reader::size but is
    // refused here.
    if (room.size.x < 1 || room.size.y < 1 || room.size.z < 1) n.at("size").fail("must be at least 1 metre each way");
    l.rooms.push_back(std::move(room));
  }
}

}  // namespace

WorldLayoutLoad parseWorldLayout(const std::string& text, const LevelBox& box, const std::string& file) {
  WorldLayoutLoad out;
  try {
    const nlohmann::json json = gw::parseContent(text, file);
    const ContentNode root(json, file);
    root.requireObject({"note", "hinged_gates", "sliding_doors", "day2_doors", "yard_gate", "go_to_work", "run_man",
                        "scarecrow", "targets", "roundabout", "jack_box", "fireworks", "nav_arrows", "hints",
                        "monkey_toy", "ghost", "no_entry", "rooms"});
    const Reader r(box);
    WorldLayout& l = out.layout;
    for (const auto& g : list(root.at("hinged_gates"))) {
      HingedGate gate = r.hingedGate(g);
      requireNewName(l.gates, g, gate.name);
      l.gates.push_back(std::move(gate));
    }
    for (const auto& d : list(root.at("sliding_doors"))) {
      SlidingDoorPlace door = r.slidingDoor(d);
      requireNewName(l.slidingDoors, d, door.name);
      l.slidingDoors.push_back(std::move(door));
    }
    for (const auto& name : list(root.at("day2_doors"))) {
      const std::string n = name.text();
      bool known = false;
      // The name must match a sliding door read above; a hinged gate's name does not count.
      for (const auto& d : l.slidingDoors) known = known || d.name == n;
      if (!known) name.fail("names no sliding door");
      l.day2Doors.push_back(n);
    }
    // The yard gate is kept apart from the list of gates, and its name is not compared with
    // theirs.
    l.yardGate = r.hingedGate(root.at("yard_gate"));
    l.goToWork = r.point(root.at("go_to_work"));
    const ContentNode run = root.at("run_man");
    run.requireObject({"pos", "yaw"});
    l.runManPos = r.point(run.at("pos"));
    l.runManYaw = num(run.at("yaw"), -kMaxYaw, kMaxYaw);
    l.scarecrow = r.point(root.at("scarecrow"));
    for (const auto& t : list(root.at("targets"))) l.targets.push_back(r.point(t));
    l.roundabout = r.point(root.at("roundabout"));
    l.jackBox = r.point(root.at("jack_box"));
    l.fireworks = r.point(root.at("fireworks"));
    for (const auto& a : list(root.at("nav_arrows"))) {
      a.requireObject({"pos", "yaw"});
      l.navArrows.emplace_back(r.point(a.at("pos")), num(a.at("yaw"), -kMaxYaw, kMaxYaw));
    }
    if (l.navArrows.size() != 2) root.at("nav_arrows").fail("must hold 2 arrows");
    const ContentNode hints = root.at("hints");
    hints.requireObject({"LiquidateOnly", "SafeOnly"});
    // The order of the keys fixes the index: hints[0] is LiquidateOnly and hints[1] is SafeOnly,
    // each with English at 0 and Russian at 1. Reordering the keys would swap the texts.
    int h = 0;
    for (const char* key : {"LiquidateOnly", "SafeOnly"}) {
      const auto pair = hints.at(key).elements();
      if (pair.size() != 2) hints.at(key).fail("must hold the English and the Russian text");
      l.hints[h++] = {pair[0].text(), pair[1].text()};
    }
    ambient(r, root, l);
  } catch (const gw::ContentError& e) {
    // The half-filled layout is thrown away before the error is set, so pieces read ahead of the
    // failure do not reach the scene.
    out = {};
    out.error = e.what();
  }
  return out;
}

WorldLayoutLoad loadWorldLayout(const std::filesystem::path& contentDir, const LevelBox& box) {
  std::ifstream in(contentDir / kWorldLayoutFile);
  std::stringstream text;
  text << in.rdbuf();
  // The test is on the file stream, so it catches a file that could not be opened. An empty file
  // leaves that stream good and goes on to parseWorldLayout as empty text.
  if (!in) {
    WorldLayoutLoad out;
    out.error = gw::contentMessage(kWorldLayoutFile, "", "cannot be read");
    return out;
  }
  return parseWorldLayout(text.str(), box);
}

}  // namespace scenes
