/*
 * Adds prop behaviour to visitors by replacing their registered templates with wrappers, so that
 * each entity is dressed as it is created. A wrapper calls the earlier template, then a dress
 * function that looks up named children and attaches components to them. The templates have to be
 * registered beforehand, and wrapping the same one twice dresses its entities twice.
 */
#include "scenes/game/visitor_dressing.h"

#include <functional>
#include <string>

#include "checkpoint/schedule_types.h"
#include "engine/anim/clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/entity.h"
#include "engine/physics/rigid_body.h"
#include "visitors/survivor_template.h"
#include "visitors/vehicle_template.h"
#include "world/ambient_props.h"
#include "world/animal.h"
#include "world/prop_templates.h"

namespace scenes {
namespace {

using Dress = std::function<void(eng::Runtime&, eng::Entity&)>;

// Replaces the template name by one that builds the old one and then dresses it.
void wrap(eng::Runtime& rt, const std::string& name, Dress dress) {
  // An unknown name is passed over without a message, so dressing too early has no visible effect
  // except missing props.
  const eng::TemplateFn* base = rt.findTemplate(name);
  if (!base) return;
  // The old function is copied into the closure before the name is registered anew; keeping just
  // the pointer would tie the wrapper to the entry it replaces.
  rt.registerTemplate(name, [inner = *base, dress = std::move(dress)](eng::Runtime& r) {
    eng::Entity* e = inner(r);
    if (e) dress(r, *e);
    return e;
  });
}

// A survivor without a "Dynamite" child stays as built. The fuse is a child of the stick and so
// moves with the hand.
void dressDynamite(eng::Runtime& rt, eng::Entity& survivor) {
  eng::Entity* stick = survivor.findDeep("Dynamite");
  if (!stick) return;
  eng::Entity& fuse = rt.createEntity("Fuse", stick);
  fuse.transform().setLocalPosition({0, 0.06f, 0.06f});
  auto& d = stick->addComponent<gw::Dynamite>();
  d.ExpPoint = &fuse;
  d.ExpParticle = gw::kDynamiteBlastTemplate;
}

// The call each animal gives on arrival (a variant of "animal_call") and its steps.
void dressAnimal(eng::Runtime& rt, eng::Entity& root, int call) {
  auto& audio = rt.system<eng::AudioSystem>();
  auto& voice = root.addComponent<eng::AudioSource>();
  voice.spatial = {1, 4, 80};
  // The steps get a source of their own on a child, so the call and the hooves have separate clips
  // and spatial settings.
  eng::Entity& hooves = rt.createEntity("Hooves", &root);
  auto& steps = hooves.addComponent<eng::AudioSource>();
  steps.spatial = {1, 3, 40};
  auto& a = root.addComponent<gw::AnimalAudio>();
  a.aus = &voice;
  a.FirstSounds = audio.clip("animal_call", call);
  a.foota = &steps;
  a.Steps = audio.clips("hoof_step");
}

// The goat and the trap are dressed independently: a truck without the goat still gets its blade.
void dressTruck(eng::Runtime& rt, eng::Entity& truck) {
  auto& audio = rt.system<eng::AudioSystem>();
  if (eng::Entity* goat = truck.findDeep("SickGoat")) {
    auto& animal = goat->addComponent<gw::Animal>();
    animal.Clips = {audio.clip("goat_bleat"), audio.clip("worm_squelch")};
    animal.Worm = gw::kWormTemplate;
    animal.SpawnPoint = goat->findDeep("WormPoint");
  }
  eng::Entity* trap = truck.findDeep("BladeTrap");
  eng::Entity* plate = truck.findDeep("BedArmor");
  eng::Entity* pendulum = trap ? trap->findDeep("Pendulum") : nullptr;
  // The trap is all or nothing. If the trap, the plate or the pendulum is missing, no SwingHead is
  // added, so it never starts half wired.
  if (!trap || !plate || !pendulum) return;
  auto& swing = trap->addComponent<gw::SwingHead>();
  swing.waitrigid = plate->getComponent<eng::RigidBody>();
  swing.anim = pendulum->getComponent<eng::ClipAnimation>();
  swing.deathtable = trap->findDeep("Latch");
  swing.blocker = trap->findDeep("Tarp");
  swing.aus = trap->getComponent<eng::AudioSource>();
  if (swing.aus) swing.aus->clip = audio.clip("trap_snap");
  swing.whooshaus = pendulum->getComponent<eng::AudioSource>();
  swing.whoosh = audio.clip("whoosh");
}

}  // namespace

void dressSurvivorTemplate(eng::Runtime& rt) {
  // Both public functions register the prop templates themselves, so neither depends on the other
  // having run.
  gw::registerPropTemplates(rt);
  wrap(rt, gw::kSurvivorTemplate, dressDynamite);
}

void dressVehicleTemplates(eng::Runtime& rt) {
  using T = gw::ManagerVehicleType;
  gw::registerPropTemplates(rt);
  // The number picks the variant of "animal_call", so the elephant gets variant 2. It is captured
  // by value because the wrapper outlives this loop.
  const std::pair<T, int> animals[] = {{T::Cow, 0}, {T::Horse, 1}, {T::Elephant, 2}};
  for (const auto& [type, call] : animals)
    wrap(rt, gw::vehicleTemplateName(type), [call](eng::Runtime& r, eng::Entity& e) { dressAnimal(r, e, call); });
  wrap(rt, gw::vehicleTemplateName(T::Truck), dressTruck);
}

}  // namespace scenes
