/*
 * Builds the worm and the dynamite blast in code and registers their builders under template
 * names, so that props can create them by name. The worm is a row of spheres moved by one looping
 * animation clip; the blast combines particle emitters, a point light and a component that sounds
 * the bang when it starts.
 */
#include "world/prop_templates.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/render/effects/particles.h"
#include "engine/render/light.h"
#include "engine/render/render.h"

namespace gw {
namespace {

constexpr int kWormSegments = 7;
constexpr float kWormSegment = 0.07f;  // metres between segment centres

// The bang of the blast, heard to its end after the fire has gone.
class BlastBang : public eng::Component {
 public:
  void onStart() override {
    auto& audio = runtime().system<eng::AudioSystem>();
    // Played at a position through the audio system, so the blast entity needs no audio source of
    // its own.
    audio.playAt(audio.clip("explosion", 1), transform().position(), 1, {1, 5, 250});
  }
};

eng::Entity* buildBlast(eng::Runtime& rt) {
  eng::Entity& root = rt.createEntity(kDynamiteBlastTemplate);
  // The preset is adjusted as a local copy; smoke and sparks use theirs unchanged.
  eng::ParticleSettings fire = eng::particles::explosion();
  fire.burst = 60;
  fire.sizeStart = 0.9f;
  fire.shapeRadius = 0.15f;
  root.addComponent<eng::ParticleEmitter>().settings = fire;
  eng::Entity& smoke = rt.createEntity("Smoke", &root);
  smoke.addComponent<eng::ParticleEmitter>().settings = eng::particles::smoke();
  eng::Entity& sparks = rt.createEntity("Sparks", &root);
  sparks.addComponent<eng::ParticleEmitter>().settings = eng::particles::sparks();
  auto& flash = root.addComponent<eng::Light>(eng::LightType::Point);
  flash.color = eng::Color::rgb(255, 170, 80);
  flash.intensity = 6;
  flash.range = 9;
  root.addComponent<BlastBang>();
  return &root;
}

}  // namespace

eng::Entity* buildWorm(eng::Runtime& rt) {
  eng::Entity& root = rt.createEntity(kWormTemplate);
  auto skin = eng::makeMaterial(eng::Color::rgb(170, 230, 120));
  skin->emission = {0.35f, 0.6f, 0.15f, 1};  // it glows faintly, so it is seen on a dark truck bed
  auto& anim = root.addComponent<eng::Animator>();
  eng::AnimState& writhe = anim.addState("Writhe", 0.8f, true);
  writhe.clip.length = 0.8f;
  writhe.clip.loop = true;
  for (int i = 0; i < kWormSegments; ++i) {
    const std::string name = "Segment" + std::to_string(i);
    // Integer division makes segment 3 the middle one at z 0, so the row runs from -0.21 to 0.21.
    const float z = (i - kWormSegments / 2) * kWormSegment;
    // Segment 2 is the thickest at 0.045; segment 6 tapers to 0.0342. The radius is also the
    // height, which rests each sphere on the root's ground plane.
    const float r = 0.045f * (1 - 0.06f * std::abs(i - 2));
    eng::Entity& seg = rt.createEntity(name, &root);
    seg.transform().setLocalPosition({0, r, z});
    seg.addComponent<eng::MeshRenderer>(eng::meshes::sphere(r, {}, 8, 6), skin);
    // A travelling wave: each segment sways a little later than the one before it.
    const float phase = 0.8f * static_cast<float>(i) / kWormSegments;
    std::vector<std::pair<float, eng::Vec3>> keys;
    // Five keys 0.2 seconds apart span the 0.8 second period, so the first and last sway are equal
    // and the loop closes without a jump.
    for (int k = 0; k <= 4; ++k) {
      const float t = 0.2f * static_cast<float>(k);
      const float sway = 0.04f * std::sin(2 * 3.14159265f * (t - phase) / 0.8f);
      // Each key holds a whole position, so it repeats the segment's own height and z beside the
      // sway.
      keys.push_back({t, {sway, r, z}});
    }
    // The track finds its segment by name, so this must match the name given to the child entity.
    writhe.clip.track(name, eng::ClipChannel::Position, keys);
  }
  anim.setDefaultState("Writhe");
  return &root;
}

void registerPropTemplates(eng::Runtime& rt) {
  // The check also leaves in place a template already registered under that name.
  if (!rt.hasTemplate(kWormTemplate)) rt.registerTemplate(kWormTemplate, buildWorm);
  if (!rt.hasTemplate(kDynamiteBlastTemplate)) rt.registerTemplate(kDynamiteBlastTemplate, buildBlast);
}

}  // namespace gw
