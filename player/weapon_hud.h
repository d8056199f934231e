// The tool display and its helpers: WeaponHud marks the icons of the day's tools, SwithUI selects a
// tool when its icon is tapped or clicked, SetIndexWeapon forwards index, disable and enable from
// the inventory to the tool components flagged on the same tool entity.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/handlers.h"

namespace gw {

class Inventory;

class WeaponHud : public eng::Component {
 public:
  // Icon entities of today's tools in display order, filled by the inventory at its start. Each
  // icon's animation controller has the triggers "Disabled", "Pressed" and "Selected".
  std::vector<eng::Ref<eng::Entity>> AllWeapons;

  void onCreate() override;
  void onStart() override;
  // Disables every icon but AllWeapons[num] and presses that one.
  void ChooseWeapon(int num);
  // Sets "Disabled" on every icon.
  void DisableAllWeapon();
  void ResetAllWeapon() {}
};

class SwithUI : public eng::Component, public eng::PointerClickHandler {
 public:
  int index = 0;  // display index of the icon's tool, set by the inventory
  eng::Ref<Inventory> inv;

  // Selects this icon's tool at once; ignored while time runs slower than normal.
  void SwithWeapon();
  void onPointerClick(const eng::PointerEvent&) override { SwithWeapon(); }
};

// Marks the tool display's icon of its tool entity whenever the entity becomes active, for tool
// entities that carry no tool component of their own (a tool component marks its icon itself).
class HeldToolIcon : public eng::Component {
 public:
  eng::Ref<Inventory> inv;

  void onEnable() override;
};

class SetIndexWeapon : public eng::Component {
 public:
  // Which tool components of this entity receive the calls.
  bool Scaner = false;
  bool Hammer = false;
  bool Xray = false;

  void SetIndex(int index);
  void DisableWeapon();
  void EnableWeapons();

 private:
  template <class F>
  void forFlagged(F&& f);
};

}  // namespace gw
