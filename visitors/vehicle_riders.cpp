/*
 * Runs the behaviour of a vehicle's riders: the driver lets go in panic, the crab fades in or
 * vanishes, and the zombie swaps its torso mesh once at start. The trailer works at creation
 * instead, merging its lists into those of the vehicle above it.
 */
#include "visitors/vehicle_riders.h"

#include <algorithm>

#include "engine/anim/ik.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "visitors/draw.h"
#include "visitors/vehicle.h"

namespace gw {

void Driver::onStart() { anim = entity().getComponent<eng::Animator>(); }

void Driver::toDestroy() {
  if (anim) anim->setTrigger("Destroy");
  // With the constraint weights at zero the arms follow the animation; otherwise the grips would
  // go on holding the hands during the panic pose.
  for (const auto& hand : {Hand1, Hand2})
    if (hand)
      if (auto* ik = hand->getComponent<eng::TwoBoneIKConstraint>()) ik->weight = 0;
}

void HeadCrab::onCreate() {
  bindOperation("EnableVisible", [this] { EnableVisible(); });
  bindOperation("DisableVisible", [this] { DisableVisible(); });
}

void HeadCrab::onStart() { effect = entity().getComponent<eng::Highlight>(); }

void HeadCrab::EnableVisible() {
  // A fade still running is stopped first, or two routines would write the opacity in turn.
  stopRoutine(fading_);
  fading_ = startRoutine(fadeIn());
}

void HeadCrab::DisableVisible() {
  stopRoutine(fading_);
  fading_ = 0;
  if (effect) effect->setSeeThrough(0);
}

eng::Routine HeadCrab::fadeIn() {
  // With frames of 0.25 s and a one-second fade, the loop sets 0, 0.25, 0.5 and 0.75; the line
  // after it supplies the final 1.
  for (float t = 0; t < kFadeTime; t += time().deltaTime()) {
    if (effect) effect->setSeeThrough(t / kFadeTime);
    co_await eng::NextFrame{};
  }
  if (effect) effect->setSeeThrough(1);
}

void ZombieInCar::onStart() {
  if (!skinned) return;
  if (const eng::MeshPtr* skin = pickRandom(Skins, random())) skinned->mesh = *skin;
}

void Trailer::onCreate() {
  auto* vehicle = entity().getComponentInParent<Vehicle>();
  if (!vehicle) return;
  // The vehicle hid its own places when it was created; the trailer's are hidden here, likewise.
  for (const auto* list : {&Greens, &HeadCrabs})
    for (const auto& e : *list)
      if (e) e->setActive(false);
  // The entries are appended, so the indices of the vehicle's own entries stay valid.
  vehicle->Wheels.insert(vehicle->Wheels.end(), Wheels.begin(), Wheels.end());
  vehicle->Greens.insert(vehicle->Greens.end(), Greens.begin(), Greens.end());
  vehicle->HeadCrabs.insert(vehicle->HeadCrabs.end(), HeadCrabs.begin(), HeadCrabs.end());
}

}  // namespace gw
