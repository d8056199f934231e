/*
 * Builds each held tool's model from primitive shapes, looked up by tool id. A builder function
 * fills the body and glow groups and writes the hold and icon poses into the ToolModel; the groups
 * are then merged into one mesh whose submeshes match the order of the two materials. Sizes are in
 * metres, with z pointing forward and y up. The lookup table is the shared state, and it is not
 * changed once made.
 */
#include "player/tool_models.h"

#include <functional>
#include <map>
#include <utility>

namespace gw {

namespace {

using eng::Color;
using eng::trs;
using eng::Vec3;
namespace m = eng::meshes;

const Color kGunmetal = Color::rgb(96, 102, 112);
const Color kRubber = Color::rgb(40, 42, 46);
const Color kSteel = Color::rgb(150, 156, 164);
const Color kOlive = Color::rgb(78, 88, 58);
const Color kWood = Color::rgb(128, 86, 48);
const Color kWarning = Color::rgb(196, 40, 32);
const Color kWhite = Color::rgb(226, 228, 224);

// The parts of one model, added in two groups: the body, then what glows.
struct Parts {
  struct Group {
    std::vector<std::pair<eng::MeshPtr, eng::Mat4>> parts;
    void add(eng::MeshPtr mesh, const eng::Mat4& at) { parts.emplace_back(std::move(mesh), at); }
  };
  Group body, glow;
  Color glowColor{0.4f, 0.9f, 1, 1};
};

// Body parts go into the first submesh and glow parts into the second, the order in which
// buildToolModel lists its materials. The crowbar and hammer add no glow, so their mesh stays at
// one submesh rather than ending in an empty one.
eng::MeshPtr finish(const Parts& p) {
  eng::MeshBuilder all;
  for (const auto& [mesh, at] : p.body.parts) all.add(*mesh, at);
  if (!p.glow.parts.empty()) {
    all.nextSubMesh();
    for (const auto& [mesh, at] : p.glow.parts) all.add(*mesh, at);
  }
  return all.build();
}

// Alpha is kept. The X-ray lens (0.35, 0.65, 1) times 1.6 gives (0.56, 1.04, 1.6).
Color brighter(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A hand scanner: a boxy body with a grip, a lamp at the front and a small screen on top.
void scanner(Parts& p, ToolModel& t) {
  p.body.add(m::box({0.07f, 0.06f, 0.2f}, kGunmetal), trs({0, 0, 0.02f}));
  p.body.add(m::box({0.045f, 0.11f, 0.05f}, kRubber), trs({0, -0.07f, -0.03f}, {-12, 0, 0}));
  p.body.add(m::cylinder(0.038f, 0.03f, kRubber), trs({0, 0, 0.13f}, {90, 0, 0}));
  p.body.add(m::box({0.05f, 0.012f, 0.06f}, kRubber), trs({0, 0.035f, -0.02f}));
  p.glow.add(m::cylinder(0.03f, 0.01f, Color{0.5f, 0.95f, 1, 1}), trs({0, 0, 0.146f}, {90, 0, 0}));
  // The screen's top is at y 0.044 and its frame's at 0.041, so it stands 3 mm proud and is not
  // buried in the frame.
  p.glow.add(m::box({0.04f, 0.004f, 0.045f}, Color{0.3f, 1, 0.6f, 1}), trs({0, 0.042f, -0.02f}));
  // One emission serves the whole glow group, lamp and screen alike, whatever colours their meshes
  // have.
  p.glowColor = {0.5f, 1.4f, 1.6f, 1};
  t.holdPosition = {0.17f, -0.16f, 0.5f};
  t.holdEuler = {-4, -6, 0};
}

// Goggles: two lens tubes on a bridge with a strap; tint tells the X-ray from the night vision.
void goggles(Parts& p, ToolModel& t, const Color& shell, const Color& lens) {
  for (float x : {-0.038f, 0.038f}) {
    p.body.add(m::cylinder(0.028f, 0.06f, shell), trs({x, 0, 0.02f}, {90, 0, 0}));
    p.body.add(m::cylinder(0.031f, 0.012f, kRubber), trs({x, 0, -0.012f}, {90, 0, 0}));
    p.glow.add(m::cylinder(0.022f, 0.004f, lens), trs({x, 0, 0.051f}, {90, 0, 0}));
  }
  p.body.add(m::box({0.05f, 0.03f, 0.04f}, shell), trs({0, 0.005f, 0.02f}));
  p.body.add(m::box({0.2f, 0.012f, 0.01f}, kRubber), trs({0, 0, -0.02f}));
  p.glowColor = brighter(lens, 1.6f);
  // attachXray and attachNightVision look for the model child under this name; on a mismatch
  // modelOf would make an empty child and they would move that instead.
  t.modelName = "Binocular";
  t.holdPosition = {0.02f, -0.2f, 0.46f};
  t.holdEuler = {-25, 0, 0};
  t.iconEuler = {-15, 150, 0};
}

// A crowbar: a long bar, bent to a claw at the top and a flat chisel at the bottom.
void crowbar(Parts& p, ToolModel& t) {
  p.body.add(m::box({0.022f, 0.56f, 0.022f}, kWarning), trs({0, 0, 0}));
  // Tilted 50 degrees, this piece starts near y 0.27, inside the bar that ends at 0.28, and leans
  // forward to about z 0.07, where the claw overlaps it. The overlaps hide the joints.
  p.body.add(m::box({0.022f, 0.1f, 0.022f}, kWarning), trs({0, 0.3f, 0.035f}, {50, 0, 0}));
  p.body.add(m::box({0.03f, 0.06f, 0.012f}, kSteel), trs({0, 0.33f, 0.085f}, {100, 0, 0}));
  p.body.add(m::box({0.03f, 0.07f, 0.01f}, kSteel), trs({0, -0.3f, 0.01f}, {15, 0, 0}));
  t.holdPosition = {0.2f, -0.25f, 0.52f};
  t.holdEuler = {30, -10, -12};
  t.iconEuler = {0, 80, -35};
}

// A claw hammer: a wooden handle with a steel head.
void hammer(Parts& p, ToolModel& t) {
  p.body.add(m::cylinder(0.016f, 0.34f, kWood), trs({0, 0, 0}));
  p.body.add(m::box({0.034f, 0.08f, 0.034f}, kRubber), trs({0, -0.12f, 0}));
  p.body.add(m::box({0.036f, 0.04f, 0.1f}, kSteel), trs({0, 0.17f, 0.02f}));
  p.body.add(m::cylinder(0.022f, 0.03f, kSteel), trs({0, 0.17f, 0.085f}, {90, 0, 0}));
  p.body.add(m::box({0.02f, 0.03f, 0.06f}, kSteel), trs({0, 0.16f, -0.06f}, {-20, 0, 0}));
  t.holdPosition = {0.2f, -0.22f, 0.52f};
  t.holdEuler = {25, -10, -8};
  t.iconEuler = {0, 80, -30};
}

// The medical tool: an injector with a red cross, a plunger and a needle.
void medical(Parts& p, ToolModel& t) {
  p.body.add(m::cylinder(0.03f, 0.16f, kWhite), trs({0, 0, 0}, {90, 0, 0}));
  p.body.add(m::cylinder(0.036f, 0.02f, kGunmetal), trs({0, 0, -0.085f}, {90, 0, 0}));
  p.body.add(m::cylinder(0.01f, 0.05f, kGunmetal), trs({0, 0, -0.115f}, {90, 0, 0}));
  p.body.add(m::cone(0.006f, 0.05f, kSteel), trs({0, 0, 0.105f}, {90, 0, 0}));
  // Two bars with width and height swapped form the cross. The quarter turn lays them flat on top
  // of the barrel, and at y 0.03, the barrel's radius, half of their 4 mm thickness shows.
  p.body.add(m::box({0.05f, 0.014f, 0.004f}, kWarning), trs({0, 0.03f, 0}, {90, 0, 0}));
  p.body.add(m::box({0.014f, 0.05f, 0.004f}, kWarning), trs({0, 0.03f, 0}, {90, 0, 0}));
  // Lowered by 0.012, this 0.02 radius reaches 0.032 below the axis, 2 mm past the barrel, so it
  // shows as a strip along the underside.
  p.glow.add(m::cylinder(0.02f, 0.1f, Color{0.4f, 1, 0.5f, 1}), trs({0, -0.012f, 0.0f}, {90, 0, 0}));
  p.glowColor = {0.3f, 0.9f, 0.4f, 1};
  t.holdPosition = {0.17f, -0.16f, 0.5f};
  t.holdEuler = {-6, -8, 0};
}

using Builder = std::function<void(Parts&, ToolModel&)>;

// The transparent comparator std::less<> lets find take a string_view without building a string.
// The table is made on first use.
const std::map<std::string, Builder, std::less<>>& builders() {
  static const std::map<std::string, Builder, std::less<>> table = {
      {"Scanner", scanner},
      {"Xray", [](Parts& p, ToolModel& t) { goggles(p, t, kGunmetal, Color{0.35f, 0.65f, 1, 1}); }},
      {"Crowbar", crowbar},
      {"Hammer", hammer},
      {"Med", medical},
      {"NightVision", [](Parts& p, ToolModel& t) { goggles(p, t, kOlive, Color{0.35f, 1, 0.35f, 1}); }},
  };
  return table;
}

}  // namespace

// Kept apart from the builders table, so a new tool must be entered in both; an id listed here
// alone would get a model without a mesh.
const std::vector<std::string>& toolIds() {
  static const std::vector<std::string> ids = {"Scanner", "Xray", "Crowbar", "Hammer", "Med", "NightVision"};
  return ids;
}

ToolModel buildToolModel(std::string_view id) {
  ToolModel t;
  t.id = std::string(id);
  const auto it = builders().find(id);
  // An unknown id yields a model with its id set but no mesh built, so callers must allow for
  // that.
  if (it == builders().end()) return t;
  Parts p;
  // Runs before the glow material is made, because the builder may replace the default glowColor.
  it->second(p, t);
  t.mesh = finish(p);
  auto body = eng::makeMaterial({1, 1, 1, 1});
  body->smoothness = 0.45f;
  body->emission = {0.05f, 0.05f, 0.05f, 1};  // held tools stay readable in the darkest corners
  auto glow = eng::makeMaterial({1, 1, 1, 1});
  glow->emission = p.glowColor;
  t.materials = {body, glow};
  return t;
}

}  // namespace gw
