// Orange sodium lamps along the lane, cold floodlights on the inspection spot, blinking red warning
// lights, the lane's green entrance light, and the faint moon.
#include <cmath>

#include "engine/render/render.h"
#include "scenes/game/set.h"
#include "scenes/game/set_kit.h"

namespace scenes {
namespace {

using eng::Color;
using eng::Vec3;

constexpr float kLampHeight = 6.5f;   // metres
constexpr float kBlinkPeriod = 1.4f;  // seconds of one on-off cycle of the warning lights

// Blinks a warning light and its lens, each on its own phase.
class WarningBlink : public eng::Component {
 public:
  // The light is kept as a plain pointer, so it has to live as long as this component updates; the
  // lens material is held by a shared handle.
  WarningBlink(eng::Light& light, eng::MaterialPtr lens, float phase)
      : light_(&light), lens_(std::move(lens)), phase_(phase) {}
  // On for the first half of each period. With phase 0 the light is on at 0.5 s, off at 1.0 s and
  // on again from 1.4 s. The lens keeps a faint red emission while off, so it stays visible in the
  // dark.
  void onUpdate() override {
    const bool on = std::fmod(time().time() + phase_, kBlinkPeriod) < kBlinkPeriod / 2;
    light_->intensity = on ? 2.6f : 0.f;
    lens_->emission = on ? Color{2.4f, 0.1f, 0.05f, 1} : Color{0.12f, 0, 0, 1};
  }

 private:
  eng::Light* light_;
  eng::MaterialPtr lens_;
  float phase_;  // seconds
};

eng::Light& light(SetKit& kit, const char* name, eng::LightType type, Color color, float intensity, float range,
                  Vec3 position, Vec3 target) {
  return eng::addLight(kit.rt, kit.root, name, {type, color, intensity, range}, position, target);
}

// Returns a new material on each call, which the warning lights rely on to blink separately.
eng::MaterialPtr glowing(Color base, Color emission) {
  auto m = eng::makeMaterial(base);
  m->emission = emission;
  m->unlit = true;
  return m;
}

// Poles are centred at half their height, 3.25 m, so that they stand on the ground; the light
// hangs 0.4 m below the head, at 6.1 m.
void buildSodiumLamps(SetKit& kit, const Layout& l) {
  auto pole = eng::makeMaterial(Color::rgb(58, 60, 62));
  auto lamp = glowing(Color::rgb(255, 170, 80), {0.35f, 0.18f, 0.05f, 1});
  auto poleMesh = eng::meshes::cylinder(0.09f, kLampHeight, {}, 8);
  auto head = eng::meshes::box({0.7f, 0.18f, 0.35f});
  const float y = l.groundCenter.y;
  // Lamp places are flat coordinates: s.y is the world z, and the height comes from the ground's
  // centre.
  for (const eng::Vec2& s : l.sodiumLamps) {
    const Vec3 base{s.x, y, s.y};
    kit.prop("Lamp Pole", poleMesh, pole, base + Vec3(0, kLampHeight / 2, 0));
    kit.prop("Lamp Head", head, lamp, base + Vec3(0, kLampHeight, 0));
    light(kit, "Sodium Lamp", eng::LightType::Point, Color::rgb(255, 145, 55), 4.5f, 15,
          base + Vec3(0, kLampHeight - 0.4f, 0), base);
  }
}

void buildFloodlights(SetKit& kit, const Layout& l) {
  auto housing = eng::makeMaterial(Color::rgb(45, 46, 48));
  auto lensMat = glowing(Color::rgb(220, 235, 255), {1.2f, 1.3f, 1.5f, 1});
  for (const Floodlight& f : l.floodlights) {
    eng::Entity& head = kit.prop("Flood Head", eng::meshes::box({0.5f, 0.4f, 0.3f}), housing, f.pos);
    head.transform().lookAt(f.target);
    // The lens is a child of the head and so follows its aim. The head reaches 0.15 m along z and
    // the lens spans 0.15 to 0.17 m, so it sits on the face without overlapping it.
    kit.prop("Flood Lens", eng::meshes::box({0.42f, 0.32f, 0.02f}), lensMat, {0, 0, 0.16f}, Vec3(0), &head);
    auto& flood = light(kit, "Floodlight", eng::LightType::Spot, Color::rgb(185, 210, 255), 7, 24, f.pos, f.target);
    flood.spotAngle = 55;
  }
}

void buildWarningLights(SetKit& kit, const Layout& l) {
  auto mesh = eng::meshes::sphere(0.13f, {}, 10, 6);
  float phase = 0;
  for (const Vec3& p : l.warningLights) {
    // Each lamp needs its own lens material, because WarningBlink writes the emission every frame;
    // with a shared one the last lamp to update would set the look of them all.
    auto lens = glowing(Color::rgb(255, 40, 30), {0.12f, 0, 0, 1});
    eng::Entity& head = kit.prop("Warning Lens", mesh, lens, p);
    auto& red = light(kit, "Warning Light", eng::LightType::Point, Color::rgb(255, 30, 20), 2.6f, 7,
                      p + Vec3(0, -0.2f, 0), p + Vec3(0, -1, 0));
    head.addComponent<WarningBlink>(red, lens, phase);
    // Phases run 0, 0.47, 0.93 s; the fourth lamp, at 1.4 s, blinks in step with the first again.
    phase += kBlinkPeriod / 3;
  }
}

// The lane's entrance light: a lamp housing whose green light the shift switches on.
void buildLaneLight(SetKit& kit, const Layout& l, CheckpointSet& set) {
  auto housing = eng::makeMaterial(Color::rgb(40, 40, 42));
  eng::Entity& lamp = kit.prop("Lane Light", eng::meshes::box({0.3f, 0.5f, 0.3f}), housing, l.laneLight);
  set.humanLane = &lamp.addComponent<gw::EntranceSwither>();
  eng::Entity& green =
      kit.prop("Green", eng::meshes::sphere(0.11f, {}, 10, 6), glowing(Color::rgb(40, 255, 80), {0.3f, 2.2f, 0.5f, 1}),
               {-0.16f, 0.05f, 0}, Vec3(0), &lamp);
  // The light sits on the same entity as the green sphere, so one setActive on GreenObj shows or
  // hides both.
  auto& glow = green.addComponent<eng::Light>(eng::LightType::Point);
  glow.color = Color::rgb(60, 255, 90);
  glow.intensity = 1.6f;
  glow.range = 5;
  set.humanLane->GreenObj = &green;
  green.setActive(false);
}

}  // namespace

void buildLights(eng::Runtime& rt, eng::Entity& root, const Layout& layout, CheckpointSet& set) {
  SetKit kit{rt, root};
  buildSodiumLamps(kit, layout);
  buildFloodlights(kit, layout);
  buildWarningLights(kit, layout);
  buildLaneLight(kit, layout, set);
  // With the position at the origin, the target doubles as the light's direction, slanting
  // downwards. equipTools takes the first directional light it finds as the main light, so a
  // second one could be picked instead of this.
  light(kit, "Moon", eng::LightType::Directional, Color::rgb(105, 125, 165), 0.3f, 0, Vec3(0), {-0.4f, -0.5f, -0.75f});
}

}  // namespace scenes
