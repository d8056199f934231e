/*
 * Links the tool icons, the inventory and the tool components. A click on an icon makes the
 * inventory put the tools away and select the icon's index; ChooseWeapon then fires animator
 * triggers so that one icon is pressed and the others disabled. SetIndexWeapon passes the
 * inventory's calls on to the tool components its flags pick.
 */
#include "player/weapon_hud.h"

#include "engine/anim/animator.h"
#include "engine/core/entity.h"
#include "engine/core/time.h"
#include "player/inventory.h"
#include "player/weapon_tool.h"

namespace gw {

namespace {

eng::Animator* animatorOf(const eng::Ref<eng::Entity>& icon) {
  return icon ? icon->getComponent<eng::Animator>() : nullptr;
}

}  // namespace

void WeaponHud::onCreate() { DisableAllWeapon(); }

void WeaponHud::onStart() {
  // In onCreate the list may still be empty, as the inventory fills it at its own start; this pass
  // catches icons added since.
  if (!AllWeapons.empty()) DisableAllWeapon();
}

void WeaponHud::ChooseWeapon(int num) {
  for (size_t i = 0; i < AllWeapons.size(); ++i) {
    if (static_cast<int>(i) == num) continue;
    if (eng::Animator* a = animatorOf(AllWeapons[i])) {
      // Clears triggers left over from earlier calls, so a waiting "Pressed" cannot fire after
      // "Disabled".
      a->resetTrigger("Disabled");
      a->resetTrigger("Pressed");
      a->resetTrigger("Selected");
      a->setTrigger("Disabled");
    }
  }
  // An index outside the list, such as -1, presses nothing, yet the loop above has disabled all
  // icons.
  if (num >= 0 && num < static_cast<int>(AllWeapons.size()))
    if (eng::Animator* a = animatorOf(AllWeapons[static_cast<size_t>(num)])) a->setTrigger("Pressed");
}

void WeaponHud::DisableAllWeapon() {
  for (const auto& icon : AllWeapons)
    if (eng::Animator* a = animatorOf(icon)) a->setTrigger("Disabled");
}

void SwithUI::SwithWeapon() {
  if (!inv || time().timeScale() < 1) return;
  if (index == inv->currentWeaponIndex) return;
  inv->DisableWeapons();
  inv->SelectWeapon(index);
}

void HeldToolIcon::onEnable() {
  if (!inv || !inv->hud || entity().getComponent<WeaponTool>()) return;
  const int index = inv->displayIndex(entity());
  if (index >= 0) inv->hud->ChooseWeapon(index);
}

// Crowbar, medical and night-vision components match none of the flags and are passed over.
template <class F>
void SetIndexWeapon::forFlagged(F&& f) {
  for (WeaponTool* tool : entity().getComponents<WeaponTool>()) {
    const WeaponTool::Kind k = tool->toolKind();
    if ((Scaner && k == WeaponTool::Kind::Scaner) || (Hammer && k == WeaponTool::Kind::Hammer) ||
        (Xray && k == WeaponTool::Kind::Xray))
      f(*tool);
  }
}

void SetIndexWeapon::SetIndex(int index) {
  forFlagged([index](WeaponTool& t) { t.WeaponIndex = index; });
}

void SetIndexWeapon::DisableWeapon() {
  forFlagged([](WeaponTool& t) { t.DisableWeapon(); });
}

void SetIndexWeapon::EnableWeapons() {
  forFlagged([](WeaponTool& t) { t.EnableWeapon(); });
}

}  // namespace gw
