// The game interface of the checkpoint: the one component that opens and closes the panels that take
// the player's attention from the world (the pause menu, the symptom tablet, the mission panel). It
// owns the game's keys (P, Tab, F, E), pauses and resumes time and sound, frees and captures the
// cursor, freezes and releases the player, and relays the gate, verdict and mission buttons to the
// shift and mission managers. It lives on the entity of the shift manager.
//
// The panels exclude each other: the tablet does not open over the mission panel or the menu, the
// mission panel not over the tablet or the menu, and the menu closes the mission panel before it
// opens. The menu may open over the tablet, which then stays open underneath.
#pragma once

#include <string>

#include "checkpoint/shift_links.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace gw {

class Manager;
class Inventory;

inline constexpr const char* kMenuScene = "Menu";

class UIManager : public UIManagerLink {
 public:
  static constexpr float kClickBlockTime = 0.1f;  // scaled seconds inv.blocker stays set after a resume
  static constexpr float kMissionTimeScale = 0.001f;

  eng::Ref<eng::Entity> TabMenu, MissionMenu, Menu, Crosshair;
  eng::Ref<eng::Entity> RootInteraction;  // checkpoint prompts and buttons; hidden during a mission
  eng::Ref<eng::Entity> CameraHolder;     // the player's camera rig; off while the tablet is open
  eng::Ref<eng::Entity> CurrentSurvivorCamera, CurrentVehicleCamera;
  eng::Ref<eng::Entity> WeaponRootCanvas, MobileButtonRoot;
  eng::Ref<Manager> manager;
  eng::Ref<MissionManagerLink> mmision;
  eng::Ref<CharacterLink> character;
  eng::Ref<Inventory> inv;

  bool ShowTab = false;      // the tablet is requested open
  bool ShowMission = false;  // the mission panel is requested open
  bool menuopened = false;
  float savetimescale = 1;

  void onStart() override;
  void onUpdate() override;

  void EnableMenu();
  void DisableMenu();
  void ButtonMenu();
  // The popups' pause: as the menu, without the menu.
  void GamePause(bool muteaudio);
  void ResumeGame(bool muteaudio);
  eng::Routine ResetClickAbility();
  void EnableTab();
  void DisableTab();
  void Button_Tab();
  void EnableMission();
  void DisableMission();
  void Button_Mission();
  void NextButton();
  // The tablet's verdict buttons.
  void Lickvid();
  void Skip();
  void AtMission();
  void MisssionComplete();
  void HideCross();
  void ShowCross();
  void ExitGame();

 private:
  bool rootShown() const;
  bool popupShown() const;
  void freeCursor(bool always = false);
  void captureCursor();
  void setBlocker(bool on);
  void pauseAudio(bool on);
  void holdWorld(bool on);
  void setActive(const eng::Ref<eng::Entity>& e, bool on);
  void scaleTools(float s);
  eng::Entity* visitorCamera() const;
};

}  // namespace gw
