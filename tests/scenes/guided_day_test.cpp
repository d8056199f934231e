// The scripted guard plays the two guided days in the real "Game" scene: it walks from the tent to
// the checkpoint, the captain's lines 33 to 44 start in order, the three survivors are judged as the
// one working button allows (liquidation, safe zone, liquidation) and the day ends into day 2; there
// lines 45 to 51 guide the three vehicles (safe zone, liquidation, safe zone), and the day ends only
// after the guard has walked to Simon and heard him out.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace guided_day_test {

using scenetest::kFrame;

class GuidedDay : public scenetest::GameSceneTest {
 protected:
  GuidedDay() : GameSceneTest(1, 5) {}
  std::vector<std::string> captured(std::string_view mark) const {
    std::vector<std::string> out;
    for (const std::string& l : eng::log().captured())
      if (l.find(mark) != std::string::npos) out.push_back(l);
    return out;
  }
};

TEST_F(GuidedDay, GuardWorksBothGuidedDaysAndMeetsSimon) {
  start(gw::AutoGuard::Mode::Right);
  // The guard joins the second day too, when "Game" is loaded again.
  rt.addSceneListener(
      [this](const std::string&, const std::string&) { gw::AutoGuard::attach(rt, gw::AutoGuard::Mode::Right); });
  for (float t = 0; t < scenetest::kDayLimit && reloads == 0; t += kFrame) rt.frame(kFrame);
  ASSERT_EQ(reloads, 1) << "day 1 ended";
  EXPECT_EQ(saved().getInt("DayNum"), 2);
  for (float t = 0; t < scenetest::kDayLimit && reloads == 1; t += kFrame) rt.frame(kFrame);
  ASSERT_EQ(reloads, 2) << "day 2 ended";
  EXPECT_EQ(saved().getInt("DayNum"), 3);

  std::vector<std::string> lines;
  for (int n = 33; n <= 51; ++n) lines.push_back("intro: dialogue line " + std::to_string(n));
  lines.push_back("missions: dialogue line 0");
  EXPECT_EQ(captured(": dialogue line"), lines);
  std::vector<std::string> clicks;
  for (const std::string& l : captured("guard: click"))
    clicks.push_back(l.find("Liquidate") != std::string::npos ? "liquidation" : "safe zone");
  EXPECT_EQ(clicks, (std::vector<std::string>{"liquidation", "safe zone", "liquidation", "safe zone", "liquidation",
                                              "safe zone"}));
  EXPECT_EQ(eng::log().countLine("CORRECT"), 6);
  EXPECT_EQ(captured("guard: walk to MeetSimon").size(), 1u);
  EXPECT_TRUE(captured("could not reach").empty());
}

// Told to judge wrongly, the guard finds its button dead on a guided day and takes the one that
// works, so the first day still ends (it never did: the dead button was clicked for ever).
TEST_F(GuidedDay, AGuardJudgingWronglyTakesTheOneWorkingButton) {
  start(gw::AutoGuard::Mode::Wrong);
  for (float t = 0; t < scenetest::kDayLimit && reloads == 0; t += kFrame) rt.frame(kFrame);
  ASSERT_EQ(reloads, 1) << "day 1 ended";
  EXPECT_EQ(captured("does not work now").size(), 3u);
  EXPECT_EQ(eng::log().countLine("CORRECT"), 3);
}

}  // namespace guided_day_test
