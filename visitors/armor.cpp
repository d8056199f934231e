/*
 * Turns a fixed plate into a loose physics body; onStart finds the body and outline, and Apart
 * skips whichever is absent.
 */
#include "visitors/armor.h"

#include "checkpoint/crane.h"
#include "engine/core/entity.h"

namespace gw {

void Armor::onStart() {
  rb = entity().getComponent<eng::RigidBody>();
  effect = entity().getComponent<eng::Highlight>();
}

void Armor::Apart() {
  if (rb) {
    // A kinematic body ignores forces, so this must precede the impulse.
    rb->setKinematic(false);
    rb->setUseGravity(true);
  }
  entity().setLayer(kJudgedLayer);
  entity().destroy(kLifeAfterApart);
  if (effect) effect->setEnabled(false);
  const eng::Vec3 direction = entity().getComponent<Door>() ? eng::kForward : -eng::kUp;
  if (rb) rb->addForce(direction * kImpulse, eng::ForceMode::Impulse);
}

}  // namespace gw
