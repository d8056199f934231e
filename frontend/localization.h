// The language in force and its copy into every text-showing component; LANG translates one fixed
// label and ScrollText scrolls one sideways.
//
// The decision: a stored "Lang" of "ru" or "en" wins; any other stored value leaves the configured
// language; with no "Lang" the system language decides (logged, never stored). The language buttons
// store "Lang" and decide again.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "checkpoint/shift_links.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace eng {
class Prefs;
class RectTransform;
}  // namespace eng

namespace gw {

class DialogManager;
class DayStartEnd;
class MainMenu;
class Manager;
class Popup;
class TAB;
class Verdict;

struct LanguageDecision {
  LocalizationLanguage lang = LocalizationLanguage::English;
  bool fromSystem = false;  // no "Lang" stored: the system language decided
};

// The language from the store, or from the system language (an ISO 639-1 code) when none is stored.
LanguageDecision decideLanguage(const eng::Prefs& prefs, LocalizationLanguage configured,
                                const std::string& systemCode);
// "Russian", "English", ... for a language code (the code itself when not known).
std::string languageName(const std::string& code);

class Localization : public eng::Component {
 public:
  // The menu's five labels in both languages, by index.
  static constexpr int kMenuTexts = 5;
  static const std::array<const char*, kMenuTexts> kMenuEnglish;
  static const std::array<const char*, kMenuTexts> kMenuRussian;
  static constexpr const char* kDayEnglish = "day: ";
  static constexpr const char* kDayRussian = "день: ";

  LocalizationLanguage lang = LocalizationLanguage::English;
  bool MainMenu = false;  // the menu scene: fill the menu labels instead of the game components
  std::array<eng::Ref<eng::Label>, kMenuTexts> MenuText;
  eng::Ref<gw::MainMenu> menu;
  eng::Ref<DialogManager> dialog;
  eng::Ref<MissionManagerLink> mission;
  eng::Ref<Verdict> verdict;
  eng::Ref<Manager> manager;
  eng::Ref<DayStartEnd> startend;
  eng::Ref<TAB> tab;
  eng::Ref<Popup> popup;
  // The device's language code; the platform's by default, replaced by tests.
  std::function<std::string()> systemLanguage;

  void onCreate() override;
  void CheckLang();
  void ChangeRus();
  void ChangeEn();

 private:
  void decide();
};

// Shows rus instead of the label's scene text when the scene's language is Russian.
class LANG : public eng::Component {
 public:
  LocalizationLanguage lang = LocalizationLanguage::English;
  std::string rus;

  void onCreate() override;
  void onStart() override;
  void CheckLang();

 private:
  eng::Ref<eng::Label> text_;
};

// A label that moves left by speed x (last frame's time) every loopInterval seconds and jumps back
// once it has moved its whole width.
class ScrollText : public eng::Component {
 public:
  float speed = 50;           // units per second of frame time
  float loopInterval = 0.1f;  // seconds between moves

  void onStart() override;

 private:
  eng::Routine scroll();
  eng::Ref<eng::Label> text_;
  eng::Ref<eng::RectTransform> rect_;
  float textWidth_ = 0, startPositionX_ = 0;
};

}  // namespace gw
