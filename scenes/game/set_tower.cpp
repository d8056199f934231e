// The watchtower beside the booth, with a ladder the player can climb, and the loose crates standing
// about that the player cannot push.
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/render.h"
#include "player/character.h"
#include "scenes/game/set.h"
#include "scenes/game/set_kit.h"

namespace scenes {
namespace {

using eng::Color;
using eng::Vec3;

constexpr float kHalf = 1.1f;          // metres from the tower's centre to each leg
constexpr float kDeck = 2.8f;          // metres across the platform
constexpr float kRail = 1.0f;          // metres of railing above the platform
constexpr float kRoof = 2.3f;          // metres from the platform to the roof
constexpr float kLadderWidth = 0.64f;  // metres between the ladder's rails
constexpr float kRungStep = 0.3f;      // metres between rungs
constexpr float kCrateSize = 0.7f;     // metres
constexpr float kCrateMass = 25;       // kilograms

// An invisible wall: keeps the player on the platform without adding to the picture.
void barrier(SetKit& kit, eng::Entity& parent, Vec3 pos, Vec3 size) {
  eng::Entity& e = kit.rt.createEntity("Tower Railing Guard", &parent);
  e.transform().setLocalPosition(pos);
  e.addComponent<eng::BoxCollider>().setSize(size);
}

void railing(SetKit& kit, eng::Entity& tower, const eng::MaterialPtr& wood, float h) {
  const float edge = kDeck / 2 - 0.04f, gap = 0.5f;
  const auto rail = [&](Vec3 pos, Vec3 size) {
    for (float y : {0.5f, kRail}) kit.prop("Tower Rail", eng::meshes::box(size), wood, pos + Vec3(0, y, 0), {}, &tower);
    barrier(kit, tower, pos + Vec3(0, kRail / 2 + 0.1f, 0), {size.x, kRail + 0.2f, size.z});
  };
  rail({0, h, -edge}, {kDeck, 0.07f, 0.07f});
  rail({-edge, h, 0}, {0.07f, 0.07f, kDeck});
  rail({edge, h, 0}, {0.07f, 0.07f, kDeck});
  // The ladder side leaves an opening in the middle.
  const float side = (kDeck / 2 - gap) / 2 + gap;
  for (float x : {-side, side}) rail({x, h, edge}, {kDeck / 2 - gap, 0.07f, 0.07f});
}

// The ladder on the +Z face: rails, rungs, a solid back to climb against and the "Ladder" volume.
void ladder(SetKit& kit, eng::Entity& tower, const eng::MaterialPtr& metal, float h) {
  const float z = kDeck / 2 + 0.05f, top = h + kRail;
  for (float x : {-kLadderWidth / 2, kLadderWidth / 2})
    kit.prop("Ladder Rail", eng::meshes::box({0.06f, top, 0.06f}), metal, {x, top / 2, z}, {}, &tower);
  auto rung = eng::meshes::box({kLadderWidth, 0.04f, 0.04f});
  for (float y = kRungStep; y < h + 0.05f; y += kRungStep) kit.prop("Ladder Rung", rung, metal, {0, y, z}, {}, &tower);
  barrier(kit, tower, {0, h / 2, z}, {kLadderWidth + 0.1f, h, 0.06f});
  eng::Entity& volume = kit.rt.createEntity("Ladder", &tower);
  volume.setTag("Ladder");
  if (int layer = kit.rt.layers().index("Trigger"); layer >= 0) volume.setLayer(layer);
  const float depth = 0.9f, tall = h + 1.2f;
  volume.transform().setLocalPosition({0, tall / 2, z + depth / 2});
  auto& trigger = volume.addComponent<eng::BoxCollider>();
  trigger.setTrigger(true);
  trigger.setSize({1.0f, tall, depth});
}

void watchtower(SetKit& kit, const Watchtower& w) {
  auto wood = eng::makeMaterial(Color::rgb(92, 74, 56), eng::textures::grime(128, 0.5f, 5));
  auto metal = eng::makeMaterial(Color::rgb(120, 124, 128));
  metal->smoothness = 0.5f;
  eng::Entity& tower = kit.point("Watchtower", w.pos, w.yaw);
  const float h = w.height;
  for (float x : {-kHalf, kHalf})
    for (float z : {-kHalf, kHalf}) {
      kit.prop("Tower Leg", eng::meshes::box({0.18f, h + kRoof, 0.18f}), wood, {x, (h + kRoof) / 2, z}, {}, &tower);
      barrier(kit, tower, {x, (h + kRoof) / 2, z}, {0.18f, h + kRoof, 0.18f});
    }
  kit.prop("Tower Deck", eng::meshes::box({kDeck, 0.15f, kDeck}, {}, 4), wood, {0, h - 0.075f, 0}, {}, &tower);
  barrier(kit, tower, {0, h - 0.075f, 0}, {kDeck, 0.15f, kDeck});
  kit.prop("Tower Roof", eng::meshes::box({kDeck + 0.4f, 0.12f, kDeck + 0.4f}), wood, {0, h + kRoof, 0}, {}, &tower);
  barrier(kit, tower, {0, h + kRoof, 0}, {kDeck + 0.4f, 0.12f, kDeck + 0.4f});
  railing(kit, tower, wood, h);
  ladder(kit, tower, metal, h);
}

// Dynamic crates that stand still whenever the player leans on them.
void looseCrates(SetKit& kit, const Layout& l) {
  auto planks = eng::makeMaterial(Color::rgb(150, 112, 70), eng::textures::grime(64, 0.6f, 9));
  auto mesh = eng::meshes::box(Vec3(kCrateSize));
  for (const GroundItem& c : l.looseCrates) {
    eng::Entity& e =
        kit.prop("Loose Crate", mesh, planks, {c.x, l.groundCenter.y + kCrateSize / 2, c.z}, {0, c.value, 0});
    e.addComponent<eng::BoxCollider>().setSize(Vec3(kCrateSize));
    auto& rb = e.addComponent<eng::RigidBody>();
    rb.setMass(kCrateMass);
    auto& check = e.addComponent<gw::CheckPlayer>();
    check.rb = &rb;
    check.EnableMove();
  }
}

}  // namespace

void buildPlayerProps(eng::Runtime& rt, eng::Entity& root, const Layout& layout) {
  SetKit kit{rt, root};
  watchtower(kit, layout.watchtower);
  looseCrates(kit, layout);
}

}  // namespace scenes
