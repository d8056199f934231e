/*
 * Switches the player's controller, tools and displays on and off for other code, and reacts to
 * physics contacts. The paired Enable and Disable calls of Character end in a few shared helpers,
 * which look up missing components on demand and skip those not found. The slope and contact
 * components work on their own, driven by engine callbacks.
 */
#include "player/character.h"

#include <cmath>

#include "engine/core/entity.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigid_body.h"
#include "player/inventory.h"
#include "player/player_controller.h"

namespace gw {

// Fills only what is unset, so a reference assigned beforehand is kept. The callers repeat it
// because they may run before onStart.
void Character::findOwn() {
  if (!controller) controller = entity().getComponent<PlayerController>();
  if (!inv) inv = entity().getComponent<Inventory>();
}

void Character::onStart() { findOwn(); }

void Character::setController(bool on) {
  findOwn();
  if (controller) controller->setEnabled(on);
}

// With phoneButtons false the phone buttons keep their state; DisableWeaponAndHud and
// EnableWeaponAndHud rely on that.
void Character::setShown(bool on, bool phoneButtons) {
  if (WeaponHud) WeaponHud->setActive(on);
  if (Weapons) Weapons->setActive(on);
  if (phoneButtons && MobileHudWeapon) MobileHudWeapon->setActive(on);
}

void Character::DisableController() { setController(false); }
void Character::EnableController() { setController(true); }

void Character::DisableWeapons() {
  findOwn();
  if (inv) inv->DisableWeapons();
}

void Character::EnableWeapons() {
  findOwn();
  if (inv) inv->EnableWeapons();
}

void Character::DisableHud() { setShown(false, true); }
void Character::EnableHud() { setShown(true, true); }

void Character::DisableWeaponAndHud() {
  DisableWeapons();
  DisableController();
  setShown(false, false);
}

void Character::EnableWeaponAndHud() {
  EnableWeapons();
  EnableController();
  setShown(true, false);
}

void CharacterSlopeHandler::onStart() { characterController = entity().getComponent<eng::CharacterController>(); }

void CharacterSlopeHandler::onControllerHit(const eng::ControllerHit& hit) {
  if (!characterController) return;
  // For a unit normal, y is the cosine of the slope. With the limit at 45 degrees (0.707), a 60
  // degree slope gives 0.5 and gets the zero move; a 30 degree one gives 0.866 and is left alone.
  if (hit.normal.y < std::cos(glm::radians(maxClimbSlope))) characterController->move(eng::Vec3(0));
}

void CheckPlayer::DisableMove() {
  if (!rb) return;
  rb->setUseGravity(false);
  rb->setKinematic(true);
  rb->setConstraints(eng::kFreezeAll);
}

void CheckPlayer::EnableMove() {
  if (!rb) return;
  rb->setUseGravity(true);
  rb->setKinematic(false);
  rb->setConstraints(eng::kFreezePositionY | eng::kFreezePositionZ | eng::kFreezeRotation);
}

void CheckPlayer::onCollisionEnter(const eng::Collision& c) {
  if (c.other && c.other->compareTag("Player")) DisableMove();
}

void CheckPlayer::onCollisionExit(const eng::Collision& c) {
  // The tag is tested here as well, so the end of a contact with some other body does not free
  // this one while the player still touches it.
  if (c.other && c.other->compareTag("Player")) EnableMove();
}

}  // namespace gw
