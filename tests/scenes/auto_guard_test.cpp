// The scripted guard plays whole days through the keys, the mouse and the tablet's buttons only.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game_fixture.h"
#include "ui/popup.h"
#include "visitors/armor.h"
#include "visitors/crash_crate.h"

namespace {

using namespace scenetest;
using gw::AutoGuard;

// Plays whole days under the scripted guard and checks them from two sides: the captured log,
// where verdicts and the guard's key presses and clicks are counted by line, and the world, where
// broken crates and fallen plates are collected while the day runs. Each parameter picks a day, a
// way of judging and the tool the log must mention. A day is over when the "Game" scene reloads
// itself.
int linesStartingWith(std::string_view prefix) {
  int n = 0;
  // rfind from position 0 can match only at the start of the line, so each line adds 1 or 0.
  for (const std::string& line : eng::log().captured()) n += line.rfind(prefix, 0) == 0;
  return n;
}

struct GuardDay {
  int day;
  AutoGuard::Mode mode;
  const char* tool;  // the revealing tool the day's visitors call for
  bool onFoot;       // vehicles with plates and crates to break open: the hammer and crowbar are used
};

class GuardPlays : public GameSceneTest, public ::testing::WithParamInterface<GuardDay> {
 protected:
  GuardPlays() : GameSceneTest(GetParam().day, 11) {}
};

TEST_P(GuardPlays, EveryVerdictIsAClickOnTheTablet) {
  gw::Manager& m = start(GetParam().mode);
  // Read before the day is played: its end reloads the scene, and the manager behind m must not be
  // used after that.
  const int count =
      static_cast<int>(m.gameType == gw::Manager::GameType::Human ? m.HumanPoolList.size() : m.VehiclePoolList.size());
  const int introductions = rt.findComponent<gw::Popup>()->shows();
  // What the guard broke open, seen from the world: smashed crates and loosened plates.
  std::set<const eng::Entity*> smashed, prised;
  // The limit is 600 s of game time: 600 * 60 = 36000 frames of 1/60 s. A day that never ends
  // leaves reloads at 0 and fails the check after the loop.
  for (int f = 0; f < kDayLimit * 60 && reloads == 0; ++f) {
    rt.frame(kFrame);
    // Samples the world six times a second, as searching it each frame would be slow. reloads is
    // tested again because the frame just run may have ended the day, and the new scene's objects
    // must not be counted.
    if (f % 10 != 0 || reloads) continue;
    for (gw::CrashCrate* c : rt.findComponents<gw::CrashCrate>())
      if (c->fracturedCrate && c->fracturedCrate->activeSelf()) smashed.insert(&c->entity());
    for (gw::Armor* a : rt.findComponents<gw::Armor>())
      if (a->rb && !a->rb->isKinematic()) prised.insert(&a->entity());  // fallen, not judged with its vehicle
  }
  ASSERT_EQ(reloads, 1) << "the day did not end";
  const bool right = GetParam().mode == AutoGuard::Mode::Right;
  EXPECT_EQ(eng::log().countLine(right ? "CORRECT" : "WRONG"), count);
  EXPECT_EQ(eng::log().countLine(right ? "WRONG" : "CORRECT"), 0);
  EXPECT_EQ(linesStartingWith("guard: press E (open the gate)"), count);
  EXPECT_EQ(linesStartingWith("guard: press Tab (open the tablet)"), count);
  // Right and wrong play use both buttons, so only the sum is fixed: one verdict click per
  // visitor.
  EXPECT_EQ(linesStartingWith("guard: click \"Liquidate\"") + linesStartingWith("guard: click \"Let through\""), count);
  EXPECT_EQ(linesStartingWith("guard: click \"Continue\""), introductions) << "each introduction was closed";
  EXPECT_TRUE(eng::log().contains(std::string("(look through the ") + GetParam().tool + ")"));
  if (GetParam().onFoot) {
    EXPECT_FALSE(smashed.empty());
    EXPECT_FALSE(prised.empty());
    // A lower bound, not an equality: a crate may take more than one click, and one that breaks
    // and disappears between two samples is not in the set.
    EXPECT_GE(linesStartingWith("guard: click the left mouse button (smash the crate with the Hammer)"),
              static_cast<int>(smashed.size()));
    EXPECT_GE(linesStartingWith("guard: click the left mouse button (prise off the armour plate with the Crowbar)"),
              static_cast<int>(prised.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Days, GuardPlays,
                         ::testing::Values(GuardDay{3, AutoGuard::Mode::Right, "Xray", false},
                                           GuardDay{4, AutoGuard::Mode::Right, "NightVision", false},
                                           GuardDay{10, AutoGuard::Mode::Right, "NightVision", true},
                                           GuardDay{10, AutoGuard::Mode::Wrong, "NightVision", true}),
                         [](const auto& info) {
                           // The mode is part of the name because day 10 is played twice:
                           // Day10Right and Day10Wrong. With the day alone the two names would
                           // collide, which GoogleTest does not allow.
                           return "Day" + std::to_string(info.param.day) +
                                  (info.param.mode == AutoGuard::Mode::Right ? "Right" : "Wrong");
                         });

TEST(GuardModes, ParsesTheCommandLineModes) {
  EXPECT_EQ(AutoGuard::parseMode("right"), AutoGuard::Mode::Right);
  EXPECT_EQ(AutoGuard::parseMode("wrong"), AutoGuard::Mode::Wrong);
  EXPECT_EQ(AutoGuard::parseMode("random"), AutoGuard::Mode::Random);
  // Matching is case-sensitive, and an unknown word gives no mode instead of a default.
  EXPECT_EQ(AutoGuard::parseMode("Right"), std::nullopt);
}

}  // namespace
