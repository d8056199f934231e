// Rain and the thick fog of the foggy days: hidden entities the shift shows on their days.
#include "engine/render/effects/particles.h"
#include "engine/render/render_system.h"
#include "scenes/game/set.h"

namespace scenes {
namespace {

// While shown, thickens the scene's fog; hidden again, gives the usual night back.
class DenseFog : public eng::Component {
 public:
  float density = 0.09f;  // per metre while shown

  void onEnable() override {
    auto& fog = runtime().system<eng::RenderSystem>().settings().fog;
    usual_ = fog.density;
    fog.density = density;
  }
  void onDisable() override { runtime().system<eng::RenderSystem>().settings().fog.density = usual_; }

 private:
  float usual_ = 0;  // per metre
};

eng::ParticleSettings rain(float radius) {
  eng::ParticleSettings s;
  s.duration = 1;
  s.loop = true;
  s.rate = 1600;
  s.lifetimeMin = s.lifetimeMax = 1.1f;
  s.speedMin = 9;
  s.speedMax = 11;
  s.spread = 3;
  s.shapeRadius = radius;
  s.sizeStart = s.sizeEnd = 0.07f;
  s.colorStart = {0.75f, 0.8f, 0.9f, 0.7f};
  s.colorEnd = {0.75f, 0.8f, 0.9f, 0.5f};
  s.gravity = {0, -4, 0};
  s.maxParticles = 2000;
  s.destroyWhenDone = false;
  return s;
}

}  // namespace

void buildWeather(eng::Runtime& rt, eng::Entity& root, const Layout& layout, CheckpointSet& set) {
  eng::Entity& r = rt.createEntity("Rain", &root);
  r.transform().setPosition(layout.rainPos);
  // Falling: the emitter's up axis points down.
  r.transform().setEulerAngles({180, 0, 0});
  r.addComponent<eng::ParticleEmitter>().settings = rain(layout.rainRadius);
  r.setActive(false);
  set.rain = &r;
  eng::Entity& f = rt.createEntity("Fog", &root);
  f.addComponent<DenseFog>().density = layout.denseFogDensity;
  f.setActive(false);
  set.fog = &f;
}

}  // namespace scenes
