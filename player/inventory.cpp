/*
 * Turns the table of known tools into today's display list and moves the selection through it.
 * onStart filters weaponlist and appends the matches, which gives weapons, the icons and setindex
 * one shared order; later indexes refer to that order, not to weaponlist. Wheel and key input
 * become a relative step for SwitchWeapon, whose routine waits and then calls SelectWeapon.
 * isSwitching, Shooting and weapondisable each stop onUpdate from starting a switch.
 */
#include "player/inventory.h"

#include <algorithm>
#include <string>

#include "checkpoint/manager.h"
#include "engine/core/entity.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "player/weapon_hud.h"

namespace gw {

namespace {

constexpr const char* kIconLabelPath = "Content/HUD_WeaponWheelItem_Consumable/Consumable/Label";

void callSetIndex(const eng::Ref<eng::Entity>& tool, void (SetIndexWeapon::*op)()) {
  if (!tool) return;
  if (auto* s = tool->getComponent<SetIndexWeapon>()) (s->*op)();
}

}  // namespace

void Inventory::onCreate() {
  // The name must match the one onStart passes to invoke, which finds the function through this
  // binding.
  bindOperation("Hud", [this] { Hud(); });
}

int Inventory::dayNumber() const {
  if (uimanager)
    if (const auto* m = uimanager->entity().getComponent<Manager>()) return m->DayNum;
  return manager ? manager->DayNum : 1;
}

void Inventory::onStart() {
  const int day = dayNumber();
  const ManagerGameType kind = manager ? manager->gameType : ManagerGameType::Human;
  // This pass only sets Available, so an entry that arrives with it already true is shown whatever
  // its day or kind.
  for (WeaponList& w : weaponlist)
    if (day >= w.level && w.type == kind && w.unlocked) w.Available = true;
  for (WeaponList& w : weaponlist)
    if (w.Available) addToDisplay(w);
  if (weapons.empty()) return;
  SelectWeapon(currentWeaponIndex);
  if (hud) hud->ChooseWeapon(currentWeaponIndex);
  invoke("Hud", kHudDelay);
}

void Inventory::addToDisplay(WeaponList& w) {
  weapons.push_back(w.Weapon);
  if (w.Weapon)
    if (auto* s = w.Weapon->getComponent<SetIndexWeapon>()) s->SetIndex(setindex);
  if (hud) hud->AllWeapons.push_back(w.CanvasIcon);
  if (w.CanvasIcon) {
    w.CanvasIcon->setSiblingIndex(setindex);
    w.CanvasIcon->setActive(true);
    if (auto* swith = w.CanvasIcon->getComponent<SwithUI>()) swith->index = setindex;
  }
  // Raised after the index is handed out and before the label is written, so the first tool has
  // index 0 and label 1, matching its number key.
  ++setindex;
  if (!w.CanvasIcon) return;
  eng::Entity* labelEntity = w.CanvasIcon->find(kIconLabelPath);
  eng::Label* label = labelEntity ? labelEntity->getComponent<eng::Label>() : nullptr;
  if (label)
    label->setText(std::to_string(setindex));
  else
    eng::logWarning("tool icon \"", w.CanvasIcon->name(), "\" has no label at ", kIconLabelPath);
}

void Inventory::onUpdate() {
  if (weapondisable || isSwitching || Shooting) return;
  if (uimanager && uimanager->TabOpened) return;
  if (weapons.empty()) return;
  const eng::Input& in = input();
  const float wheel = in.axis("Mouse ScrollWheel");
  if (wheel != 0 && time().time() >= nextSwitchTime) {
    SwitchWeapon(wheel > 0 ? 1 : -1);
    return;
  }
  const int keys = std::min(static_cast<int>(weapons.size()), kMaxKeyTools);
  for (int i = 1; i <= keys; ++i) {
    if (in.keyDown(static_cast<eng::Key>(static_cast<int>(eng::Key::Num1) + i - 1))) {
      // SwitchWeapon takes a step, not an index: key 3 with tool 0 held gives 2 and lands on index
      // 2. The held tool's own key gives 0 and selects it again after the delay.
      SwitchWeapon(i - 1 - currentWeaponIndex);
      break;
    }
  }
}

void Inventory::SelectWeapon(int index) {
  // The others go first, so the new tool's activation sees them put away.
  for (size_t i = 0; i < weapons.size(); ++i)
    if (weapons[i] && static_cast<int>(i) != index) weapons[i]->setActive(false);
  // An index out of range puts every tool away and is still stored, after which heldWeapon returns
  // null.
  if (index >= 0 && index < static_cast<int>(weapons.size()) && weapons[static_cast<size_t>(index)])
    weapons[static_cast<size_t>(index)]->setActive(true);
  currentWeaponIndex = index;
  if (!weapons.empty() && aus && !Clips.empty()) aus->playOneShot(Clips[0]);
}

void Inventory::SwitchWeapon(int direction) {
  if (weapons.empty()) return;
  int target = currentWeaponIndex + direction;
  // A step past either end lands on the opposite end, whatever its size: with 4 tools, 3 + 1 gives
  // 0 and 0 - 1 gives 3.
  if (target >= static_cast<int>(weapons.size())) target = 0;
  if (target < 0) target = static_cast<int>(weapons.size()) - 1;
  startRoutine(SwitchDelayRoutine(target));
}

eng::Routine Inventory::SwitchDelayRoutine(int newIndex) {
  isSwitching = true;
  nextSwitchTime = static_cast<float>(time().time()) + switchDelay;
  co_await eng::WaitSeconds{switchDelay};
  SelectWeapon(newIndex);
  isSwitching = false;
}

void Inventory::DisableWeapons() {
  if (weapons.empty()) return;
  // weapondisable shuts out wheel and keys, while currentWeaponIndex is kept so that EnableWeapons
  // can reach the same tool.
  weapondisable = true;
  if (currentWeaponIndex >= 0 && currentWeaponIndex < static_cast<int>(weapons.size()))
    callSetIndex(weapons[static_cast<size_t>(currentWeaponIndex)], &SetIndexWeapon::DisableWeapon);
}

void Inventory::EnableWeapons() {
  if (weapons.empty()) return;
  weapondisable = false;
  if (currentWeaponIndex >= 0 && currentWeaponIndex < static_cast<int>(weapons.size()))
    callSetIndex(weapons[static_cast<size_t>(currentWeaponIndex)], &SetIndexWeapon::EnableWeapons);
}

void Inventory::Hud() {
  if (hud) hud->ChooseWeapon(currentWeaponIndex);
}

eng::Entity* Inventory::toolEntity(std::string_view id) const {
  const WeaponList* w = entry(id);
  return w ? w->Weapon.get() : nullptr;
}

const Inventory::WeaponList* Inventory::entry(std::string_view id) const {
  // The first match wins when ids repeat. The returned pointer refers into weaponlist and dangles
  // if that vector reallocates.
  for (const WeaponList& w : weaponlist)
    if (w.id == id) return &w;
  return nullptr;
}

int Inventory::displayIndex(const eng::Entity& tool) const {
  for (size_t i = 0; i < weapons.size(); ++i)
    if (weapons[i].get() == &tool) return static_cast<int>(i);
  return -1;
}

eng::Entity* Inventory::heldWeapon() const {
  if (currentWeaponIndex < 0 || currentWeaponIndex >= static_cast<int>(weapons.size())) return nullptr;
  return weapons[static_cast<size_t>(currentWeaponIndex)].get();
}

}  // namespace gw
