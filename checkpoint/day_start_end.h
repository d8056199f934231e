// The opening and closing of a day: the typed day title over a black screen while the player is
// frozen, and the fade to black and reload of "Game" once the day's last visitor has gone.
#pragma once

#include <string>
#include <vector>

#include "checkpoint/shift_links.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace gw {

class Manager;

class DayStartEnd : public eng::Component {
 public:
  static constexpr float kFreezeDelay = 0.01f;  // seconds before the player is frozen
  static constexpr float kTitleHold = 1;        // seconds the full title stays up
  static constexpr float kFadeTime = 1;         // seconds of each fade
  static constexpr float kDay2TalkDelay = 19;   // seconds before the day-2 talk is offered

  eng::Ref<Manager> manager;
  eng::Ref<eng::Entity> BlackScreen;  // animation controller with triggers "Out" and "In"
  eng::Ref<eng::Entity> Vignete;      // carries a CanvasGroup
  eng::Ref<eng::Label> Verdict_Text;  // the day title
  eng::Ref<eng::AudioSource> aus;
  eng::ClipHandle typewriter;
  std::string Day_Text = "Day";
  std::string Day_TextRus = "День";
  eng::Ref<CharacterLink> character;
  std::vector<eng::Ref<eng::Entity>> TalkedSimonObjects;
  eng::Ref<PopupLink> pop;

  LocalizationLanguage lang = LocalizationLanguage::English;
  bool startfinish = false;  // the title has finished and the player has control
  bool talkedsimon = false;  // the day-2 talk has happened

  void onCreate() override;
  // Russian replaces Day_Text by Day_TextRus.
  void CheckLang();
  // Freezes the player and types the title of day num.
  void DayStart(int num);
  // Waits for the last visitor and its verdict display, then fades out and reloads "Game".
  void DayEnd();
  // Freezes the player's controller and tools.
  void DisableAll();

 private:
  eng::Routine Typewriter(std::string title);
  eng::Routine WaitDayEnd();
  void setTitleShown(bool on);
};

}  // namespace gw
