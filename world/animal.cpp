/*
 * Turns a hit on an animal into a single collapse with a delayed worm, and times footsteps from a
 * vehicle's speed. Shot() latches, plays its effects at once and starts SpawnWorm(), which waits
 * before it creates anything. AnimalAudio shares no state with Animal: it reads the Vehicle on its
 * own entity every frame.
 */
#include "world/animal.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "visitors/vehicle.h"

namespace gw {

void Animal::onCreate() {
  aus = entity().getComponent<eng::AudioSource>();
  anim = entity().getComponent<eng::Animator>();
  highlight = entity().getComponent<eng::Highlight>();
  bindOperation("Shot", [this] { Shot(); });
  bindRoutine("SpawnWorm", [this] { return SpawnWorm(); });
}

void Animal::Shot() {
  if (shoted) return;
  shoted = true;
  if (highlight) highlight->setEnabled(false);
  if (aus && Clips[0]) aus->playOneShot(Clips[0], 1);
  if (anim) anim->setBool("isDead", true);
  startRoutine(SpawnWorm());
}

eng::Routine Animal::SpawnWorm() {
  co_await eng::WaitSeconds{kWormDelay};
  if (SpawnPoint && !Worm.empty()) {
    eng::Entity* worm = runtime().instantiate(Worm, SpawnPoint->transform().position(), transform().rotation());
    eng::Entity* root = &entity();
    while (root->parent()) root = root->parent();
    auto* carrier = root->getComponent<Vehicle>();
    // An animal that is its own root keeps the worm unparented, even if it has a Vehicle itself.
    if (worm && carrier && root != &entity()) {
      worm->setParent(root, true);
      carrier->CreatedObjects.emplace_back(worm);
    }
  }
  if (aus && Clips[1]) aus->playOneShot(Clips[1], 1);
}

void AnimalAudio::onStart() {
  vehicle = entity().getComponent<Vehicle>();
  if (aus && FirstSounds) aus->playOneShot(FirstSounds, 1);
}

void AnimalAudio::onUpdate() {
  playfoot = vehicle && std::fabs(vehicle->checkvelocity) > kWalkSpeed;
  if (!playfoot) {
    // Standing still clears the timer, so the first step after setting off comes a full
    // footstepDelay later.
    stepTimer = 0;
    return;
  }
  stepTimer += time().deltaTime();
  if (stepTimer < footstepDelay) return;
  stepTimer = 0;
  if (foota && !Steps.empty()) foota->playOneShot(Steps[random().range(0, static_cast<int>(Steps.size()))], 1);
}

}  // namespace gw
