// The language decision, its copy into the game components, and the menu labels in both languages.
#include "frontend/localization.h"

#include "checkpoint/day_start_end.h"
#include "checkpoint/manager.h"
#include "engine/ui/ui.h"
#include "frontend/dialog_manager.h"
#include "frontend/main_menu.h"
#include "frontend_fixture.h"

namespace {

using fronttest::FrontendTest;
using gw::LocalizationLanguage;
constexpr auto En = LocalizationLanguage::English;
constexpr auto Ru = LocalizationLanguage::Russian;

// The configured language decides the result only in the two rows that store something other than
// "ru" or "en". In the other rows it is the opposite of the expected language, so a decision that
// merely echoed it would fail.
struct DecisionCase {
  const char* name;
  const char* stored;  // null: no "Lang"
  const char* system;
  LocalizationLanguage configured;
  LocalizationLanguage expected;
  bool fromSystem;
};

void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }

class LanguageDecision : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(LanguageDecision, FollowsTheStoreThenTheSystem) {
  const DecisionCase& c = GetParam();
  // The store starts empty and gets a "Lang" entry only when the row has one, so a null row tests
  // a missing key, not an empty string.
  eng::Prefs prefs;
  if (c.stored) prefs.setString("Lang", c.stored);
  const gw::LanguageDecision d = gw::decideLanguage(prefs, c.configured, c.system);
  EXPECT_EQ(d.lang, c.expected);
  EXPECT_EQ(d.fromSystem, c.fromSystem);
}

// "RU" in capitals counts as an unknown value, so the stored text is matched exactly and the
// configured language stays. Without an entry the system language decides: "ru" gives Russian,
// while "de" gives English even though Russian is configured. fromSystem is true just in those
// rows without an entry.
const DecisionCase kDecisions[] = {
    {"StoredRussianOnAnEnglishDevice", "ru", "en", En, Ru, false},
    {"StoredEnglishOnARussianDevice", "en", "ru", Ru, En, false},
    {"OtherStoredValueKeepsTheConfiguredEnglish", "de", "ru", En, En, false},
    {"OtherStoredValueKeepsTheConfiguredRussian", "RU", "en", Ru, Ru, false},
    {"NoEntryOnARussianDevice", nullptr, "ru", En, Ru, true},
    {"NoEntryOnAnEnglishDevice", nullptr, "en", Ru, En, true},
    {"NoEntryOnAGermanDevice", nullptr, "de", Ru, En, true},
};

INSTANTIATE_TEST_SUITE_P(Frontend, LanguageDecision, ::testing::ValuesIn(kDecisions),
                         [](const auto& info) { return std::string(info.param.name); });

class LocalizationScene : public FrontendTest {
 protected:
  // A game-scene localisation with a manager, a day display and a dialogue manager to inform.
  gw::Localization& gameScene(const char* system) {
    // The tests check the languages right after this returns, with no frame run in between. The
    // language is therefore decided and copied by the end of construct, and the links and
    // systemLanguage have to be set inside the callback.
    gw::Localization* loc = nullptr;
    rt.construct([&] {
      eng::Entity& e = rt.createEntity("Manager");
      manager = &e.addComponent<gw::Manager>();
      manager->setEnabled(false);
      day = &rt.createEntity("Day").addComponent<gw::DayStartEnd>();
      // Both texts are filled in because choosing Russian overwrites Day_Text with Day_TextRus,
      // which the first test reads back.
      day->Day_Text = "Day";
      day->Day_TextRus = "День";
      dialog = &rt.createEntity("Dialog").addComponent<gw::DialogManager>();
      loc = &e.addComponent<gw::Localization>();
      loc->manager = manager;
      loc->startend = day;
      loc->dialog = dialog;
      // The lambda keeps the pointer and builds a string on each call, so the text must outlive
      // the component; the tests pass literals.
      loc->systemLanguage = [system] { return std::string(system); };
    });
    return *loc;
  }
  gw::Manager* manager = nullptr;
  gw::DayStartEnd* day = nullptr;
  gw::DialogManager* dialog = nullptr;
};

TEST_F(LocalizationScene, RussianDeviceWithoutAChoiceIsRussianUntilEnglishIsPressedAndThenStaysEnglish) {
  gw::Localization& loc = gameScene("ru");
  EXPECT_EQ(loc.lang, Ru);
  EXPECT_EQ(manager->lang, Ru);
  EXPECT_EQ(day->lang, Ru);
  EXPECT_EQ(day->Day_Text, "День");
  EXPECT_EQ(dialog->lang, Ru);
  EXPECT_EQ(eng::log().countLine("System language: Russian"), 1);
  // Following the device is not a choice of the player, so nothing is stored and a later run would
  // ask the device again.
  EXPECT_FALSE(rt.prefs().has("Lang"));

  loc.ChangeEn();
  EXPECT_EQ(rt.prefs().getString("Lang"), "en");
  EXPECT_EQ(loc.lang, En);
  EXPECT_EQ(dialog->lang, En);
  rt.frame(1.f / 60);                                                 // the frame's changes reach the disk at its end
  EXPECT_EQ(eng::Prefs(dir / "prefs.json").getString("Lang"), "en");  // the next run reads it
}

TEST_F(LocalizationScene, AStoredChoiceIsNotLoggedAsTheSystemLanguage) {
  // This has to come before gameScene, which already takes the decision. The device is Russian, so
  // asking it by mistake would change the language and add the log line.
  rt.prefs().setString("Lang", "en");
  gw::Localization& loc = gameScene("ru");
  EXPECT_EQ(loc.lang, En);
  EXPECT_FALSE(eng::log().contains("System language"));
}

TEST_F(LocalizationScene, LangLabelKeepsItsSceneTextInEnglishAndIsTranslatedOnceBeforeItsFirstFrame) {
  rt.prefs().setString("Lang", "en");
  gw::Localization* loc = nullptr;
  // Each call builds its label in a construct of its own, so the two labels start at different
  // moments, one before the language changes and one after.
  const auto label = [this] {
    eng::Label* l = nullptr;
    rt.construct([&] {
      eng::Entity& e = rt.createEntity("Label");
      l = &e.addComponent<eng::Label>();
      l->setText("Settings");
      e.addComponent<gw::LANG>().rus = "Настройки";
    });
    return l;
  };
  rt.construct([&] {
    loc = &rt.createEntity("Loc").addComponent<gw::Localization>();
    // This localisation is given no manager, day display or dialogue manager, unlike the one from
    // gameScene.
    loc->MainMenu = true;
  });
  eng::Label* english = label();
  rt.frame(fronttest::kFrame);
  EXPECT_EQ(english->text(), "Settings");

  // The first label has already had its frame in English, so only the label created after this
  // change may come out in Russian.
  loc->ChangeRus();
  eng::Label* russian = label();
  rt.frame(fronttest::kFrame);
  EXPECT_EQ(russian->text(), "Настройки");
  EXPECT_EQ(english->text(), "Settings");  // translated once, when its scene started
}

}  // namespace

namespace {

TEST_F(LocalizationScene, ScrollTextStepsSpeedTimesTheFrameEveryIntervalAndWrapsAfterItsWidth) {
  eng::Label* label = nullptr;
  rt.construct([&] {
    eng::Entity& canvas = rt.createEntity("Canvas");
    canvas.addComponent<eng::Canvas>();
    eng::Entity& e = rt.createEntity("News", &canvas);
    e.addComponent<eng::RectTransform>().place({0, 0.5f}, {0, 0.5f}, {100, 0}, {2000, 50});
    label = &e.addComponent<eng::Label>();
    label->setText("Curfew from dusk to dawn");
    label->setFontSize(30);
    auto& scroll = e.addComponent<gw::ScrollText>();
    // The step is speed times one frame, 60 / 60 = 1 unit, although steps come only every 0.1 s.
    // That makes about 10 units per second.
    scroll.speed = 60;  // one unit per frame of 1/60 s
    scroll.loopInterval = 0.1f;
  });
  auto x = [&] { return label->rectTransform().anchoredPosition().x; };
  const float width = label->preferredWidth();
  // A width above 100 needs more than 100 steps before the wrap, so the few steps checked next
  // cannot reach it.
  ASSERT_GT(width, 100);
  rt.frame(fronttest::kFrame);  // first frame: the first step
  EXPECT_FLOAT_EQ(x(), 99);
  run(0.5f);  // five more steps, one every 0.1 s: 1 unit each, not 60 units per second
  // 99 less five steps is 94. The tolerance of one step allows for a step falling just inside or
  // outside the half second, as frame times are summed in floats.
  EXPECT_NEAR(x(), 94, 1.01);
  // Past the start minus the text's width it jumps back to the start.
  bool wrapped = false;
  float last = x();
  // The bound is 3600 frames, or 60 s, so a text that never wraps ends the loop and fails below
  // instead of hanging.
  for (int f = 0; f < 60 * 60 && !wrapped; ++f) {
    rt.frame(fronttest::kFrame);
    // Ordinary steps only lower x, so a rise can only be the jump back.
    wrapped = x() > last;
    // The text may pass the limit by up to one step before it wraps, hence the extra unit.
    EXPECT_GE(x(), 100 - width - 1.01f);
    last = x();
  }
  EXPECT_TRUE(wrapped);
  EXPECT_FLOAT_EQ(x(), 100);
}

}  // namespace
