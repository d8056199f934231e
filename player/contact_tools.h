// The contact tools: crowbar, hammer and medical tool. Each use is a swing: the "HammerHit1"
// animation, a pause, one hit test along the view within arm's reach, and a recovery pause before
// the next use. Tool switching is refused for the whole swing (inv.Shooting stays set to its end).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "player/inventory.h"
#include "player/tool_links.h"
#include "player/weapon_hud.h"
#include "player/weapon_tool.h"

namespace gw {

class ContactTool : public eng::Component, public WeaponTool {
 public:
  static constexpr const char* kSwingState = "HammerHit1";

  eng::Ref<WeaponHud> hud;
  eng::Ref<Inventory> inv;
  bool Shooting = false;  // a swing is under way
  bool canshoot = false;  // a new swing may start
  eng::Ref<eng::Animator> anim;
  std::vector<eng::ClipHandle> whoosh, hits;
  eng::Ref<eng::AudioSource> aus;
  uint32_t layers = ~0u;  // mask of the hit ray

  // Starts the swing without the input checks, for scene events.
  void Shoot() { startRoutine(ShootCor()); }
  virtual void CheckHit() = 0;
  void Hits();
  void Whoosh();
  virtual void CanShoot();

  void onCreate() override;
  void onUpdate() override;

 protected:
  virtual eng::Routine ShootCor() = 0;
  // Extra conditions for a swing from the mouse, besides the common ones.
  virtual bool mayStart() const { return true; }
  // Clears canshoot and sets Shooting and inv.Shooting.
  void beginSwing();
  bool switchPending() const { return inv && inv->isSwitching; }
};

class WeaponCrowbar : public ContactTool {
 public:
  Kind toolKind() const override { return Kind::Crowbar; }
  void CheckHit() override;
  void onStart() override { canshoot = true; }
  void onEnable() override;
  void onDisable() override { stopAllRoutines(); }

 protected:
  eng::Routine ShootCor() override;
};

class WeaponHammer : public ContactTool {
 public:
  bool mobile = false;
  eng::Ref<eng::Entity> MobileButton;
  eng::Ref<MobileLink> getmobile;

  Kind toolKind() const override { return Kind::Hammer; }
  void CheckHit() override;
  void CanShoot() override;
  void DisableWeapon() override;
  void EnableWeapon() override { CanShoot(); }
  // The phone button.
  void ButtonHit();

  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;

 protected:
  eng::Routine ShootCor() override;
  bool mayStart() const override { return !mobile && !(inv && inv->blocker); }
};

class WeaponMed : public ContactTool {
 public:
  Kind toolKind() const override { return Kind::Med; }
  std::vector<eng::ClipHandle> Clips;  // [0]: a use that finds no animal or mutant

  void CheckHit() override;
  void onEnable() override;
  void onDisable() override { stopAllRoutines(); }

 protected:
  eng::Routine ShootCor() override;

 private:
  void miss();
};

}  // namespace gw
