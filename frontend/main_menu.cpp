/*
 * Reads the stored progress and fills the menu's labels when the component is created, then puts
 * time, sound and cursor back to what a menu needs when it starts. Buttons and the laugh timer
 * reach the methods through the names bound at creation, so a renamed method must keep its bound
 * name. Leaving for the game and erasing progress both end in a scene load.
 */
#include "frontend/main_menu.h"

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/entity.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/display.h"
#include "engine/platform/system_info.h"
#include "frontend/analytics.h"
#include "frontend/localization.h"

namespace gw {

void MainMenu::onCreate() {
  bindOperation("StartGame", [this] { StartGame(); });
  bindOperation("ResetSave", [this] { ResetSave(); });
  bindOperation("Laught", [this] { Laught(); });
  bindOperation("CollectAnalytics", [this] { CollectAnalytics(); });
  bindOperation("OpenSettings", [this] { OpenSettings(); });

  eng::Prefs& store = prefs();
  // A store without "DayNum" counts as a new save, and day 1 is written so that the read below
  // finds it.
  if (!store.has("DayNum")) {
    daynum = 1;
    store.setInt("DayNum", 1);
    if (DayNumText) DayNumText->setText("1");
    // A Localization that has not been created yet is skipped, so the order of the two components
    // does not matter here.
    if (auto* loc = entity().getComponent<Localization>(); loc && loc->created()) loc->CheckLang();
  }
  daynum = store.getInt("DayNum");
  if (!store.has("Mission")) store.setInt("Mission", 1);
  CurrentMission = store.getInt("Mission");
  // "Mission" holds the next mission, so the banner needs 21: at 20 the last one is still to be
  // played and the counter reads "19 / 20".
  if (CurrentMission > kMissions) {
    if (ProgressRoot) ProgressRoot->setActive(false);
    if (GameFinish) GameFinish->setActive(true);
  }
  if (MissionCounter) MissionCounter->setText(std::to_string(CurrentMission - 1) + " / " + std::to_string(kMissions));
}

void MainMenu::onStart() {
  runtime().time().setTimeScale(1);
  if (auto* audio = runtime().findSystem<eng::AudioSystem>()) audio->setPaused(false);
  input().setCursorLocked(false);
  input().setCursorVisible(true);
  invokeRepeating("Laught", kFirstLaugh, kLaughPeriod);
  if (eng::isPhonePlatform()) runtime().system<eng::Display>().targetFrameRate = 60;
  CollectAnalytics();
}

void MainMenu::StartGame() { runtime().loadScene("Game"); }

void MainMenu::ResetSave() {
  // Clears the whole store, the language and settings included; the reloaded menu then writes day
  // 1 and mission 1 again.
  prefs().deleteAll();
  runtime().loadScene("Menu");
}

void MainMenu::Laught() {
  if (LaughtClips.empty()) return;
  // The list must not be empty here, since pick is used directly as an index.
  const int pick = random().range(0, static_cast<int>(LaughtClips.size()));
  const eng::ClipHandle& clip = LaughtClips[static_cast<size_t>(pick)];
  if (!clip) return;
  if (dude) dude->playFaceAnimation("Surprise", clip->length(), kLaughPower);
  if (aus) aus->playOneShot(clip);
}

void MainMenu::CollectAnalytics() {
  Analytics& analytics = runtime().system<Analytics>();
  if (!analytics.enabled()) return;
  // Collection starts from the callback, so it waits until initialize reports back.
  analytics.initialize([&analytics] { analytics.startDataCollection(); });
}

void MainMenu::OpenSettings() {
  if (openSettings)
    openSettings();
  else
    eng::logWarning("menu: no settings panel is wired to the settings button");
}

}  // namespace gw
