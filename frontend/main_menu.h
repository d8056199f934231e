// The main menu of the scene "Menu": the progress (day, missions completed out of 20 or the
// storyline-complete banner), the start of the game, the erasing of progress, and the menu
// character's laugh at intervals.
//
// Operations bound by name (buttons, timers): "StartGame", "ResetSave", "Laught", "CollectAnalytics",
// "OpenSettings".
#pragma once

#include <functional>
#include <vector>

#include "engine/anim/shapes.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace gw {

class Localization;

class MainMenu : public eng::Component {
 public:
  static constexpr int kMissions = 20;
  static constexpr float kFirstLaugh = 3;   // seconds after the menu opens
  static constexpr float kLaughPeriod = 6;  // seconds between laughs
  static constexpr float kLaughPower = 2;   // weight power of the "Surprise" face

  eng::Ref<eng::ShapeWeights> dude;
  std::vector<eng::ClipHandle> LaughtClips;
  eng::Ref<eng::AudioSource> aus;
  int daynum = 0;
  eng::Ref<eng::Label> DayNumText;
  int CurrentMission = 0;
  eng::Ref<eng::Label> MissionCounter;
  eng::Ref<eng::Entity> ProgressRoot;
  eng::Ref<eng::Entity> GameFinish;
  // Opens the settings panel; unset: the settings button does nothing.
  std::function<void()> openSettings;

  void onCreate() override;
  void onStart() override;

  void StartGame();
  void ResetSave();
  void Laught();
  void CollectAnalytics();
  void OpenSettings();
};

}  // namespace gw
