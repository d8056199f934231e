/*
 * Turns a whole crate into fragments and loose contents in one call. InfectedCrate and Froged only
 * store what Explode reads later, so they have to run before it. Explode swaps the models, pushes
 * the fragments and picks what comes out; spill then creates the items and hands each one to
 * adopt, which attaches it to the vehicle and lists it there.
 */
#include "visitors/crash_crate.h"

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "visitors/draw.h"
#include "visitors/vehicle.h"

namespace gw {

void CrashCrate::onCreate() {
  bindOperation("InfectedCrate", [this] { InfectedCrate(); });
  bindOperation("Froged", [this] { Froged(); });
  bindOperation("Explode", [this] { Explode(); });
}

// The upper bound of range is exclusive, so the + 1 is what lets 3 be drawn.
void CrashCrate::InfectedCrate() { InfectedNum = random().range(1, kMaxInfected + 1); }

void CrashCrate::Froged() { frog = true; }

void CrashCrate::Explode() {
  if (wholeCrate) wholeCrate->setEnabled(false);
  if (boxCollider) boxCollider->setEnabled(false);
  if (fracturedCrate) fracturedCrate->setActive(true);
  if (crashAudioClip) crashAudioClip->play();
  const eng::Vec3 centre = Center ? Center->transform().position() : transform().position();
  for (const auto& part : Parts)
    if (part)
      if (auto* body = part->getComponent<eng::RigidBody>()) body->addExplosionForce(kBlastForce, centre, kBlastRadius);
  if (SpecialCrate) {
    const eng::Quat rotation = specialrotation ? SpecialRotation : eng::Quat(1, 0, 0, 0);
    spill(Stuffs, StuffNum, BottomPoint.get(), rotation);
  } else {
    // Infected items take the place of ordinary ones, so the total stays the same: with StuffNum 4
    // and InfectedNum 3, one ordinary and three infected items come out.
    StuffNum -= InfectedNum;
    spill(Stuffs, StuffNum, Center.get(), eng::Quat(1, 0, 0, 0));
    spill(Infected, InfectedNum, Center.get(), eng::Quat(1, 0, 0, 0));
    if (frog) {
      if (aus && FrogClip) aus->playOneShot(FrogClip, 1);
      for (int i = 0; i < kFrogCount; ++i)
        if (eng::Entity* f = runtime().instantiate(Frog, transform().position(), eng::Quat(1, 0, 0, 0))) adopt(*f);
    }
  }
  entity().destroy(kLifeAfterSmash);
}

void CrashCrate::spill(const std::vector<std::string>& templates, int count, eng::Entity* at,
                       const eng::Quat& rotation) {
  const eng::Vec3 pos = at ? at->transform().position() : transform().position();
  for (int i = 0; i < count; ++i) {
    const std::string* name = pickRandom(templates, random());
    if (!name) return;
    if (eng::Entity* item = runtime().instantiate(*name, pos, rotation)) adopt(*item);
  }
}

// Released contents ride with the vehicle and leave with it.
void CrashCrate::adopt(eng::Entity& created) {
  auto* vehicle = entity().getComponentInParent<Vehicle>();
  // Without a vehicle above the crate, the topmost entity of its hierarchy becomes the parent; for
  // a crate with no parent that is the crate itself.
  eng::Entity* root = &entity();
  while (root->parent()) root = root->parent();
  created.setParent(vehicle ? &vehicle->entity() : root, true);
  if (vehicle) vehicle->CreatedObjects.emplace_back(&created);
}

}  // namespace gw
