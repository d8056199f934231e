#include "scenes/game/layout.h"

#include <fstream>
#include <sstream>

#include "checkpoint/content_reader.h"

namespace scenes {
namespace {

using gw::ContentNode;

constexpr const char* kRoutePoints[] = {"HumanSpawn", "Inspection", "Liquidation", "SafeZone"};
constexpr const char* kHudTexts[] = {"OpenGateObj", "OpenTabObj", "OpenMissionObj",
                                     "CanStartObj", "KeyInput",   "ZoomInput"};

float number(const ContentNode& n) {
  if (!n.json().is_number()) n.fail("must be a number");
  return n.json().get<float>();
}

std::vector<float> numbers(const ContentNode& n, size_t count) {
  const auto items = n.elements();
  if (items.size() != count) n.fail("must hold " + std::to_string(count) + " numbers");
  std::vector<float> out;
  for (const auto& item : items) out.push_back(number(item));
  return out;
}

eng::Vec3 vec3(const ContentNode& n) {
  const auto v = numbers(n, 3);
  return {v[0], v[1], v[2]};
}

eng::Vec2 vec2(const ContentNode& n) {
  const auto v = numbers(n, 2);
  return {v[0], v[1]};
}

eng::Color color(const ContentNode& n) {
  const auto v = numbers(n, 3);
  return {v[0], v[1], v[2], 1};
}

GroundItem groundItem(const ContentNode& n) {
  const auto v = numbers(n, 3);
  return {v[0], v[1], v[2]};
}

PlacedPoint placed(const ContentNode& n) {
  n.requireObject({"pos", "yaw"});
  return {vec3(n.at("pos")), number(n.at("yaw"))};
}

template <class T, class F>
std::vector<T> list(const ContentNode& n, F&& read) {
  std::vector<T> out;
  for (const auto& item : n.elements()) out.push_back(read(item));
  return out;
}

void readSky(const ContentNode& n, Layout& l) {
  n.requireObject({"ambient", "fog", "fog_density", "dense_fog_density"});
  l.ambient = color(n.at("ambient"));
  l.fogColor = color(n.at("fog"));
  l.fogDensity = number(n.at("fog_density"));
  l.denseFogDensity = number(n.at("dense_fog_density"));
}

void readPoints(const ContentNode& n, Layout& l) {
  n.requireObject({kRoutePoints[0], kRoutePoints[1], kRoutePoints[2], kRoutePoints[3]});
  for (const char* name : kRoutePoints) l.points[name] = placed(n.at(name));
}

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

void readSet(const ContentNode& root, Layout& l) {
  const ContentNode ground = section(root, "ground", {"center", "size"});
  l.groundCenter = vec3(ground.at("center"));
  l.groundSize = vec2(ground.at("size"));
  const ContentNode booth = section(root, "booth", {"pos", "size"});
  l.boothPos = vec3(booth.at("pos"));
  l.boothSize = vec3(booth.at("size"));
  l.blocks = list<GroundItem>(root.at("blocks"), groundItem);
  l.fences = list<FenceRun>(root.at("fences"), [](const ContentNode& f) {
    f.requireObject({"from", "to"});
    return FenceRun{vec2(f.at("from")), vec2(f.at("to"))};
  });
  l.puddles = list<GroundItem>(root.at("puddles"), groundItem);
  const ContentNode tower = section(root, "watchtower", {"pos", "yaw", "height"});
  l.watchtower.pos = vec3(tower.at("pos"));
  l.watchtower.yaw = number(tower.at("yaw"));
  l.watchtower.height = number(tower.at("height"));
  l.looseCrates = list<GroundItem>(root.at("loose_crates"), groundItem);
}

void readEdges(const ContentNode& root, Layout& l) {
  const ContentNode trees = section(root, "treeline", {"center", "radius", "count"});
  l.treelineCenter = vec2(trees.at("center"));
  l.treelineRadius = number(trees.at("radius"));
  l.treelineCount = trees.at("count").integer();
  const ContentNode barrier = section(root, "barrier", {"pos", "length"});
  l.barrierPos = vec3(barrier.at("pos"));
  l.barrierLength = number(barrier.at("length"));
}

void readLights(const ContentNode& root, Layout& l) {
  l.sodiumLamps = list<eng::Vec2>(root.at("sodium_lamps"), vec2);
  l.floodlights = list<Floodlight>(root.at("floodlights"), [](const ContentNode& f) {
    f.requireObject({"pos", "target"});
    return Floodlight{vec3(f.at("pos")), vec3(f.at("target"))};
  });
  l.warningLights = list<eng::Vec3>(root.at("warning_lights"), vec3);
  l.laneLight = vec3(section(root, "lane_light", {"pos"}).at("pos"));
}

void readAmbience(const ContentNode& root, Layout& l) {
  l.heliPoints = list<PlacedPoint>(root.at("heli_points"), placed);
  const ContentNode rain = section(root, "rain", {"pos", "radius"});
  l.rainPos = vec3(rain.at("pos"));
  l.rainRadius = number(rain.at("radius"));
  const ContentNode ways = section(root, "waypoints", {"GoFromTent", "GoToWork_Vehicle"});
  l.goFromTent = vec3(ways.at("GoFromTent"));
  l.goToWorkVehicle = vec3(ways.at("GoToWork_Vehicle"));
}

}  // namespace

LayoutLoad parseLayout(const std::string& text, const std::string& file) {
  LayoutLoad out;
  try {
    const nlohmann::json json = gw::parseContent(text, file);
    const ContentNode root(json, file);
    root.requireObject({"note",       "sky",         "ground",       "points",      "booth",
                        "blocks",     "fences",      "sodium_lamps", "floodlights", "warning_lights",
                        "puddles",    "watchtower",  "loose_crates", "treeline",    "barrier",
                        "lane_light", "heli_points", "rain",         "waypoints",   "hud"});
    readSky(root.at("sky"), out.layout);
    readPoints(root.at("points"), out.layout);
    readSet(root, out.layout);
    readEdges(root, out.layout);
    readLights(root, out.layout);
    readAmbience(root, out.layout);
    readHud(root.at("hud"), out.layout);
  } catch (const gw::ContentError& e) {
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
  if (!in) {
    LayoutLoad out;
    out.error = gw::contentMessage(kLayoutFile, "", "cannot be read");
    return out;
  }
  return parseLayout(text.str(), kLayoutFile);
}

}  // namespace scenes
