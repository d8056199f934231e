/*
 * Opens and closes panels by switching entities on and off, and keeps time, sound, cursor and
 * player control in step with them. Keys arrive in onUpdate and go to the toggle methods, which
 * check whether the action is allowed and then call an Enable or Disable method that does the work
 * unchecked. ShowTab, ShowMission and menuopened carry the state between them. The menu and the
 * popups' pause share savetimescale, so only one of the two may hold the game at a time.
 */
#include "ui/ui_manager.h"

#include "checkpoint/manager.h"
#include "engine/audio/audio_system.h"
#include "engine/core/entity.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "player/inventory.h"

namespace gw {

void UIManager::onStart() {
  if (!manager) manager = entity().getComponent<Manager>();
}

bool UIManager::rootShown() const { return RootInteraction && RootInteraction->activeSelf(); }

bool UIManager::popupShown() const { return PopupShowObj && PopupShowObj->activeSelf(); }

// Unset references are skipped, so a scene may leave out panels or cameras.
void UIManager::setActive(const eng::Ref<eng::Entity>& e, bool on) {
  if (e) e->setActive(on);
}

// On mobile this does nothing unless always is set; captureCursor has no such override.
void UIManager::freeCursor(bool always) {
  if (mobile && !always) return;
  input().setCursorLocked(false);
  input().setCursorVisible(true);
}

void UIManager::captureCursor() {
  if (mobile) return;
  input().setCursorLocked(true);
  input().setCursorVisible(false);
}

void UIManager::setBlocker(bool on) {
  if (inv) inv->blocker = on;
}

void UIManager::holdWorld(bool on) {
  // Paused, nothing in the world moves: the renderer keeps showing its last picture of it.
  if (auto* render = runtime().findSystem<eng::RenderSystem>()) render->holdWorldPicture(on);
}

void UIManager::pauseAudio(bool on) {
  if (auto* audio = runtime().findSystem<eng::AudioSystem>()) audio->setPaused(on);
}

// Scale 0 hides the tools while their entities stay active, so their components keep running.
void UIManager::scaleTools(float s) {
  for (const auto* e : {&WeaponRootCanvas, &MobileButtonRoot})
    if (*e) (*e)->transform().setLocalScale(eng::Vec3(s));
}

// Chosen anew on each call from the manager's current game type; without a manager it is the
// survivor camera. The result may be null.
eng::Entity* UIManager::visitorCamera() const {
  const bool vehicles = manager && manager->gameType == Manager::GameType::Vehicle;
  return (vehicles ? CurrentVehicleCamera : CurrentSurvivorCamera).get();
}

void UIManager::EnableMenu() {
  setBlocker(true);
  menuopened = true;
  setActive(Menu, true);
  // Must be read before the scale is set to 0, as DisableMenu restores this value.
  savetimescale = time().timeScale();
  runtime().time().setTimeScale(0);
  holdWorld(true);
  pauseAudio(true);
  freeCursor();
  // With the tablet open the controller is already off and has to stay off after the menu closes,
  // so neither EnableMenu nor DisableMenu touches it then.
  if (!ShowTab && character) character->DisableController();
}

void UIManager::DisableMenu() {
  menuopened = false;
  setActive(Menu, false);
  runtime().time().setTimeScale(savetimescale);
  holdWorld(false);
  pauseAudio(false);
  captureCursor();
  if (!ShowTab && character) character->EnableController();
  // Started after the time scale is restored, because the wait counts scaled time and would not
  // end at scale 0.
  startRoutine(ResetClickAbility());
}

void UIManager::ButtonMenu() {
  // A popup paused through GamePause has its time scale in savetimescale. Opening the menu over it
  // would save 0 there, and closing both would leave time stopped.
  if (popupShown()) return;
  if (menuopened) {
    DisableMenu();
    return;
  }
  // Closing the mission panel first puts the time scale back to 1, so EnableMenu saves 1 and not
  // the panel's 0.001.
  if (ShowMission) DisableMission();
  EnableMenu();
}

// Pass the same muteaudio to ResumeGame: true here and false there would leave the sound paused.
void UIManager::GamePause(bool muteaudio) {
  setBlocker(true);
  savetimescale = time().timeScale();
  runtime().time().setTimeScale(0);
  holdWorld(true);
  if (muteaudio) pauseAudio(true);
  freeCursor();
  if (!ShowTab && character) character->DisableController();
}

void UIManager::ResumeGame(bool muteaudio) {
  runtime().time().setTimeScale(savetimescale);
  holdWorld(false);
  if (muteaudio) pauseAudio(false);
  captureCursor();
  if (!ShowTab && character) character->EnableController();
  startRoutine(ResetClickAbility());
}

eng::Routine UIManager::ResetClickAbility() {
  co_await eng::WaitSeconds{kClickBlockTime};
  setBlocker(false);
}

void UIManager::EnableTab() {
  TabOpened = true;
  HideCross();
  setActive(TabMenu, true);
  freeCursor();
  if (character) {
    character->DisableController();
    character->DisableWeapons();
  }
  setActive(CameraHolder, false);
  if (eng::Entity* cam = visitorCamera()) cam->setActive(true);
}

void UIManager::DisableTab() {
  ShowCross();
  TabOpened = false;
  setActive(TabMenu, false);
  captureCursor();
  if (character) {
    character->EnableController();
    character->EnableWeapons();
  }
  // Looked up again, so the game type must still be the one the tablet was opened with for the
  // same camera to go off.
  if (eng::Entity* cam = visitorCamera()) cam->setActive(false);
  setActive(CameraHolder, true);
  // Cleared here as well as in Button_Tab, because the verdicts close the tablet without going
  // through the toggle.
  ShowTab = false;
}

void UIManager::Button_Tab() {
  if (!rootShown() || !manager || !manager->CanOpenTab || ShowMission || menuopened) return;
  ShowTab = !ShowTab;
  if (ShowTab)
    EnableTab();
  else
    DisableTab();
  manager->PlayRandomSound(0);
}

void UIManager::EnableMission() {
  if (character) {
    character->DisableController();
    character->DisableWeapons();
  }
  ShowMission = true;
  if (mmision) mmision->OpenMission();
  HideCross();
  setActive(MissionMenu, true);
  freeCursor(true);
  // Nearly stopped, but not 0: scaled time still creeps on, one scaled second in 1000 real ones.
  runtime().time().setTimeScale(kMissionTimeScale);
  scaleTools(0);
}

void UIManager::DisableMission() {
  if (character) {
    character->EnableController();
    character->EnableWeapons();
  }
  ShowCross();
  setActive(MissionMenu, false);
  captureCursor();
  // Sets 1 outright; the mission panel saves no earlier time scale.
  runtime().time().setTimeScale(1);
  ShowMission = false;
  scaleTools(1);
}

void UIManager::Button_Mission() {
  if (!rootShown() || !manager || !manager->CanOpenMission || TabOpened || menuopened) return;
  // Without a mission manager in the scene there is no panel to open.
  if (!mmision || !MissionMenu) return;
  ShowMission = !ShowMission;
  if (ShowMission)
    EnableMission();
  else
    DisableMission();
  manager->PlayRandomSound(0);
}

void UIManager::NextButton() {
  if (!rootShown() || !manager || !manager->CanOpenGate) return;
  if (ShowMission || ShowTab || menuopened) return;
  manager->Next();
}

void UIManager::Lickvid() {
  // The verdict is given while the tablet is still open. The tablet closes even without a manager.
  if (manager) manager->Lickiv();
  DisableTab();
}

void UIManager::Skip() {
  if (manager) manager->Skip();
  DisableTab();
}

void UIManager::AtMission() { setActive(RootInteraction, false); }

void UIManager::MisssionComplete() { setActive(RootInteraction, true); }

void UIManager::HideCross() { setActive(Crosshair, false); }

void UIManager::ShowCross() { setActive(Crosshair, true); }

void UIManager::ExitGame() {
  if (runtime().hasScene(kMenuScene)) {
    // Leaving from the menu happens at time scale 0 with the sound paused; both are reset before
    // the next scene loads.
    runtime().time().setTimeScale(1);
    pauseAudio(false);
    runtime().loadScene(kMenuScene);
  } else {
    eng::logWarning("the scene \"Menu\" is not registered; staying in the game");
  }
}

void UIManager::onUpdate() {
  const eng::Input& in = input();
  // Handled before the rootShown test, so the menu also works during a mission, when the
  // checkpoint's interface is hidden.
  if (in.keyDown(eng::Key::P)) ButtonMenu();
  if (!rootShown()) return;
  if (in.keyDown(eng::Key::Tab)) {
    if (!manager || !manager->CanOpenTab || ShowMission) return;
    Button_Tab();
  }
  if (in.keyDown(eng::Key::F)) {
    if (!manager || !manager->CanOpenMission || TabOpened) return;
    Button_Mission();
  }
  if (in.keyDown(eng::Key::E)) {
    if (!manager || manager->blockedgate) return;
    NextButton();
  }
  // Repeated each frame because DisableMenu and ResumeGame capture the cursor even when the tablet
  // is still open underneath.
  if (ShowMission || ShowTab || menuopened) freeCursor(true);
}

}  // namespace gw
