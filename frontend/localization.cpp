/*
 * Chooses between English and Russian and passes the choice on. decide() takes the saved
 * preference or else the system language, and CheckLang() then updates either the linked gameplay
 * components or the menu labels. A language change saves the preference and runs the same path
 * again. Separately, LANG sets one label's Russian text at start, and ScrollText moves a label
 * leftwards in a loop.
 */
#include "frontend/localization.h"

#include "checkpoint/day_start_end.h"
#include "checkpoint/manager.h"
#include "checkpoint/verdict.h"
#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/system_info.h"
#include "engine/ui/rect_transform.h"
#include "frontend/dialog_manager.h"
#include "frontend/main_menu.h"
#include "ui/popup.h"
#include "ui/tab.h"

namespace gw {

// Entries pair with MenuText by index, so both languages must keep the same order.
const std::array<const char*, Localization::kMenuTexts> Localization::kMenuEnglish = {
    "START", "GATEWATCH", "day: ", "Missions completed:", "Storyline complete"};
const std::array<const char*, Localization::kMenuTexts> Localization::kMenuRussian = {
    "старт", "СТРАЖ ВОРОТ", "день: ", "миссий выполнено:", "сюжетная линия завершена"};

LanguageDecision decideLanguage(const eng::Prefs& prefs, LocalizationLanguage configured,
                                const std::string& systemCode) {
  // A saved choice wins over the system. A saved value other than "ru" or "en", such as "de",
  // keeps the configured language. The second value of the result is true only when the system
  // language decided.
  if (prefs.has("Lang")) {
    const std::string v = prefs.getString("Lang");
    if (v == "ru") return {LocalizationLanguage::Russian, false};
    if (v == "en") return {LocalizationLanguage::English, false};
    return {configured, false};
  }
  // Any system language but Russian gives English: "uk" does, for example.
  return {systemCode == "ru" ? LocalizationLanguage::Russian : LocalizationLanguage::English, true};
}

std::string languageName(const std::string& code) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"en", "English"}, {"ru", "Russian"}, {"uk", "Ukrainian"}, {"be", "Belarusian"}, {"de", "German"},
      {"fr", "French"},  {"es", "Spanish"}, {"it", "Italian"},   {"pl", "Polish"},     {"pt", "Portuguese"},
      {"tr", "Turkish"}, {"zh", "Chinese"}, {"ja", "Japanese"},  {"ko", "Korean"},     {"kk", "Kazakh"}};
  for (const auto& [c, name] : kNames)
    if (code == c) return name;
  // A code outside the table is returned unchanged.
  return code;
}

void Localization::onCreate() {
  bindOperation("ChangeRus", [this] { ChangeRus(); });
  bindOperation("ChangeEn", [this] { ChangeEn(); });
  bindOperation("CheckLang", [this] { CheckLang(); });
  decide();
}

void Localization::decide() {
  std::string sys;
  // decideLanguage reads the system code only when nothing is saved, so the system is queried
  // under the same condition.
  if (!prefs().has("Lang")) {
    sys = systemLanguage ? systemLanguage() : eng::systemLanguage();
    eng::logInfo("System language: ", languageName(sys));
  }
  // The current language goes in as the configured one, so an unknown saved value leaves it as it
  // is. The result is not saved, so a system choice is made afresh next time.
  lang = decideLanguage(prefs(), lang, sys).lang;
  CheckLang();
}

void Localization::CheckLang() {
  const bool ru = lang == LocalizationLanguage::Russian;
  // Each link is optional and skipped when empty. Where a component has its own CheckLang, its
  // language is set first so that the call can use the new value.
  if (!MainMenu) {
    if (dialog) dialog->lang = lang;
    if (mission) {
      mission->lang = lang;
      mission->CheckLang();
    }
    if (verdict) verdict->lang = lang;
    if (manager) manager->lang = lang;
    if (startend) {
      startend->lang = lang;
      startend->CheckLang();
    }
    if (popup) popup->lang = lang;
    if (tab) tab->lang = lang;
    return;
  }
  const auto& texts = ru ? kMenuRussian : kMenuEnglish;
  for (int i = 0; i < kMenuTexts; ++i) {
    if (!MenuText[i]) continue;
    std::string t = texts[i];
    // Index 2 is the day label: its table text is replaced by the day prefix and the menu's day
    // number, or 0 without a menu.
    if (i == 2) t = std::string(ru ? kDayRussian : kDayEnglish) + std::to_string(menu ? menu->daynum : 0);
    MenuText[i]->setText(std::move(t));
  }
}

void Localization::ChangeRus() {
  // Saved before decide(), which reads the preference back to pick the language.
  prefs().setString("Lang", "ru");
  decide();
}

void Localization::ChangeEn() {
  prefs().setString("Lang", "en");
  decide();
}

void LANG::onCreate() { text_ = entity().getComponent<eng::Label>(); }

void LANG::onStart() {
  // Without a Localization component the label keeps the language set on it.
  if (auto* loc = runtime().findComponent<Localization>()) lang = loc->lang;
  CheckLang();
}

void LANG::CheckLang() {
  // In English the label keeps the text it already has.
  if (lang == LocalizationLanguage::Russian && text_) text_->setText(rus);
}

void ScrollText::onStart() {
  text_ = entity().getComponent<eng::Label>();
  rect_ = entity().getComponent<eng::RectTransform>();
  if (!text_ || !rect_) return;
  startPositionX_ = rect_->anchoredPosition().x;
  // Measured once, so a later change of text does not move the point where scrolling wraps.
  textWidth_ = text_->preferredWidth();
  startRoutine(scroll());
}

eng::Routine ScrollText::scroll() {
  while (rect_) {
    eng::Vec2 p = rect_->anchoredPosition();
    p.x -= speed * time().deltaTime();
    // Wraps after one full text width: starting at 100 with a width of 300, the label jumps back
    // to 100 once it passes -200.
    if (p.x < startPositionX_ - textWidth_) p.x = startPositionX_;
    rect_->setAnchoredPosition(p);
    co_await eng::WaitSeconds{loopInterval};
  }
}

}  // namespace gw
