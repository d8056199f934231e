// The scripted guard plays whole days through the keys, the mouse and the tablet's buttons only.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"

namespace {

using namespace scenetest;
using gw::AutoGuard;

int linesStartingWith(std::string_view prefix) {
  int n = 0;
  for (const std::string& line : eng::log().captured()) n += line.rfind(prefix, 0) == 0;
  return n;
}

struct GuardDay {
  int day;
  AutoGuard::Mode mode;
  const char* tool;  // the revealing tool the day's visitors call for
};

class GuardPlays : public GameSceneTest, public ::testing::WithParamInterface<GuardDay> {
 protected:
  GuardPlays() : GameSceneTest(GetParam().day, 11) {}
};

TEST_P(GuardPlays, EveryVerdictIsAClickOnTheTablet) {
  gw::Manager& m = start(GetParam().mode);
  const int count =
      static_cast<int>(m.gameType == gw::Manager::GameType::Human ? m.HumanPoolList.size() : m.VehiclePoolList.size());
  for (float t = 0; t < kDayLimit && reloads == 0; t += kFrame) rt.frame(kFrame);
  ASSERT_EQ(reloads, 1) << "the day did not end";
  const bool right = GetParam().mode == AutoGuard::Mode::Right;
  EXPECT_EQ(eng::log().countLine(right ? "CORRECT" : "WRONG"), count);
  EXPECT_EQ(eng::log().countLine(right ? "WRONG" : "CORRECT"), 0);
  EXPECT_EQ(linesStartingWith("guard: press E (open the gate)"), count);
  EXPECT_EQ(linesStartingWith("guard: press Tab (open the tablet)"), count);
  EXPECT_EQ(linesStartingWith("guard: click \"Liquidate\"") + linesStartingWith("guard: click \"Let through\""), count);
  EXPECT_EQ(linesStartingWith("guard: click \"Continue\""), 1) << "the day's introduction was closed";
  if (right) {
    EXPECT_TRUE(eng::log().contains(std::string("(look through the ") + GetParam().tool + ")"));
  }
}

INSTANTIATE_TEST_SUITE_P(Days, GuardPlays,
                         ::testing::Values(GuardDay{3, AutoGuard::Mode::Right, "Xray"},
                                           GuardDay{4, AutoGuard::Mode::Right, "NightVision"},
                                           GuardDay{3, AutoGuard::Mode::Wrong, "Xray"}),
                         [](const auto& info) {
                           return "Day" + std::to_string(info.param.day) +
                                  (info.param.mode == AutoGuard::Mode::Right ? "Right" : "Wrong");
                         });

TEST(GuardModes, ParsesTheCommandLineModes) {
  EXPECT_EQ(AutoGuard::parseMode("right"), AutoGuard::Mode::Right);
  EXPECT_EQ(AutoGuard::parseMode("wrong"), AutoGuard::Mode::Wrong);
  EXPECT_EQ(AutoGuard::parseMode("random"), AutoGuard::Mode::Random);
  EXPECT_EQ(AutoGuard::parseMode("Right"), std::nullopt);
}

}  // namespace
