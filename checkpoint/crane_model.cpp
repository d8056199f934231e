#include "checkpoint/crane_model.h"

#include "checkpoint/crane.h"
#include "engine/anim/clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/entity.h"
#include "engine/render/effects/particles.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace gw {
namespace {

constexpr float kDrop = 0.9f;  // seconds for the hook to reach the vehicle
constexpr float kHaul = 4.4f;  // seconds into the clip when the hook is back up
constexpr float kCable = 8;    // metres of cable drawn above the hook

const eng::Color kYellow = eng::Color::rgb(225, 170, 20);
const eng::Color kSteel = eng::Color::rgb(60, 60, 64);

eng::Entity& node(eng::Runtime& rt, eng::Entity& parent, const char* name, const eng::Vec3& pos) {
  eng::Entity& e = rt.createEntity(name, &parent);
  e.transform().setLocalPosition(pos);
  return e;
}

void draw(eng::Entity& e, eng::MeshBuilder& b) {
  e.addComponent<eng::MeshRenderer>(b.build(), eng::makeMaterial({1, 1, 1, 1}));
}

// The mast with its braces, the jib along +z and a red warning light at the tip.
void buildFrame(eng::Runtime& rt, eng::Entity& crane, const CraneShape& s) {
  eng::MeshBuilder b;
  for (float x : {-0.45f, 0.45f})
    for (float z : {-0.45f, 0.45f})
      b.add(*eng::meshes::box({0.15f, s.mastHeight, 0.15f}, kYellow), eng::trs({x, s.mastHeight * 0.5f, z}));
  for (float y = 1; y < s.mastHeight; y += 1.5f) {
    b.add(*eng::meshes::box({1.0f, 0.08f, 0.08f}, kYellow), eng::trs({0, y, 0.45f}, {0, 0, 40}));
    b.add(*eng::meshes::box({1.0f, 0.08f, 0.08f}, kYellow), eng::trs({0, y, -0.45f}, {0, 0, -40}));
  }
  b.add(*eng::meshes::box({2.4f, 0.4f, 2.4f}, kSteel), eng::trs({0, 0.2f, 0}));
  b.add(*eng::meshes::box({0.7f, 0.6f, s.reach + 3}, kYellow), eng::trs({0, s.mastHeight, s.reach * 0.5f - 1}));
  b.add(*eng::meshes::box({1.6f, 1.2f, 1.6f}, kSteel), eng::trs({0, s.mastHeight - 0.2f, -2.2f}));
  b.add(*eng::meshes::box({1.2f, 1.0f, 1.2f}, kYellow), eng::trs({0, s.mastHeight - 1.2f, 0.9f}));
  draw(crane, b);
  addLamp(node(rt, crane, "WarningLight", {0, s.mastHeight + 0.45f, s.reach + 0.4f}), {1, 0.15f, 0.1f, 1}, 0.2f, 1.2f,
          12);
  // A cold lamp under the jib, so the vehicle under inspection reads in the dark (the lamps light
  // per vertex, so a lamp whose reach takes in a whole vehicle lights it evenly).
  addLamp(node(rt, crane, "Floodlight", {0, s.mastHeight - 4.5f, s.reach - 1.5f}), {0.8f, 0.88f, 1, 1}, 0.25f, 2.6f,
          16);
}

// The hook block on its cable; vehicles hang from it.
eng::Entity& buildHook(eng::Runtime& rt, eng::Entity& crane, const CraneShape& s) {
  eng::Entity& hook = node(rt, crane, "Hook", {0, s.hookRest, s.reach});
  eng::MeshBuilder b;
  b.add(*eng::meshes::box({0.05f, kCable, 0.05f}, kSteel), eng::trs({0, kCable * 0.5f, 0}));
  b.add(*eng::meshes::box({0.7f, 0.5f, 0.4f}, kYellow), eng::trs({0, 0.25f, 0}));
  b.add(*eng::meshes::box({0.12f, 0.5f, 0.12f}, kSteel), eng::trs({0, -0.25f, 0}));
  b.add(*eng::meshes::box({0.5f, 0.12f, 0.12f}, kSteel), eng::trs({0.2f, -0.5f, 0}));
  draw(hook, b);
  return hook;
}

// The blast: a fireball with its bang, which plays to its end even after the fire is gone.
class BlastSound : public eng::Component {
 public:
  void onStart() override {
    auto& audio = runtime().system<eng::AudioSystem>();
    audio.playAt(audio.clip("explosion"), transform().position(), 1, {1, 5, 300});
  }
};

eng::Entity* blast(eng::Runtime& rt) {
  eng::Entity& e = rt.createEntity(kCraneExplosion);
  e.addComponent<eng::ParticleEmitter>().settings = eng::particles::explosion();
  e.addComponent<BlastSound>();
  return &e;
}

eng::Clip liftClip(const CraneShape& s) {
  eng::Clip clip;
  clip.length = kHaul;
  const eng::Vec3 up{0, s.hookRest, s.reach}, low{0, s.hookLow, s.reach};
  clip.track("Hook", eng::ClipChannel::Position, {{0, up}, {kDrop, low}, {1.1f, low}, {kHaul, up}});
  return clip;
}

}  // namespace

eng::Entity& addLamp(eng::Entity& e, const eng::Color& color, float radius, float intensity, float range) {
  auto bulb = eng::makeMaterial(color);
  bulb->emission = {color.r * 3, color.g * 3, color.b * 3, 1};
  e.addComponent<eng::MeshRenderer>(eng::meshes::sphere(radius), bulb);
  auto& light = e.addComponent<eng::Light>(eng::LightType::Point);
  light.color = color;
  light.intensity = intensity;
  light.range = range;
  return e;
}

Crane& buildCrane(eng::Runtime& rt, eng::Entity& parent, const CraneShape& s) {
  eng::Entity& e = rt.createEntity("Crane", &parent);
  e.setTag("Crane");
  buildFrame(rt, e, s);
  eng::Entity& hook = buildHook(rt, e, s);
  auto& audio = rt.system<eng::AudioSystem>();
  auto& crane = e.addComponent<Crane>();
  crane.CraneRoot = &hook;
  crane.ExpPoint = &node(rt, hook, "ExpPoint", {0, -1.5f, 0});
  if (!rt.hasTemplate(kCraneExplosion)) rt.registerTemplate(kCraneExplosion, blast);
  crane.ExpParticle = kCraneExplosion;
  auto& motor = e.addComponent<eng::AudioSource>();
  motor.spatial = {1, 4, 120};
  crane.aus = &motor;
  crane.WorkClip = audio.clip("crane_motor");
  eng::Entity& cab = node(rt, e, "Cry", {0, 2, s.reach});
  auto& cry = cab.addComponent<eng::AudioSource>();
  cry.spatial = {1, 3, 80};
  crane.Nooo = &cry;
  crane.NoooSpeaker = "survivor_man";
  crane.NoooText = "No! No, please, no!";
  audio.voices().prefetch(crane.NoooSpeaker, crane.NoooText);
  e.addComponent<eng::ClipAnimation>().addClip("Lift", liftClip(s));
  return crane;
}

}  // namespace gw
