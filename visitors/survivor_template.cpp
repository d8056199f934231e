/*
 * Assembles a complete survivor on one humanoid root. buildSurvivor() adds navigation, a capsule
 * and a Human, and that Human is then passed through a chain of steps that fill its fields with
 * sounds, behaviours, body, motion, props, insides and extras. The order matters where one step
 * reads what another stored: the shape weights and the symptom voice must be on the Human before
 * the behaviours are added.
 */
#include "visitors/survivor_template.h"

#include "engine/anim/humanoid.h"
#include "engine/anim/part_visuals.h"
#include "engine/audio/audio_system.h"
#include "engine/core/entity.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "visitors/dance_infected.h"
#include "visitors/human.h"
#include "visitors/insane.h"
#include "visitors/mutant.h"
#include "visitors/skin_decals.h"
#include "visitors/survivor_parts.h"
#include "visitors/walker.h"

namespace gw {

namespace {

// Skin tints of the infections and undress states: strong enough to read under sodium lamps.
const eng::Color kSkinGreen = eng::Color::rgb(96, 190, 58);
const eng::Color kSkinWhite = eng::Color::rgb(238, 242, 250);
const eng::Color kSun = eng::Color::rgb(236, 120, 52);
const eng::Color kBurn = eng::Color::rgb(200, 36, 30);

eng::AudioSource& addVoice(eng::Runtime& rt, eng::Entity& parent, const char* name, float volume) {
  eng::Entity& e = addNode(rt, parent, name, {0, 1.6f, 0.1f});
  auto& source = e.addComponent<eng::AudioSource>();
  source.volume = volume;
  source.spatial.blend = 1;
  return source;
}

// Asks for takes 0 to count - 1 and drops the ones the bank lacks, so the list can be shorter than
// count or empty. If take 1 of 3 is missing, index 1 of the result holds take 2.
std::vector<eng::ClipHandle> takes(eng::AudioSystem& audio, const char* preset, int count) {
  std::vector<eng::ClipHandle> out;
  for (int i = 0; i < count; ++i)
    if (auto clip = audio.clip(preset, i)) out.push_back(clip);
  return out;
}

void addSounds(eng::Runtime& rt, eng::Entity& root, Human& h) {
  auto& audio = rt.system<eng::AudioSystem>();
  h.talkaus = &addVoice(rt, root, "Voice", 1.f);
  h.ausimpretion = &addVoice(rt, root, "SymptomSound", 0.9f);
  eng::AudioSource& shiver = addVoice(rt, root, "ShiverSound", 0.7f);
  shiver.clip = rt.system<SurvivorStock>().shiver();
  h.Shivering = &shiver;
  h.audioSource = &addVoice(rt, root, "Steps", 0.5f);
  // addVoice() places each source at head height, so the footsteps are moved down to just above
  // the ground.
  h.audioSource->transform().setLocalPosition({0, 0.05f, 0});
  h.Sneez = takes(audio, "sneeze", 2);
  // Unlike takes(), this keeps a missing clip's place: the cough stays at index 0 and the laugh at
  // index 1.
  h.AllAudioClip = {audio.clip("cough", 0), audio.clip("laugh", 1)};
  h.Steps = takes(audio, "footstep_dirt", 4);
}

// Needs h.ausimpretion from addSounds() and h.custom from buildSurvivor(), since both are copied
// into the components here.
void addBehaviours(eng::Runtime& rt, eng::Entity& root, Human& h) {
  auto& audio = rt.system<eng::AudioSystem>();
  auto& insane = root.addComponent<Insane>();
  insane.aus = h.ausimpretion;
  insane.Laught = takes(audio, "laugh", 3);
  root.addComponent<DanceInfected>();
  root.addComponent<SkinDecals>().num = 3;
  auto& mutant = root.addComponent<Mutant>();
  mutant.custom = h.custom;
  mutant.num = 3;
  mutant.headup = "HeadUp";
}

}  // namespace

eng::Entity& buildSurvivor(eng::Runtime& rt, eng::Entity* parent) {
  eng::Entity* root = nullptr;
  // root is set inside the callback and dereferenced after it, so construct() has to run the
  // callback before it returns.
  rt.construct([&] {
    root = &eng::buildHumanoid(rt, parent, kSurvivorTemplate);
    root->setTag("Character");
    // Layer 0 is a valid index; a negative one means the name is unknown, and the root then keeps
    // its layer.
    if (int layer = rt.layers().index("Visitor"); layer >= 0) root->setLayer(layer);
    auto& agent = root->addComponent<eng::NavAgent>();
    agent.setRadius(0.3f);
    agent.setHeight(1.8f);
    auto& walker = root->addComponent<NavWalker>();
    walker.stoppingDistance = 0.15f;
    auto& body = root->addComponent<eng::CapsuleCollider>();
    body.setRadius(0.3f);
    body.setHeight(1.8f);
    // Half of the 1.8 height, so the capsule reaches from the root's origin at the feet up to 1.8,
    // matching the agent.
    body.setCenter({0, 0.9f, 0});
    Human& h = root->addComponent<Human>();
    h.GreenColor = kSkinGreen;
    h.WhiteColor = kSkinWhite;
    h.SunColor = kSun;
    h.BurnColor = kBurn;
    h.custom = root->getComponent<eng::ShapeWeights>();
    addSounds(rt, *root, h);
    addBehaviours(rt, *root, h);
    buildSurvivorBody(rt, *root, h);
    buildSurvivorMotion(rt, *root, h);
    buildSurvivorProps(rt, *root, h);
    buildSurvivorInside(rt, *root, h);
    buildSurvivorExtras(rt, *root, h);
  });
  return *root;
}

void registerSurvivorTemplate(eng::Runtime& rt) {
  rt.registerTemplate(kSurvivorTemplate, [](eng::Runtime& r) { return &buildSurvivor(r); });
}

}  // namespace gw
