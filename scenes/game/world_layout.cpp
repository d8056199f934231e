#include "scenes/game/world_layout.h"

#include <fstream>
#include <sstream>

#include "checkpoint/content_reader.h"

namespace scenes {
namespace {

using gw::ContentNode;

float num(const ContentNode& n) {
  if (!n.json().is_number()) n.fail("must be a number");
  return n.json().get<float>();
}

eng::Vec3 point(const ContentNode& n) {
  const auto items = n.elements();
  if (items.size() != 3) n.fail("must hold 3 numbers");
  return {num(items[0]), num(items[1]), num(items[2])};
}

ZoneBox zoneBox(const ContentNode& n) {
  n.requireObject({"pos", "size"});
  return {point(n.at("pos")), point(n.at("size"))};
}

HingedGate hingedGate(const ContentNode& n) {
  n.requireObject({"name", "hinges", "height", "swing", "zones"});
  HingedGate g;
  g.name = n.at("name").text();
  const auto hinges = n.at("hinges").elements();
  if (hinges.size() != 2) n.at("hinges").fail("must hold 2 hinges");
  g.hingeA = point(hinges[0]);
  g.hingeB = point(hinges[1]);
  g.height = num(n.at("height"));
  if (g.height <= 0) n.at("height").fail("must be above 0");
  g.swing = num(n.at("swing"));
  for (const auto& z : n.at("zones").elements()) g.zones.push_back(zoneBox(z));
  return g;
}

SlidingDoorPlace slidingDoor(const ContentNode& n) {
  n.requireObject({"name", "pos", "size", "axis", "distance", "zone", "liquidation_below_x"});
  SlidingDoorPlace d;
  d.name = n.at("name").text();
  d.pos = point(n.at("pos"));
  d.size = point(n.at("size"));
  const std::string axis = n.at("axis").text();
  if (axis != "x" && axis != "y" && axis != "z") n.at("axis").fail("must be \"x\", \"y\" or \"z\"");
  d.axis = axis[0] - 'x';
  d.distance = num(n.at("distance"));
  if (!n.at("zone").json().is_null()) {
    d.hasZone = true;
    d.zone = zoneBox(n.at("zone"));
  }
  if (!n.at("liquidation_below_x").json().is_null()) {
    d.liquidation = true;
    d.openBelowX = num(n.at("liquidation_below_x"));
  }
  return d;
}

// The ambient props of the yard and the booth: the toy, the ghost, the no-entry signs, the rooms.
void ambient(const ContentNode& root, WorldLayout& l) {
  const ContentNode toy = root.at("monkey_toy");
  toy.requireObject({"pos", "yaw", "period"});
  l.monkeyToy = {point(toy.at("pos")), num(toy.at("yaw")), num(toy.at("period"))};
  if (l.monkeyToy.period < 2) toy.at("period").fail("must be 2 seconds or more (the claps take that long)");
  const ContentNode ghost = root.at("ghost");
  ghost.requireObject({"pos", "yaw", "approach", "touch"});
  l.ghost = {point(ghost.at("pos")), num(ghost.at("yaw")), zoneBox(ghost.at("approach")), zoneBox(ghost.at("touch"))};
  for (const auto& n : root.at("no_entry").elements()) {
    n.requireObject({"zone", "sign"});
    l.noEntry.push_back({zoneBox(n.at("zone")), point(n.at("sign"))});
  }
  for (const auto& n : root.at("rooms").elements()) {
    n.requireObject({"name", "pos", "size", "yaw", "mission"});
    RoomPlace r{n.at("name").text(), point(n.at("pos")), point(n.at("size")), num(n.at("yaw")), 0};
    r.mission = n.at("mission").integer();
    if (r.mission < 0 || r.mission > 20) n.at("mission").fail("must be a mission number from 0 to 20");
    if (r.size.x < 1 || r.size.y < 1 || r.size.z < 1) n.at("size").fail("must be at least 1 metre each way");
    l.rooms.push_back(std::move(r));
  }
}

}  // namespace

WorldLayoutLoad parseWorldLayout(const std::string& text, const std::string& file) {
  WorldLayoutLoad out;
  try {
    const nlohmann::json json = gw::parseContent(text, file);
    const ContentNode root(json, file);
    root.requireObject({"note", "hinged_gates", "sliding_doors", "day2_doors", "yard_gate", "go_to_work", "run_man",
                        "scarecrow", "targets", "roundabout", "jack_box", "fireworks", "nav_arrows", "hints",
                        "monkey_toy", "ghost", "no_entry", "rooms"});
    WorldLayout& l = out.layout;
    for (const auto& g : root.at("hinged_gates").elements()) l.gates.push_back(hingedGate(g));
    for (const auto& d : root.at("sliding_doors").elements()) l.slidingDoors.push_back(slidingDoor(d));
    for (const auto& name : root.at("day2_doors").elements()) {
      const std::string n = name.text();
      bool known = false;
      for (const auto& d : l.slidingDoors) known = known || d.name == n;
      if (!known) name.fail("names no sliding door");
      l.day2Doors.push_back(n);
    }
    l.yardGate = hingedGate(root.at("yard_gate"));
    l.goToWork = point(root.at("go_to_work"));
    const ContentNode run = root.at("run_man");
    run.requireObject({"pos", "yaw"});
    l.runManPos = point(run.at("pos"));
    l.runManYaw = num(run.at("yaw"));
    l.scarecrow = point(root.at("scarecrow"));
    for (const auto& t : root.at("targets").elements()) l.targets.push_back(point(t));
    l.roundabout = point(root.at("roundabout"));
    l.jackBox = point(root.at("jack_box"));
    l.fireworks = point(root.at("fireworks"));
    for (const auto& a : root.at("nav_arrows").elements()) {
      a.requireObject({"pos", "yaw"});
      l.navArrows.emplace_back(point(a.at("pos")), num(a.at("yaw")));
    }
    if (l.navArrows.size() != 2) root.at("nav_arrows").fail("must hold 2 arrows");
    const ContentNode hints = root.at("hints");
    hints.requireObject({"LiquidateOnly", "SafeOnly"});
    int h = 0;
    for (const char* key : {"LiquidateOnly", "SafeOnly"}) {
      const auto pair = hints.at(key).elements();
      if (pair.size() != 2) hints.at(key).fail("must hold the English and the Russian text");
      l.hints[h++] = {pair[0].text(), pair[1].text()};
    }
    ambient(root, l);
  } catch (const gw::ContentError& e) {
    out = {};
    out.error = e.what();
  }
  return out;
}

WorldLayoutLoad loadWorldLayout(const std::filesystem::path& contentDir) {
  std::ifstream in(contentDir / kWorldLayoutFile);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    WorldLayoutLoad out;
    out.error = gw::contentMessage(kWorldLayoutFile, "", "cannot be read");
    return out;
  }
  return parseWorldLayout(text.str());
}

}  // namespace scenes
