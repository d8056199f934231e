// WeaponScanner: a held scanner that throws a light beam and, while it runs, opens see-through
// surfaces around its scan volume. Desktop: it runs while the left button is held; phone: its
// button toggles it.
#pragma once

#include <cstdint>

#include "engine/audio/source.h"
#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/render/effects/see_through.h"
#include "player/inventory.h"
#include "player/tool_links.h"
#include "player/weapon_hud.h"
#include "player/weapon_tool.h"

namespace gw {

class WeaponScanner : public eng::Component, public WeaponTool {
 public:
  eng::Ref<WeaponHud> hud;
  eng::Ref<Inventory> inv;
  bool Shooting = false;  // scanning now
  bool canshoot = false;
  eng::Ref<eng::Entity> ScanCube;            // carries the see-through volume
  eng::Ref<eng::SeeThroughVolume> scanmode;  // receives the scan distance
  int ScanDistance = 6;                      // metres
  eng::Ref<eng::Entity> LightBeam;
  eng::Ref<eng::AudioSource> aus;  // the running sound, from the tool's own entity
  bool mobile = false;
  eng::Ref<eng::Entity> MobileButton;  // with a ButtonMobileLink
  eng::Ref<MobileLink> getmobile;
  uint32_t layers = ~0u;  // mask of CheckHit's ray

  void StartScan();
  void StopScan();
  // The phone button: toggles the scan.
  void Swith();
  Kind toolKind() const override { return Kind::Scaner; }
  void DisableWeapon() override;
  void EnableWeapon() override { canshoot = true; }
  // Gives the see-through volume the camera distance ScanDistance.
  void Scan();
  // Knocks off an armour plate met by the view within reach.
  void CheckHit();

  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  void aimBeam();
};

}  // namespace gw
