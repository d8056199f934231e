// Whole survivor days through the real "Game" scene, played by the scripted guard.
#include <gtest/gtest.h>

#include "checkpoint/day_start_end.h"
#include "checkpoint/survivor_talk.h"
#include "game_fixture.h"
#include "visitors/human.h"

namespace {

using namespace scenetest;
using gw::AutoGuard;

constexpr float kNear = 0.8f;  // metres: standing at a point

// What one survivor did during the day.
struct Visit {
  bool inspected = false;  // stood at the inspection point with the tablet open to the guard
  bool greeted = false;    // its greeting was on the subtitle line while it stood there
  eng::Vec3 last{0};       // where it was on its last frame
  bool gone = false;       // removed itself
};

class GameDay : public GameSceneTest {
 protected:
  GameDay() : GameSceneTest(3, 7) {}
  bool titleShown = false;  // the day's title stood on screen in full

  // Plays the day to the reload of "Game", watching every survivor of the pool.
  std::vector<Visit> playDay(gw::Manager& m) {
    std::vector<eng::Ref<gw::Human>> pool;
    for (const auto& e : m.HumanPoolList) pool.emplace_back(e->getComponent<gw::Human>());
    auto* subs = rt.findComponent<gw::SubtitleSurvivor>();
    auto* day = rt.findComponent<gw::DayStartEnd>();
    const eng::Vec3 inspection = m.Points_Human[0]->transform().position();
    std::vector<Visit> out(pool.size());
    for (float t = 0; t < kDayLimit && reloads == 0; t += kFrame) {
      const eng::Label& title = *day->Verdict_Text;
      if (title.entity().activeInHierarchy() && title.text() == "Day " + std::to_string(m.DayNum)) titleShown = true;
      for (size_t i = 0; i < pool.size(); ++i) {
        if (!pool[i]) {
          out[i].gone = true;
          continue;
        }
        const eng::Vec3 at = pool[i]->transform().position();
        out[i].last = at;
        if (glm::distance(at, inspection) < kNear && m.CanOpenTab && m.human.get() == pool[i].get()) {
          out[i].inspected = true;
          if (subs->Subtitle_Text->text() == m.Talk_Text && !m.Talk_Text.empty()) out[i].greeted = true;
        }
      }
      rt.frame(kFrame);
    }
    return out;
  }
};

// One kind of day: how the scripted guard judges, and what the day must come to.
struct DayKind {
  AutoGuard::Mode mode;
  const char* name;
  bool right;  // every verdict right (else every one wrong)
  friend void PrintTo(const DayKind& k, std::ostream* os) { *os << k.name; }
};

class WholeDay : public GameDay, public testing::WithParamInterface<DayKind> {};

TEST_P(WholeDay, EverySurvivorIsInspectedJudgedAndGoneAndOnlyRightVerdictsScore) {
  const DayKind kind = GetParam();
  gw::Manager& m = start(kind.mode);
  const auto count = static_cast<int>(m.HumanPoolList.size());
  ASSERT_GE(count, 3);
  const eng::Vec3 liquidation = m.Points_Human[1]->transform().position();
  const eng::Vec3 safe = m.Points_Human[2]->transform().position();
  std::vector<bool> infected;
  for (const auto& e : m.HumanPoolList)
    infected.push_back(e->getComponent<gw::Human>()->infected_type != gw::HumanInfected::None);
  // The day's end reloads the scene: the manager is gone once playDay returns.
  const std::vector<Visit> visits = playDay(m);
  ASSERT_EQ(reloads, 1) << "the day did not end";
  EXPECT_TRUE(titleShown);
  for (size_t i = 0; i < visits.size(); ++i) {
    SCOPED_TRACE("survivor " + std::to_string(i));
    EXPECT_TRUE(visits[i].inspected);
    EXPECT_TRUE(visits[i].greeted);
    EXPECT_TRUE(visits[i].gone);
    // A right verdict sends the infected to liquidation and the healthy to the safe zone; a wrong
    // one the other way round.
    const bool toLiquidation = infected[i] == kind.right;
    EXPECT_LT(glm::distance(visits[i].last, toLiquidation ? liquidation : safe), 1.5f);
  }
  EXPECT_EQ(eng::log().countLine("CORRECT"), kind.right ? count : 0);
  EXPECT_EQ(eng::log().countLine("WRONG"), kind.right ? 0 : count);
  EXPECT_EQ(saved().getInt("DayNum"), 4);
  EXPECT_EQ(saved().getInt("Tag"), kind.right ? count : 0) << "one tag per right verdict, none for a wrong one";
}

INSTANTIATE_TEST_SUITE_P(GameDay, WholeDay,
                         testing::Values(DayKind{AutoGuard::Mode::Right, "RightVerdicts", true},
                                         DayKind{AutoGuard::Mode::Wrong, "WrongVerdicts", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDay, BrokenScheduleKeepsTheDayFromStarting) {
  const fs::path content = dir / "content";
  fs::copy(GW_CONTENT_DIR, content, fs::copy_options::recursive);
  std::string days = readFile(content / "schedule/survivor_days.json");
  const auto at = days.find("\"infected_type\": \"");
  ASSERT_NE(at, std::string::npos);
  days.insert(at + std::string("\"infected_type\": \"").size(), "Unheard");
  std::ofstream(content / "schedule/survivor_days.json") << days;
  rt.setContentDir(content.string());

  gw::Manager& m = start(AutoGuard::Mode::Right);
  for (int i = 0; i < 600; ++i) rt.frame(kFrame);
  EXPECT_TRUE(eng::log().contains("survivor_days.json"));
  EXPECT_TRUE(eng::log().contains("the day does not start"));
  EXPECT_TRUE(m.HumanPoolList.empty());
  EXPECT_FALSE(m.CanOpenGate);
  EXPECT_EQ(reloads, 0);
  EXPECT_EQ(saved().getInt("DayNum"), 3);
}

}  // namespace
