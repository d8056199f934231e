/*
 * Turns a click or button press into one timed swing. The input handlers check the flags,
 * beginSwing takes the lock, and the tool's ShootCor plays the animation, waits, calls CheckHit,
 * waits again and releases the lock. The lock is canshoot and Shooting here plus Shooting in the
 * inventory. Disabling a tool stops its routine before the release, so each onEnable has to see
 * that the lock is open.
 */
#include "player/contact_tools.h"

#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "player/hammer_stuff.h"
#include "player/tool_common.h"
#include "visitors/armor.h"
#include "visitors/crash_crate.h"
#include "visitors/mutant.h"

namespace gw {

void ContactTool::onCreate() {
  // CheckHit and CanShoot are virtual, so these bindings made in the base reach the version of the
  // actual tool.
  bindOperation("Shoot", [this] { Shoot(); });
  bindOperation("CheckHit", [this] { CheckHit(); });
  bindOperation("Hits", [this] { Hits(); });
  bindOperation("Whoosh", [this] { Whoosh(); });
  bindOperation("CanShoot", [this] { CanShoot(); });
}

void ContactTool::Hits() { playRandom(aus.get(), hits, random()); }
void ContactTool::Whoosh() { playRandom(aus.get(), whoosh, random()); }

void ContactTool::CanShoot() {
  canshoot = true;
  Shooting = false;
  if (inv) inv->Shooting = false;
}

void ContactTool::beginSwing() {
  canshoot = false;
  Shooting = true;
  if (inv) inv->Shooting = true;
}

void ContactTool::onUpdate() {
  if (!input().mouseButtonDown(eng::MouseButton::Left)) return;
  if (!canshoot || Shooting || switchPending() || !mayStart()) return;
  // The lock is taken before the routine starts, so a second click during the swing fails the test
  // above.
  beginSwing();
  startRoutine(ShootCor());
}

// An interrupted swing (the tools hidden half way) leaves its flags set; activation clears them, as
// the hammer's activation does, so the inventory is never left blocked.
void WeaponCrowbar::onEnable() {
  followDisplay(inv.get(), *this, entity());
  if (hud) hud->ChooseWeapon(WeaponIndex);
  if (Shooting) CanShoot();
}

eng::Routine WeaponCrowbar::ShootCor() {
  // Repeated here because Shoot starts the routine without going through beginSwing.
  canshoot = false;
  if (anim) anim->play(kSwingState);
  co_await eng::WaitSeconds{0.45f};
  // The hit is tested 0.45 seconds into the swing, and the next one may start at 0.75.
  CheckHit();
  co_await eng::WaitSeconds{0.3f};
  CanShoot();
}

void WeaponCrowbar::CheckHit() {
  eng::Entity* hit = entityInView(runtime(), layers);
  if (!hit) return;
  if (auto* plate = hit->getComponent<Armor>()) {
    plate->Apart();
    Hits();
  }
}

void WeaponHammer::onCreate() {
  // The base call comes first to keep the common bindings; only the phone button is added.
  ContactTool::onCreate();
  bindOperation("ButtonHit", [this] { ButtonHit(); });
}

void WeaponHammer::onStart() {
  canshoot = true;
  if (inv) mobile = inv->mobile;
}

void WeaponHammer::onEnable() {
  // The platform is read again before MobileButton is touched below, since it decides whether that
  // button appears.
  if (getmobile) mobile = getmobile->itsMobile;
  if (hud) hud->ChooseWeapon(WeaponIndex);
  // Runs whether or not a swing was cut short, and through the override also lights the phone
  // button.
  CanShoot();
  if (mobile && MobileButton) MobileButton->setActive(true);
}

void WeaponHammer::onDisable() {
  stopAllRoutines();
  if (mobile && MobileButton) MobileButton->setActive(false);
}

void WeaponHammer::CanShoot() {
  ContactTool::CanShoot();
  lightButton(MobileButton, true);
}

void WeaponHammer::DisableWeapon() {
  canshoot = false;
  Shooting = false;
  if (inv) inv->Shooting = false;
  if (anim) anim->reset();
  // Stopping the routine is essential: a swing under way would otherwise still test its hit and
  // then call CanShoot, making the disabled hammer usable again.
  stopAllRoutines();
}

void WeaponHammer::ButtonHit() {
  // Touch play swings through here, because mayStart refuses the mouse when mobile is set.
  if (!canshoot || Shooting || switchPending()) return;
  startRoutine(ShootCor());
  beginSwing();
  lightButton(MobileButton, false);
}

eng::Routine WeaponHammer::ShootCor() {
  canshoot = false;
  if (anim) anim->play(kSwingState);
  Whoosh();
  // The hammer strikes early, at 0.15 seconds, but recovers longer, so its whole swing also takes
  // 0.75.
  co_await eng::WaitSeconds{0.15f};
  CheckHit();
  co_await eng::WaitSeconds{0.6f};
  CanShoot();
}

void WeaponHammer::CheckHit() {
  eng::Entity* hit = entityInView(runtime(), layers);
  if (!hit) return;
  // The three tests do not exclude one another: an entity with several of these components gets
  // each reaction, with a hit sound for each.
  if (auto* crate = hit->getComponent<CrashCrate>()) {
    crate->Explode();
    Hits();
  }
  if (auto* plate = hit->getComponent<Armor>()) {
    plate->Apart();
    Hits();
  }
  if (auto* stuff = hit->getComponent<HammerStuff>()) {
    stuff->InteractHammer(entity());
    Hits();
  }
}

void WeaponMed::onEnable() {
  followDisplay(inv.get(), *this, entity());
  if (hud) hud->ChooseWeapon(WeaponIndex);
  if (Shooting) CanShoot();
}

eng::Routine WeaponMed::ShootCor() {
  canshoot = false;
  if (anim) anim->play(kSwingState);
  co_await eng::WaitSeconds{0.33f};
  CheckHit();
  co_await eng::WaitSeconds{0.7f};
  // Releases the same three flags as CanShoot, 1.03 seconds after the start (0.33 + 0.7).
  canshoot = true;
  Shooting = false;
  if (inv) inv->Shooting = false;
}

void WeaponMed::miss() {
  if (aus && !Clips.empty()) aus->playOneShot(Clips[0], 1);
}

void WeaponMed::CheckHit() {
  eng::Entity* hit = entityInView(runtime(), layers);
  if (!hit) return miss();
  // Exactly one outcome per use: an animal is looked for first, then a mutant, and anything else
  // counts as a miss, as does hitting nothing.
  if (auto* animal = hit->getComponent<AnimalLink>()) return animal->Shot();
  if (auto* mutant = hit->getComponent<Mutant>()) return mutant->Hit();
  miss();
}

}  // namespace gw
