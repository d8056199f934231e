// Ground, booth, concrete blocks, fences, puddles and the lane barrier: everything solid.
#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/render.h"
#include "scenes/game/set.h"
#include "scenes/game/set_kit.h"

namespace scenes {
namespace {

using eng::Color;
using eng::Vec3;

constexpr float kFenceHeight = 2.8f;  // metres
constexpr float kPostSpacing = 3;     // metres between fence posts
constexpr float kWireRepeat = 0.6f;   // metres of fence one copy of the wire pattern covers
constexpr float kGroundSink = 0.01f;  // metres the ground's surface is drawn below its height
const Vec3 kBlockSize{1.8f, 0.9f, 0.7f};

// A diamond wire pattern with transparent holes.
eng::TexturePtr chainLink() {
  constexpr int kSize = 64;
  auto t = std::make_shared<eng::Texture>(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int a = (x + y) % 16, b = (x - y + kSize) % 16;
      t->setPixel(x, y, a < 2 || b < 2 ? Color{0.72f, 0.74f, 0.75f, 1} : Color{0, 0, 0, 0});
    }
  t->markChanged();
  return t;
}

void buildGround(SetKit& kit, const Layout& l) {
  auto mud = eng::makeMaterial(Color::rgb(120, 118, 110),
                               eng::textures::noise(256, Color::rgb(48, 46, 42), Color::rgb(118, 114, 104), 24, 7));
  mud->textureScale = {14, 11};
  mud->smoothness = 0.55f;  // wet
  // After everything that stands on it, so the ground hidden behind them is never shaded.
  mud->renderQueue = eng::Material::kQueueGeometry + 1;
  // Drawn a little low so roads laid on the ground do not flicker against it.
  eng::Entity& ground = kit.prop("Ground", eng::meshes::plane(l.groundSize.x, l.groundSize.y, {}, 42, 32), mud,
                                 l.groundCenter - eng::Vec3(0, kGroundSink, 0));
  auto& body = ground.addComponent<eng::BoxCollider>();
  body.setSize({l.groundSize.x, 0.2f, l.groundSize.y});
  body.setCenter({0, kGroundSink - 0.1f, 0});
  if (int layer = kit.rt.layers().index("Ground"); layer >= 0) ground.setLayer(layer);
  auto water = eng::makeMaterial(Color::rgb(18, 20, 24));
  water->smoothness = 0.98f;
  auto disc = eng::meshes::cylinder(1, 0.01f, {}, 20);
  for (const GroundItem& p : l.puddles) {
    eng::Entity& e = kit.prop("Puddle", disc, water, {p.x, l.groundCenter.y + 0.006f, p.z});
    e.transform().setLocalScale({p.value, 1, p.value * 0.7f});
  }
}

void buildBlocks(SetKit& kit, const Layout& l) {
  auto concrete = eng::makeMaterial(Color::rgb(150, 148, 140), eng::textures::grime(128, 0.65f, 5));
  concrete->smoothness = 0.15f;
  auto hazard = eng::makeMaterial(Color{1, 1, 1, 1},
                                  eng::textures::stripes(64, Color::rgb(220, 170, 30), Color::rgb(25, 25, 25), 3));
  auto block = eng::meshes::box(kBlockSize);
  auto band = eng::meshes::box({kBlockSize.x + 0.02f, 0.16f, kBlockSize.z + 0.02f});
  for (const GroundItem& b : l.blocks) {
    eng::Entity& e = kit.solid("Concrete Block", block, concrete, {b.x, l.groundCenter.y + kBlockSize.y / 2, b.z},
                               kBlockSize, {0, b.value, 0});
    kit.prop("Hazard Band", band, hazard, {0, 0.24f, 0}, Vec3(0), &e);
  }
}

void buildFenceRun(SetKit& kit, const FenceRun& run, float groundY, const eng::MeshPtr& post,
                   const eng::MaterialPtr& metal, const eng::MaterialPtr& wire) {
  const eng::Vec2 d = run.to - run.from;
  const float length = glm::length(d);
  if (length < 0.01f) return;
  const float yaw = glm::degrees(std::atan2(d.x, d.y));
  const eng::Vec2 mid = (run.from + run.to) * 0.5f;
  // One collider and one wire panel per run; posts every few metres.
  // The wire keeps its mesh size on runs of any length.
  auto panel = std::make_shared<eng::Material>(*wire);
  panel->textureScale = {length / kWireRepeat, (kFenceHeight - 0.2f) / kWireRepeat};
  kit.solid("Fence", eng::meshes::box({0.03f, kFenceHeight - 0.2f, length}), panel,
            {mid.x, groundY + kFenceHeight / 2, mid.y}, {0.1f, kFenceHeight, length}, {0, yaw, 0});
  const int posts = std::max(1, static_cast<int>(std::round(length / kPostSpacing)));
  for (int i = 0; i <= posts; ++i) {
    const eng::Vec2 p = run.from + d * (static_cast<float>(i) / posts);
    kit.prop("Fence Post", post, metal, {p.x, groundY + kFenceHeight / 2, p.y});
  }
}

void buildFences(SetKit& kit, const Layout& l) {
  auto metal = eng::makeMaterial(Color::rgb(100, 104, 106), eng::textures::grime(64, 0.5f, 9));
  metal->smoothness = 0.5f;
  auto wire = eng::makeMaterial(Color{1, 1, 1, 1}, chainLink());
  // The gaps between the wires show what lies behind. Alpha-tested rather than blended, and the thin
  // box culls its back faces: each panel is shaded once, with the opaque surfaces.
  wire->alphaTest = true;
  auto post = eng::meshes::cylinder(0.06f, kFenceHeight, {}, 8);
  for (const FenceRun& run : l.fences) buildFenceRun(kit, run, l.groundCenter.y, post, metal, wire);
}

// The booth is open toward +X, where the guard looks out through a wide window, and has doors at the back
// and on the vehicle lane's side.
void buildBooth(SetKit& kit, const Layout& l) {
  // Every panel is a closed box, so its back faces are always hidden by its front ones: culled, the
  // software renderer neither rasterises nor shades them (a wall seen from inside drew its far side too).
  auto paint = eng::makeMaterial(Color::rgb(78, 100, 82), eng::textures::grime(128, 0.55f, 11));
  auto trim = eng::makeMaterial(Color::rgb(40, 42, 45));
  const Vec3 s = l.boothSize, c = l.boothPos;
  const float wall = 0.12f, sill = 0.95f, lintel = 2.3f;
  const auto panel = [&](const char* name, Vec3 size, Vec3 offset, const eng::MaterialPtr& m) {
    kit.solid(name, eng::meshes::box(size), m, c + offset, size);
  };
  panel("Booth Floor", {s.x, 0.1f, s.z}, {0, 0.05f, 0}, trim);
  panel("Booth Roof", {s.x + 0.5f, 0.18f, s.z + 0.5f}, {0, s.y + 0.09f, 0}, trim);
  // The back wall has a doorway, so the guard can walk out to the yard and back in.
  const float door = 0.95f, doorHeight = 2.35f, jamb = (s.z - door) / 2;
  for (float side : {-1.f, 1.f})
    panel("Booth Back", {wall, s.y, jamb}, {-s.x / 2, s.y / 2, side * (door + jamb) / 2}, paint);
  panel("Booth Back", {wall, s.y - doorHeight, door}, {-s.x / 2, (s.y + doorHeight) / 2, 0}, paint);
  // The side toward the vehicle lane has a doorway too, where the guard stands: on vehicle days the
  // guard turns right and walks out to the vehicle at the inspection point.
  const float sideJamb = (s.x - door) / 2;
  for (float side : {-1.f, 1.f})
    panel("Booth Side", {sideJamb, s.y, wall}, {side * (door + sideJamb) / 2, s.y / 2, -s.z / 2}, paint);
  panel("Booth Side", {door, s.y - doorHeight, wall}, {0, (s.y + doorHeight) / 2, -s.z / 2}, paint);
  // The doorway is narrower than the navmesh lets walkers pass; these marks (in it and just outside)
  // show the scripted guard the way out.
  kit.rt.createEntity("BoothSideDoor", &kit.root).transform().setPosition(c + Vec3(0, 0, -s.z / 2));
  kit.rt.createEntity("BoothSideDoorOutside", &kit.root).transform().setPosition(c + Vec3(0, 0, -s.z / 2 - 0.9f));
  panel("Booth Side", {s.x, s.y, wall}, {0, s.y / 2, s.z / 2}, paint);
  panel("Booth Sill", {wall, sill, s.z}, {s.x / 2, sill / 2, 0}, paint);
  panel("Booth Lintel", {wall, s.y - lintel, s.z}, {s.x / 2, (s.y + lintel) / 2, 0}, paint);
  panel("Booth Counter", {0.5f, 0.06f, s.z - 0.3f}, {s.x / 2 - 0.3f, sill, 0}, trim);
  for (float z : {-s.z / 2 + 0.05f, s.z / 2 - 0.05f})
    kit.prop("Window Post", eng::meshes::box({0.08f, lintel - sill, 0.08f}), trim,
             c + Vec3(s.x / 2, (sill + lintel) / 2, z));
  // Closed but for the window and the two doorways: from inside, the sky shows only through them.
  eng::SkyRoom room{c - Vec3(s.x / 2, 0, s.z / 2), c + Vec3(s.x / 2, s.y, s.z / 2), {}};
  const auto opening = [&](Vec3 a, Vec3 b, Vec3 d, Vec3 e) { room.openings.push_back({c + a, c + b, c + d, c + e}); };
  const float wx = s.x / 2, wz = s.z / 2;
  opening({wx, sill, -wz}, {wx, sill, wz}, {wx, lintel, wz}, {wx, lintel, -wz});
  opening({-wx, 0, -door / 2}, {-wx, 0, door / 2}, {-wx, doorHeight, door / 2}, {-wx, doorHeight, -door / 2});
  opening({-door / 2, 0, -wz}, {door / 2, 0, -wz}, {door / 2, doorHeight, -wz}, {-door / 2, doorHeight, -wz});
  // An eye in the booth, at most the booth's height above the ground, sees the ground's edge no further
  // under the horizon than this: steeper rays all meet the ground.
  const eng::Vec2 halfGround = l.groundSize * 0.5f;
  const float edge =
      std::min({l.groundCenter.x + halfGround.x - room.max.x, room.min.x - (l.groundCenter.x - halfGround.x),
                l.groundCenter.z + halfGround.y - room.max.z, room.min.z - (l.groundCenter.z - halfGround.y)});
  if (edge > 0) room.groundBelow = glm::degrees(std::atan(s.y / edge)) + 1;
  kit.rt.system<eng::RenderSystem>().settings().skyRooms.push_back(std::move(room));
  auto glow = eng::makeMaterial(Color{0.9f, 0.7f, 0.4f, 1});
  glow->emission = {0.8f, 0.55f, 0.25f, 1};
  glow->unlit = true;
  kit.prop("Booth Bulb", eng::meshes::sphere(0.08f, {}, 8, 6), glow, c + Vec3(-0.6f, s.y - 0.15f, 0));
}

// A striped boom, raised: the lane is open while the shift runs.
void buildBarrier(SetKit& kit, const Layout& l) {
  auto striped = eng::makeMaterial(Color{1, 1, 1, 1},
                                   eng::textures::stripes(64, Color::rgb(230, 40, 30), Color::rgb(235, 235, 230), 8));
  auto housing = eng::makeMaterial(Color::rgb(200, 160, 30), eng::textures::grime(64, 0.5f, 3));
  kit.solid("Barrier Housing", eng::meshes::box({0.5f, 1.1f, 0.5f}), housing, l.barrierPos + Vec3(0, 0.55f, 0),
            {0.5f, 1.1f, 0.5f});
  eng::Entity& pivot = kit.rt.createEntity("Barrier Pivot", &kit.root);
  pivot.transform().setPosition(l.barrierPos + Vec3(0, 1.0f, 0));
  pivot.transform().setEulerAngles({-82, 0, 0});
  kit.prop("Barrier Arm", eng::meshes::box({0.22f, 0.22f, l.barrierLength}), striped, {0, 0, l.barrierLength / 2},
           Vec3(0), &pivot);
}

// Dark pines all around, so the fog closes on a forest rather than on nothing.
void buildTreeline(SetKit& kit, const Layout& l) {
  auto needles = eng::makeMaterial(Color::rgb(22, 34, 26),
                                   eng::textures::noise(64, Color::rgb(14, 22, 16), Color::rgb(36, 52, 38), 8, 13));
  auto crown = eng::meshes::cone(2.2f, 7, {}, 8);
  auto trunk = eng::meshes::cylinder(0.25f, 2, Color::rgb(40, 30, 22), 6);
  eng::Random shape(17);  // the same forest every day
  for (int i = 0; i < l.treelineCount; ++i) {
    const float angle = glm::two_pi<float>() * (i + shape.range(0.f, 0.6f)) / l.treelineCount;
    const float r = l.treelineRadius + shape.range(-3.f, 6.f);
    const Vec3 base{l.treelineCenter.x + r * std::cos(angle), l.groundCenter.y,
                    l.treelineCenter.y + r * std::sin(angle)};
    const float size = shape.range(0.8f, 1.5f);
    eng::Entity& tree = kit.point("Pine", base, shape.range(0.f, 360.f));
    tree.transform().setLocalScale(Vec3(size));
    kit.prop("Trunk", trunk, needles, {0, 1, 0}, Vec3(0), &tree);
    kit.prop("Crown", crown, needles, {0, 2 + 3.5f, 0}, Vec3(0), &tree);
  }
}

}  // namespace

void buildStructures(eng::Runtime& rt, eng::Entity& root, const Layout& layout) {
  SetKit kit{rt, root};
  buildGround(kit, layout);
  buildBlocks(kit, layout);
  buildFences(kit, layout);
  buildBooth(kit, layout);
  buildBarrier(kit, layout);
  buildTreeline(kit, layout);
}

}  // namespace scenes
