// The tool inventory: decides at the start of the "Game" scene which tools exist today (day kind,
// first day, unlock flag), builds the tool display from them and switches the held tool on the
// mouse wheel, the number keys 1 to 9 (after a short delay) or a tap on a tool's icon (at once).
//
// Tool components (WeaponTool) live on the tool entities of weaponlist; they read and write
// Shooting while they act, which blocks switching, and read blocker and mobile.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checkpoint/schedule_types.h"
#include "checkpoint/shift_links.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class Manager;
class WeaponHud;

class Inventory : public eng::Component {
 public:
  static constexpr float kHudDelay = 0.3f;  // seconds after start before the held tool's icon is marked again
  static constexpr int kMaxKeyTools = 9;    // digit keys 1 to 9 reach the first nine tools

  // One tool the game knows.
  struct WeaponList {
    std::string id;                                    // the tool's name in the tool table ("Scanner", "Xray", ...)
    ManagerGameType type = ManagerGameType::Human;     // day kind on which it is offered
    eng::Ref<eng::Entity> Weapon;                      // the held tool
    bool unlocked = false;                             // may be offered at all
    eng::Ref<eng::Entity> CanvasIcon;                  // its icon in the tool display
    bool Available = false;                            // computed at start: offered today
    int level = 1;                                     // first day on which it is offered
    std::vector<eng::Ref<eng::Entity>> ObjectsToShow;  // pages of its introduction popup
  };

  std::vector<WeaponList> weaponlist;
  std::vector<eng::Ref<eng::Entity>> weapons;  // today's tools in display order
  float switchDelay = 0.5f;                    // seconds between a request and the switch
  int currentWeaponIndex = 0;
  float nextSwitchTime = 0;  // game time before which the wheel is ignored
  bool isSwitching = false;
  bool Shooting = false;  // the held tool is acting
  eng::Ref<WeaponHud> hud;
  eng::Ref<eng::AudioSource> aus;
  std::vector<eng::ClipHandle> Clips;  // Clips[0]: the selection sound
  eng::Ref<UIManagerLink> uimanager;
  int setindex = 0;
  bool weapondisable = false;
  bool mobile = false;
  eng::Ref<Manager> manager;
  bool blocker = false;  // a menu or popup has just paused or resumed the game

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

  void SelectWeapon(int index);
  void SwitchWeapon(int direction);
  void DisableWeapons();
  void EnableWeapons();
  void Hud();

  // The tool entity of weaponlist with the given id, offered today or not; null when there is none.
  eng::Entity* toolEntity(std::string_view id) const;
  // The entry of weaponlist with the given id, or null.
  const WeaponList* entry(std::string_view id) const;
  // Index in weapons (and in the tool display) of a tool entity, or -1 when it is not offered today.
  int displayIndex(const eng::Entity& tool) const;
  // The held tool's entity, or null when no tool is offered today.
  eng::Entity* heldWeapon() const;

 private:
  eng::Routine SwitchDelayRoutine(int newIndex);
  int dayNumber() const;
  void addToDisplay(WeaponList& w);
};

}  // namespace gw
