/*
 * Switches the main view to X-ray once the goggles reach the eyes, and back again. Input only sets
 * the direction, through holdGoggles on desktop or Swith on a phone; onUpdate then moves the
 * goggles and calls VisionEnable when stepGoggles reports true. XrayDis, ResetXray and
 * DisableWeapon end the view through VisionDisable, which puts back cameras, light, survivors and
 * culling mask.
 */
#include "player/weapon_xray.h"

#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "player/tool_common.h"
#include "visitors/human.h"

namespace gw {

void WeaponXray::onCreate() {
  bindOperation("Swith", [this] { Swith(); });
}

void WeaponXray::onStart() {
  canshoot = true;
  if (inv) mobile = inv->mobile;
}

void WeaponXray::onEnable() {
  if (getmobile) mobile = getmobile->itsMobile;
  if (mobile && MobileButton) MobileButton->setActive(true);
  if (hud) hud->ChooseWeapon(WeaponIndex);
  // VisionDisable writes this mask back to the camera, so it has to be read while the normal view
  // is on.
  if (eng::Camera* cam = eng::Camera::main(runtime())) oldmask = cam->cullingMask;
  canshoot = true;
  if (mobile) lightButton(MobileButton, Shooting);
}

void WeaponXray::onDisable() {
  if (mobile && MobileButton) MobileButton->setActive(false);
}

void WeaponXray::VisionEnable() {
  if (!canshoot || visionactive) return;
  visionactive = true;
  if (Binocular) Binocular->setActive(false);
  if (SecondCamera) SecondCamera->setActive(false);
  if (inv) inv->Shooting = true;
  if (XrayLight) XrayLight->setActive(true);
  if (XrayCam) XrayCam->setActive(true);
  for (Human* h : runtime().findComponents<Human>()) h->Xenable();
  if (eng::Camera* cam = eng::Camera::main(runtime())) cam->cullingMask = XrayMask;
  Shooting = true;
}

// Leaves tohead and visionactive to its callers, which clear visionactive first; otherwise the
// next VisionEnable would do nothing.
void WeaponXray::VisionDisable() {
  if (Binocular) Binocular->setActive(true);
  if (SecondCamera) SecondCamera->setActive(true);
  if (inv) inv->Shooting = false;
  if (XrayLight) XrayLight->setActive(false);
  if (XrayCam) XrayCam->setActive(false);
  for (Human* h : runtime().findComponents<Human>()) h->Xdisable();
  if (eng::Camera* cam = eng::Camera::main(runtime())) cam->cullingMask = oldmask;
  Shooting = false;
}

void WeaponXray::XrayEn() {
  // Only starts the raising. This component's own Shooting stays false until VisionEnable runs.
  tohead = true;
  if (inv) inv->Shooting = true;
  lightButton(MobileButton, true);
}

void WeaponXray::XrayDis() {
  tohead = false;
  visionactive = false;
  VisionDisable();
  lightButton(MobileButton, false);
}

void WeaponXray::Swith() {
  if (Shooting)
    XrayDis();
  else
    XrayEn();
}

void WeaponXray::ResetXray() {
  tohead = false;
  visionactive = false;
  VisionDisable();
  lightButton(MobileButton, false);
}

void WeaponXray::DisableWeapon() {
  canshoot = false;
  tohead = false;
  visionactive = false;
  VisionDisable();
  // One step toward the hands: in a frame of 0.02 s, 10 m/s allows 0.2 m. With tohead false, later
  // updates lower the goggles further.
  if (Binocular) moveGoggles(*Binocular, HandPosition, kDisableSpeed, time().deltaTime());
  lightButton(MobileButton, false);
}

void WeaponXray::onUpdate() {
  // A tool that is disabled counts as lowering, even if tohead is still set.
  if (stepGoggles(Binocular.get(), tohead && canshoot, {HeadPosition, HeadRotation, HandPosition}, kGogglesSpeed,
                  time().deltaTime()))
    VisionEnable();
  if (mobile) return;
  if (holdGoggles(input(), !(inv && inv->isSwitching) && !(inv && inv->blocker), tohead, inv.get())) {
    visionactive = false;
    VisionDisable();
  }
}

}  // namespace gw
