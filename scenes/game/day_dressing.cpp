#include "scenes/game/day_dressing.h"

#include "engine/render/render.h"
#include "scenes/game/set_kit.h"

namespace scenes {
namespace {

using eng::Color;
using eng::Vec3;

// A ridge tent and a dying campfire beside the first day's way point (the crate beside them, with its toy,
// belongs to the yard).
void tentCamp(SetKit& kit, Vec3 at) {
  auto canvas = eng::makeMaterial(Color::rgb(86, 96, 62), eng::textures::grime(64, 0.5f, 21));
  canvas->doubleSided = true;
  eng::Entity& tent = kit.point("Tent", at + Vec3(-3, 0, 2.5f), 20);
  for (float side : {-1.f, 1.f})
    kit.prop("Tent Side", eng::meshes::box({0.04f, 1.9f, 3.2f}), canvas, {side * 0.62f, 0.8f, 0}, {0, 0, side * 35},
             &tent);
  auto ember = eng::makeMaterial(Color::rgb(255, 110, 30));
  ember->emission = {1.6f, 0.5f, 0.1f, 1};
  ember->unlit = true;
  kit.prop("Embers", eng::meshes::sphere(0.25f, {}, 8, 5), ember, at + Vec3(-1.2f, 0.05f, 1.2f));
  eng::Entity& glow = kit.point("Fire Light", at + Vec3(-1.2f, 0.6f, 1.2f));
  auto& l = glow.addComponent<eng::Light>(eng::LightType::Point);
  l.color = Color::rgb(255, 120, 40);
  l.intensity = 1.8f;
  l.range = 6;
}

// Traffic cones lining the approach of the first vehicle day.
void cones(SetKit& kit, Vec3 at) {
  auto orange = eng::makeMaterial(Color::rgb(240, 110, 20));
  auto cone = eng::meshes::cone(0.18f, 0.6f, {}, 10);
  for (int i = 0; i < 6; ++i) kit.prop("Cone", cone, orange, at + Vec3(i % 2 ? 2.5f : -2.5f, 0.3f, -3.f - i * 2.f));
}

eng::Entity& hiddenSet(eng::Runtime& rt, const char* name, void (*build)(SetKit&, Vec3), Vec3 at) {
  eng::Entity& root = rt.createEntity(name);
  SetKit kit{rt, root};
  build(kit, at);
  root.setActive(false);
  return root;
}

}  // namespace

DayDressing buildDayDressing(eng::Runtime& rt, const Layout& layout) {
  return {&hiddenSet(rt, "day1_objects", tentCamp, layout.goFromTent),
          &hiddenSet(rt, "day2_objects", cones, layout.goToWorkVehicle)};
}

}  // namespace scenes
