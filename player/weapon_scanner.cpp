/*
 * Runs a scan as a pair of opposite steps: StartScan switches on the see-through volume, sound,
 * beam and Shooting flags, and StopScan switches them off. On desktop onUpdate calls them on the
 * left button's press and release; on a phone Swith toggles between them. canshoot gates only the
 * start, so a scan can be stopped at any time.
 */
#include "player/weapon_scanner.h"

#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "player/tool_common.h"
#include "visitors/armor.h"

namespace gw {

void WeaponScanner::onCreate() {
  bindOperation("Scan", [this] { Scan(); });
  bindOperation("CheckHit", [this] { CheckHit(); });
  bindOperation("Swith", [this] { Swith(); });
}

void WeaponScanner::onStart() {
  aus = entity().getComponent<eng::AudioSource>();
  canshoot = true;
  if (inv) mobile = inv->mobile;
}

void WeaponScanner::onEnable() {
  if (getmobile) mobile = getmobile->itsMobile;
  if (mobile && MobileButton) MobileButton->setActive(true);
  // Lifts the block that DisableWeapon set, so a tool taken in hand again can scan.
  canshoot = true;
  if (hud) hud->ChooseWeapon(WeaponIndex);
  if (mobile) lightButton(MobileButton, Shooting);
}

void WeaponScanner::onDisable() {
  if (mobile && MobileButton) MobileButton->setActive(false);
}

void WeaponScanner::StartScan() {
  if (!canshoot) return;
  if (ScanCube)
    if (auto* volume = ScanCube->getComponent<eng::SeeThroughVolume>()) volume->setEnabled(true);
  // A repeated start leaves a sound that is already running alone instead of restarting it.
  if (aus && !aus->isPlaying()) aus->play();
  if (LightBeam) LightBeam->setActive(true);
  if (inv) inv->Shooting = true;
  Shooting = true;
  if (mobile) lightButton(MobileButton, true);
}

void WeaponScanner::StopScan() {
  if (LightBeam) LightBeam->setActive(false);
  if (aus) aus->stop();
  if (ScanCube)
    if (auto* volume = ScanCube->getComponent<eng::SeeThroughVolume>()) volume->setEnabled(false);
  if (inv) inv->Shooting = false;
  Shooting = false;
  if (mobile) lightButton(MobileButton, false);
}

void WeaponScanner::Swith() {
  if (Shooting) {
    StopScan();
    lightButton(MobileButton, false);
  } else {
    StartScan();
    lightButton(MobileButton, true);
  }
}

void WeaponScanner::DisableWeapon() {
  StopScan();
  canshoot = false;
  lightButton(MobileButton, false);
}

void WeaponScanner::Scan() {
  if (scanmode) scanmode->cameraDistance = static_cast<float>(ScanDistance);
}

void WeaponScanner::CheckHit() {
  if (eng::Entity* hit = entityInView(runtime(), layers))
    if (auto* plate = hit->getComponent<Armor>()) plate->Apart();
}

void WeaponScanner::aimBeam() {
  eng::Camera* cam = eng::Camera::main(runtime());
  if (!cam || !LightBeam) return;
  // Viewport (0.5, 0.5) is the middle of the screen, so the beam is turned to a point at depth 3
  // on the view's centre line.
  LightBeam->transform().lookAt(cam->viewportToWorldPoint({0.5f, 0.5f, 3}));
}

void WeaponScanner::onUpdate() {
  aimBeam();
  // Leaves after aimBeam, so on a phone the beam still follows the view while the mouse is
  // ignored.
  if (mobile) return;
  eng::Input& in = input();
  if (in.mouseButtonDown(eng::MouseButton::Left) && !(inv && inv->isSwitching)) StartScan();
  // Unlike the press, the release is not held back by a tool switch, so it can end the scan during
  // one.
  if (in.mouseButtonUp(eng::MouseButton::Left)) StopScan();
}

}  // namespace gw
