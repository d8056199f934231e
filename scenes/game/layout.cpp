/*
 * Turns the layout's JSON text into a checked Layout, or into an error message with an empty
 * layout. Each value passes through small readers that test type, count and range and throw
 * through the node's fail on the first problem; parseLayout catches that in one place. The ground
 * is read first, because its centre and size give the bounds every later place is tested against.
 * loadLayout adds the file access, and levelBox gives other builders the same bounds.
 */
#include "scenes/game/layout.h"

#include <fstream>
#include <sstream>

#include "checkpoint/content_reader.h"
#include "engine/core/log.h"

namespace scenes {
namespace {

using gw::ContentNode;

// The names double as JSON keys and as keys of the points map. readPoints lists them by index, so
// adding a name here means extending that list as well.
constexpr const char* kRoutePoints[] = {"HumanSpawn", "Inspection", "Liquidation", "SafeZone"};
constexpr const char* kHudTexts[] = {"OpenGateObj", "OpenTabObj", "OpenMissionObj",
                                     "CanStartObj", "KeyInput",   "ZoomInput"};

// Ranges a layout must keep: beyond them the navmesh rasteriser, the tree builder or a walk to a
// far point would break or never finish.
constexpr double kMaxCoordinate = 100000;  // metres from the world origin, for the ground's centre
// Also the upper limit for the radius of the treeline and of the rain.
constexpr double kMaxGroundSize = 1000;    // metres along x or z
constexpr double kLevelMargin = 200;       // metres beyond the ground that places may lie
constexpr double kMaxPartSize = 50;        // metres, a booth's side, a barrier's length
constexpr int kMaxTrees = 1000;
// Protects the list reader from huge input; the tree count has its own limit because it is a
// single number and not a list.
constexpr size_t kMaxItems = 1000;  // entries of any list

// Both limits are included. The test is written as a negated "inside" check so that NaN, for which
// each comparison is false, is refused too.
double number(const ContentNode& n, double lo, double hi) {
  if (!n.json().is_number()) n.fail("must be a number");
  const double v = n.json().get<double>();
  if (!(v >= lo && v <= hi)) n.fail(eng::cat("must be a number from ", lo, " to ", hi));
  return v;
}

// Zero passes the range check of number and is refused here, so the accepted range is above 0 up
// to and including hi.
float positive(const ContentNode& n, double hi) {
  const double v = number(n, 0, hi);
  if (v <= 0) n.fail("must be greater than 0");
  return static_cast<float>(v);
}

// Degrees, up to two full turns either way; larger values are refused, not wrapped.
float angle(const ContentNode& n) { return static_cast<float>(number(n, -720, 720)); }

// Demands the exact count, so callers may index the result without further checks.
std::vector<ContentNode> items(const ContentNode& n, size_t count) {
  auto out = n.elements();
  if (out.size() != count) n.fail("must hold " + std::to_string(count) + " numbers");
  return out;
}

// Three channels from 0 to 1, not 0 to 255; alpha is fixed at 1 and cannot be given in the
// content.
eng::Color color(const ContentNode& n) {
  const auto v = items(n, 3);
  return {static_cast<float>(number(v[0], 0, 1)), static_cast<float>(number(v[1], 0, 1)),
          static_cast<float>(number(v[2], 0, 1)), 1};
}

// Reads the parts of a layout, checking every place against the level's bounds (the ground and a
// margin around it), known once the ground is read.
class Reader {
 public:
  // Must be called before any other method that reads a place. The centre itself is tested only
  // against the wide world limit, since the level's bounds do not exist yet.
  void ground(const ContentNode& g, Layout& l) {
    const auto c = items(g.at("center"), 3);
    for (int i = 0; i < 3; ++i) l.groundCenter[i] = static_cast<float>(number(c[i], -kMaxCoordinate, kMaxCoordinate));
    const auto size = items(g.at("size"), 2);
    l.groundSize = {positive(size[0], kMaxGroundSize), positive(size[1], kMaxGroundSize)};
    // The size's second component runs along z. A centre of (800, 10, -1500) with size 200 by 100
    // gives x from 500 to 1100, y from -190 to 210 and z from -1750 to -1250.
    lo_ = {l.groundCenter.x - l.groundSize.x / 2 - kLevelMargin, l.groundCenter.y - kLevelMargin,
           l.groundCenter.z - l.groundSize.y / 2 - kLevelMargin};
    hi_ = {l.groundCenter.x + l.groundSize.x / 2 + kLevelMargin, l.groundCenter.y + kLevelMargin,
           l.groundCenter.z + l.groundSize.y / 2 + kLevelMargin};
  }

  // The axis picks the matching bound: 0 for x, 1 for height, 2 for z. Flat pairs therefore check
  // their second number with axis 2, not 1.
  float coord(const ContentNode& n, int axis) const { return static_cast<float>(number(n, lo_[axis], hi_[axis])); }

  eng::Vec3 vec3(const ContentNode& n) const {
    const auto v = items(n, 3);
    return {coord(v[0], 0), coord(v[1], 1), coord(v[2], 2)};
  }
  // (x, z) on the ground.
  eng::Vec2 vec2(const ContentNode& n) const {
    const auto v = items(n, 2);
    return {coord(v[0], 0), coord(v[1], 2)};
  }
  // (x, z, yaw) for blocks, (x, z, radius) for puddles.
  GroundItem groundItem(const ContentNode& n, bool radius) const {
    // The third number means a different thing by kind and is checked accordingly. 90 is a valid
    // turn for a block but would be refused as a puddle's radius, which ends at 50.
    const auto v = items(n, 3);
    return {coord(v[0], 0), coord(v[1], 2), radius ? positive(v[2], kMaxPartSize) : angle(v[2])};
  }
  // Fails on a missing or an unexpected field before either value is read.
  PlacedPoint placed(const ContentNode& n) const {
    n.requireObject({"pos", "yaw"});
    return {vec3(n.at("pos")), angle(n.at("yaw"))};
  }
  // Reads each element with the given function into a vector in file order. The length is tested
  // first, so an oversized list is refused before any element is read; an empty list is accepted.
  template <class T, class F>
  std::vector<T> list(const ContentNode& n, F&& read) const {
    const auto all = n.elements();
    if (all.size() > kMaxItems) n.fail("must hold at most " + std::to_string(kMaxItems) + " entries");
    std::vector<T> out;
    for (const auto& item : all) out.push_back(read(item));
    return out;
  }

 private:
  // Both stay at zero until ground has run, and until then coord would accept nothing but 0.
  eng::Vec3 lo_{0}, hi_{0};
};

// Needs no Reader, as the sky has no places to test against the level. Both densities may be 0.
void readSky(const ContentNode& n, Layout& l) {
  n.requireObject({"ambient", "fog", "fog_density", "dense_fog_density"});
  l.ambient = color(n.at("ambient"));
  l.fogColor = color(n.at("fog"));
  l.fogDensity = static_cast<float>(number(n.at("fog_density"), 0, 1));
  l.denseFogDensity = static_cast<float>(number(n.at("dense_fog_density"), 0, 1));
}

void readPoints(const Reader& r, const ContentNode& n, Layout& l) {
  // The field list must be written out entry by entry, and the loop below can then take each name
  // as present.
  n.requireObject({kRoutePoints[0], kRoutePoints[1], kRoutePoints[2], kRoutePoints[3]});
  for (const char* name : kRoutePoints) l.points[name] = r.placed(n.at(name));
}

// Each text is a pair in fixed order, English first and Russian second; the order is what tells
// them apart.
void readHud(const ContentNode& n, Layout& l) {
  n.requireObject({kHudTexts[0], kHudTexts[1], kHudTexts[2], kHudTexts[3], kHudTexts[4], kHudTexts[5]});
  for (const char* name : kHudTexts) {
    const auto pair = n.at(name).elements();
    if (pair.size() != 2) n.at(name).fail("must hold the English and the Russian text");
    l.hud[name] = {pair[0].text(), pair[1].text()};
  }
}

// The member key of n, which must be an object of exactly these fields.
ContentNode section(const ContentNode& n, std::string_view key, std::initializer_list<std::string_view> fields) {
  ContentNode s = n.at(key);
  s.requireObject(fields);
  return s;
}

// Reads the solid pieces near the checkpoint. The flag given to groundItem is false for blocks and
// crates, whose third number is a yaw, and true for puddles, where it is a radius.
void readSet(const Reader& r, const ContentNode& root, Layout& l) {
  const ContentNode booth = section(root, "booth", {"pos", "size"});
  l.boothPos = r.vec3(booth.at("pos"));
  const auto size = items(booth.at("size"), 3);
  l.boothSize = {positive(size[0], kMaxPartSize), positive(size[1], kMaxPartSize), positive(size[2], kMaxPartSize)};
  l.blocks = r.list<GroundItem>(root.at("blocks"), [&](const ContentNode& b) { return r.groundItem(b, false); });
  // A fence is given by its two ends on the ground as (x, z) pairs, without a height.
  l.fences = r.list<FenceRun>(root.at("fences"), [&](const ContentNode& f) {
    f.requireObject({"from", "to"});
    return FenceRun{r.vec2(f.at("from")), r.vec2(f.at("to"))};
  });
  l.puddles = r.list<GroundItem>(root.at("puddles"), [&](const ContentNode& p) { return r.groundItem(p, true); });
  const ContentNode tower = section(root, "watchtower", {"pos", "yaw", "height"});
  l.watchtower.pos = r.vec3(tower.at("pos"));
  l.watchtower.yaw = angle(tower.at("yaw"));
  l.watchtower.height = positive(tower.at("height"), kMaxPartSize);
  l.looseCrates =
      r.list<GroundItem>(root.at("loose_crates"), [&](const ContentNode& c) { return r.groundItem(c, false); });
}

void readEdges(const Reader& r, const ContentNode& root, Layout& l) {
  const ContentNode trees = section(root, "treeline", {"center", "radius", "count"});
  l.treelineCenter = r.vec2(trees.at("center"));
  l.treelineRadius = positive(trees.at("radius"), kMaxGroundSize);
  // The count must be a whole number, and only then is its range tested. 0 is allowed and means no
  // trees.
  l.treelineCount = trees.at("count").integer();
  if (l.treelineCount < 0 || l.treelineCount > kMaxTrees)
    trees.at("count").fail("must be from 0 to " + std::to_string(kMaxTrees));
  const ContentNode barrier = section(root, "barrier", {"pos", "length"});
  l.barrierPos = r.vec3(barrier.at("pos"));
  l.barrierLength = positive(barrier.at("length"), kMaxPartSize);
}

// Sodium lamps are given on the ground as (x, z), while the other lights carry a full position
// with height. A floodlight's target is held to the level's bounds just like its position.
void readLights(const Reader& r, const ContentNode& root, Layout& l) {
  const auto v2 = [&](const ContentNode& n) { return r.vec2(n); };
  const auto v3 = [&](const ContentNode& n) { return r.vec3(n); };
  l.sodiumLamps = r.list<eng::Vec2>(root.at("sodium_lamps"), v2);
  l.floodlights = r.list<Floodlight>(root.at("floodlights"), [&](const ContentNode& f) {
    f.requireObject({"pos", "target"});
    return Floodlight{r.vec3(f.at("pos")), r.vec3(f.at("target"))};
  });
  l.warningLights = r.list<eng::Vec3>(root.at("warning_lights"), v3);
  l.laneLight = r.vec3(section(root, "lane_light", {"pos"}).at("pos"));
}

// Helicopter points pass the same bounds as the rest, so they may lie at most 200 metres above or
// below the ground's centre.
void readAmbience(const Reader& r, const ContentNode& root, Layout& l) {
  l.heliPoints = r.list<PlacedPoint>(root.at("heli_points"), [&](const ContentNode& n) { return r.placed(n); });
  const ContentNode rain = section(root, "rain", {"pos", "radius"});
  l.rainPos = r.vec3(rain.at("pos"));
  l.rainRadius = positive(rain.at("radius"), kMaxGroundSize);
  // The two way points give both the intro's targets and the places of the day dressing.
  const ContentNode ways = section(root, "waypoints", {"GoFromTent", "GoToWork_Vehicle"});
  l.goFromTent = r.vec3(ways.at("GoFromTent"));
  l.goToWorkVehicle = r.vec3(ways.at("GoToWork_Vehicle"));
}

}  // namespace

// The file name is used only in messages; the text may come from anywhere. Only content errors are
// turned into a result, other exceptions pass through to the caller.
LayoutLoad parseLayout(const std::string& text, const std::string& file) {
  LayoutLoad out;
  try {
    const nlohmann::json json = gw::parseContent(text, file);
    const ContentNode root(json, file);
    // The top level must list its fields like any section, so an unknown or misspelt key is
    // refused. The note is accepted here but no reader uses it.
    root.requireObject({"note",       "sky",         "ground",       "points",      "booth",
                        "blocks",     "fences",      "sodium_lamps", "floodlights", "warning_lights",
                        "puddles",    "watchtower",  "loose_crates", "treeline",    "barrier",
                        "lane_light", "heli_points", "rain",         "waypoints",   "hud"});
    Reader reader;
    // The first section to be read, whatever its place in the file, because the calls below rely
    // on the bounds it sets.
    reader.ground(section(root, "ground", {"center", "size"}), out.layout);
    readSky(root.at("sky"), out.layout);
    readPoints(reader, root.at("points"), out.layout);
    readSet(reader, root, out.layout);
    readEdges(reader, root, out.layout);
    readLights(reader, root, out.layout);
    readAmbience(reader, root, out.layout);
    readHud(root.at("hud"), out.layout);
  } catch (const gw::ContentError& e) {
    // Drops what was read before the failure, so a caller never gets a partly filled layout
    // together with an error.
    out = {};
    out.error = e.what();
  }
  return out;
}

LayoutLoad loadLayout(const std::filesystem::path& contentDir) {
  const std::filesystem::path path = contentDir / kLayoutFile;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // The stream's state is tested after the read, so a file that could not be opened ends here with
  // a message and not in the parser with empty text.
  if (!in) {
    LayoutLoad out;
    out.error = gw::contentMessage(kLayoutFile, "", "cannot be read");
    return out;
  }
  return parseLayout(text.str(), kLayoutFile);
}

// Repeats the bounds computed in Reader::ground for use after loading. The two must stay in step:
// if this box were smaller, a place accepted while reading could lie outside it.
LevelBox levelBox(const Layout& l) {
  const auto margin = static_cast<float>(kLevelMargin);
  const eng::Vec3 half{l.groundSize.x / 2 + margin, margin, l.groundSize.y / 2 + margin};
  return {l.groundCenter - half, l.groundCenter + half};
}

}  // namespace scenes
