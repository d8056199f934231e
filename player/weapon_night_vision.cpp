/*
 * Moves the goggles between hands and eyes frame by frame and swaps the scene's lights, cameras
 * and crabs at the ends of that path. In onUpdate a true result from stepGoggles turns the vision
 * on, and one from holdGoggles turns it off.
 */
#include "player/weapon_night_vision.h"

#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "player/tool_common.h"
#include "visitors/vehicle_riders.h"

namespace gw {

void WeaponNightVision::onEnable() {
  followDisplay(inv.get(), *this, entity());
  if (hud) hud->ChooseWeapon(WeaponIndex);
}

void WeaponNightVision::VisionEnable() {
  // Makes the swap run once per raising, even if stepGoggles reports arrival in several frames.
  if (visionactive) return;
  visionactive = true;
  if (Binocular) Binocular->setActive(false);
  if (vision) vision->setOn(true);
  if (SecondCamera) SecondCamera->setActive(false);
  if (inv) inv->Shooting = true;
  if (MainLight) MainLight->setActive(false);
  if (TempLight) TempLight->setActive(true);
  for (HeadCrab* crab : runtime().findComponents<HeadCrab>()) crab->EnableVisible();
}

void WeaponNightVision::VisionDisable() {
  if (vision) vision->setOn(false);
  if (Binocular) Binocular->setActive(true);
  if (SecondCamera) SecondCamera->setActive(true);
  if (inv) inv->Shooting = false;
  if (MainLight) MainLight->setActive(true);
  if (TempLight) TempLight->setActive(false);
  for (HeadCrab* crab : runtime().findComponents<HeadCrab>()) crab->DisableVisible();
}

void WeaponNightVision::onUpdate() {
  if (stepGoggles(Binocular.get(), tohead, {HeadPosition, HeadRotation, HandPosition}, kGogglesSpeed,
                  time().deltaTime()))
    VisionEnable();
  if (holdGoggles(input(), !(inv && inv->isSwitching), tohead, inv.get())) {
    // VisionDisable leaves this flag alone; if it stayed set, the next VisionEnable would return
    // at once.
    visionactive = false;
    VisionDisable();
  }
}

}  // namespace gw
