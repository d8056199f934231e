// The main menu on the real "Menu" scene: first run, the storyline-complete banner, erasing the
// progress, the laugh timer, and the labels in both languages.
#include "frontend/main_menu.h"

#include "engine/anim/shapes.h"
#include "frontend/localization.h"
#include "frontend_fixture.h"
#include "scenes/scenes.h"

namespace {

using fronttest::FrontendTest;
using fronttest::kFrame;

class MenuScene : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    scenes::registerAll(rt);
  }
  gw::MainMenu& open() {
    rt.loadSceneNow("Menu");
    return *rt.findComponent<gw::MainMenu>();
  }
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (const auto& l : rt.findComponent<gw::Localization>()->MenuText) out.push_back(l ? l->text() : "<none>");
    return out;
  }
};

TEST_F(MenuScene, FirstRunCreatesDayAndMissionOneAndShowsDayOneWithNoMissionsCompleted) {
  gw::MainMenu& menu = open();
  EXPECT_EQ(rt.prefs().getInt("DayNum"), 1);
  EXPECT_EQ(rt.prefs().getInt("Mission"), 1);
  EXPECT_EQ(menu.daynum, 1);
  EXPECT_EQ(menu.MissionCounter->text(), "0 / 20");
  EXPECT_EQ(menu.LaughtClips.size(), 3u);  // the three laughs of the sound presets
  EXPECT_TRUE(menu.ProgressRoot->activeInHierarchy());
  EXPECT_FALSE(menu.GameFinish->activeInHierarchy());
  EXPECT_EQ(labels(),
            (std::vector<std::string>{"START", "GATEWATCH", "day: 1", "Missions completed:", "Storyline complete"}));
  rt.frame(1.f / 60);                                              // the frame's changes reach the disk at its end
  EXPECT_EQ(eng::Prefs(dir / "prefs.json").getInt("Mission"), 1);  // on disk for the next run
}

TEST_F(MenuScene, RussianLabelsShowTheStoredDay) {
  rt.prefs().setString("Lang", "ru");
  rt.prefs().setInt("DayNum", 6);
  rt.prefs().setInt("Mission", 4);
  gw::MainMenu& menu = open();
  EXPECT_EQ(labels(), (std::vector<std::string>{"старт", "СТРАЖ ВОРОТ", "день: 6",
                                                "миссий выполнено:", "сюжетная линия завершена"}));
  EXPECT_EQ(menu.MissionCounter->text(), "3 / 20");
}

TEST_F(MenuScene, MissionTwentyOneShowsTheStorylineCompleteBanner) {
  rt.prefs().setInt("DayNum", 30);
  rt.prefs().setInt("Mission", 21);
  gw::MainMenu& menu = open();
  EXPECT_FALSE(menu.ProgressRoot->activeInHierarchy());
  EXPECT_TRUE(menu.GameFinish->activeInHierarchy());
  EXPECT_EQ(menu.MissionCounter->text(), "20 / 20");
}

TEST_F(MenuScene, GameSceneBeforeTheMenuEverRanReadsDayZero) {
  rt.loadSceneNow("Game");
  rt.frame(kFrame);
  EXPECT_FALSE(rt.prefs().has("DayNum"));
  EXPECT_EQ(rt.prefs().getInt("DayNum"), 0);
}

TEST_F(MenuScene, ResetSaveErasesEverythingAndReopensTheMenuOnFreshProgress) {
  rt.prefs().setInt("DayNum", 9);
  rt.prefs().setInt("Mission", 7);
  rt.prefs().setInt("Tag", 12);
  rt.prefs().setString("Lang", "ru");
  rt.prefs().setFloat("sensitivity", 2.5f);
  open().ResetSave();
  rt.frame(kFrame);  // the menu loads again at the end of the frame
  ASSERT_EQ(rt.sceneName(), "Menu");
  gw::MainMenu& menu = *rt.findComponent<gw::MainMenu>();
  EXPECT_EQ(menu.daynum, 1);
  EXPECT_EQ(menu.MissionCounter->text(), "0 / 20");
  EXPECT_EQ(rt.prefs().entries().size(), 2u);  // only the menu's own DayNum and Mission
  EXPECT_FALSE(rt.prefs().has("Lang"));
  EXPECT_FALSE(rt.prefs().has("Tag"));
  EXPECT_FALSE(rt.prefs().has("sensitivity"));
  EXPECT_TRUE(eng::log().contains("System language: "));  // the device decides again
}

TEST_F(MenuScene, CharacterLaughsThreeSecondsInThenEverySixForTheLengthOfItsClip) {
  gw::MainMenu& menu = open();
  menu.LaughtClips = {eng::makeClip("laugh", 1000, std::vector<float>(700, 0.1f))};  // 0.7 s
  eng::ShapeWeights& face = *menu.dude;
  std::vector<std::pair<float, float>> laughs;  // start and end, seconds of game time
  for (int f = 1; f <= 60 * 16; ++f) {
    rt.frame(kFrame);
    const float t = f * kFrame;
    const bool on = face.playingFaceAnimation("Surprise");
    if (on && (laughs.empty() || laughs.back().second >= 0)) laughs.push_back({t, -1});
    if (!on && !laughs.empty() && laughs.back().second < 0) laughs.back().second = t;
  }
  ASSERT_EQ(laughs.size(), 3u);  // at 3, 9 and 15 s
  for (size_t i = 0; i < laughs.size(); ++i) {
    EXPECT_NEAR(laughs[i].first, 3 + 6 * i, 1.5 * kFrame);
    EXPECT_NEAR(laughs[i].second - laughs[i].first, 0.7, 1.5 * kFrame);
  }
}

TEST_F(MenuScene, StartLoadsTheGame) {
  open().StartGame();
  rt.frame(kFrame);
  EXPECT_EQ(rt.sceneName(), "Game");
}

}  // namespace
