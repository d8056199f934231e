// The neighbours of the shift, seen through the few fields and operations the shift uses. The
// components that own them (the player facade, the game interface, the X-ray tool, the missions,
// the intro, the popups, the sliding doors) derive from these bases; every reference to them is
// optional and tested before use.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"

namespace gw {

// The language every text-showing component keeps a copy of.
enum class LocalizationLanguage : int32_t {
  English = 0,
  Russian = 1,
};

// The player facade: freezes and releases the controller and the tools.
class CharacterLink : public eng::Component {
 public:
  virtual void DisableController() = 0;
  virtual void DisableWeapons() = 0;
  virtual void EnableController() = 0;
  virtual void EnableWeapons() = 0;
};

// The game interface; PopupShowObj is active while a popup is on screen, TabOpened while the
// tablet is open (the tool inventory ignores its input then).
class UIManagerLink : public eng::Component {
 public:
  eng::Ref<eng::Entity> PopupShowObj;
  bool TabOpened = false;
  bool mobile = false;  // phone mode (set by the phone controls): the cursor is never locked
};

// The X-ray tool.
class WeaponXrayLink : public eng::Component {
 public:
  bool visionactive = false;  // the X-ray view is on
  // Switches the view off for every survivor.
  virtual void ResetXray() = 0;
};

// The story missions: the next mission and the price of each row of its list.
class MissionManagerLink : public eng::Component {
 public:
  int MissionNum = 0;
  LocalizationLanguage lang = LocalizationLanguage::English;  // set by the localisation
  // Shows the mission texts in lang.
  virtual void CheckLang() {}
  // The cost of row index of missionlist, or nothing when there is no such row.
  virtual std::optional<int> missionCost(int index) const = 0;
  // Fills the mission panel for the mission on offer (the panel is opening).
  virtual void OpenMission() = 0;
};

// The voiced dialogue lines that the guided days and the story scripts address by number.
class DialogLink : public eng::Component {
 public:
  // Plays line num with its subtitles; a number outside the list plays nothing.
  virtual void StartPlayAudio(int num) = 0;
};

// The scripted first days.
class IntroLink : public eng::Component {
 public:
  eng::Ref<eng::Entity> GoFromTent;
  eng::Ref<eng::Entity> GoToWork_Vehicle;
  bool pressed_gate = false;  // the gate has been opened
  // Starts the guided first day.
  virtual void FirstLevel() = 0;
  // The way points reached: the walk from the tent, the first shift, the first vehicle shift.
  virtual void RunMan() = 0;
  virtual void AtWork() = 0;
  virtual void AtWork2() = 0;
};

// The start-of-day popups; they wait for daystart.
class PopupLink : public eng::Component {
 public:
  bool daystart = false;
};

// A door that slides open.
class SlidingDoorLink : public eng::Component {
 public:
  virtual void Open() = 0;
};

}  // namespace gw
