// WeaponXray: goggles that, raised to the eyes, switch the view to the X-ray camera and light and
// make every survivor show its skeleton and organs. Desktop: the view lasts while the left button is
// held; phone: its button toggles it. Either way the view starts only once the goggles reach the eyes.
#pragma once

#include <cstdint>

#include "checkpoint/shift_links.h"
#include "engine/core/entity.h"
#include "engine/core/math.h"
#include "player/inventory.h"
#include "player/tool_links.h"
#include "player/weapon_hud.h"
#include "player/weapon_tool.h"

namespace gw {

class WeaponXray : public WeaponXrayLink, public WeaponTool {
 public:
  static constexpr float kGogglesSpeed = 15;  // metres per second toward the eyes or the hands
  static constexpr float kDisableSpeed = 10;  // metres per second of DisableWeapon's single step

  eng::Ref<WeaponHud> hud;
  eng::Ref<Inventory> inv;
  bool canshoot = false;
  bool mobile = false;
  eng::Ref<eng::Entity> MobileButton;
  eng::Ref<MobileLink> getmobile;
  bool Shooting = false;  // the X-ray view is on
  eng::Ref<eng::Entity> Binocular;
  bool tohead = false;  // the goggles are being raised (or held up)
  eng::Vec3 HeadPosition{0};
  eng::Quat HeadRotation{1, 0, 0, 0};  // at the eyes, relative to the tool (which follows the view)
  eng::Vec3 HandPosition{0};
  eng::Ref<eng::Entity> SecondCamera;  // draws the hands and tools
  eng::Ref<eng::Entity> XrayCam;
  eng::Ref<eng::Entity> XrayLight;
  uint32_t XrayMask = ~0u;  // main camera's culling mask while the view is on
  uint32_t oldmask = ~0u;

  void VisionEnable();
  void VisionDisable();
  void XrayEn();
  void XrayDis();
  // The phone button.
  void Swith();
  void ResetXray() override;
  Kind toolKind() const override { return Kind::Xray; }
  void DisableWeapon() override;
  void EnableWeapon() override { canshoot = true; }

  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;
};

}  // namespace gw
