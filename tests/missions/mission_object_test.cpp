// The mission world's meeting with Simon (his line, then the talk flag that lets the second day end)
// and the final choice's fade through the end screens back to the main menu.
#include "missions/mission_object.h"

#include <gtest/gtest.h>

#include "checkpoint/day_start_end.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "player/character.h"

namespace mission_object_test {

constexpr float kFrame = 1.f / 60.f;

// Stands in for the dialogue player: it records each requested line number in order, so a test can
// check both which lines were asked for and how many times.
class Lines : public gw::DialogLink {
 public:
  std::vector<int> played;
  void StartPlayAudio(int num) override { played.push_back(num); }
};

class Missions : public ::testing::Test {
 protected:
  eng::Runtime rt;
  gw::MissionObject* mission = nullptr;
  void SetUp() override {
    eng::Entity& e = rt.createEntity("MissionObject");
    mission = &e.addComponent<gw::MissionObject>();
  }
  void run(float seconds) {
    // Rounds to whole frames, since a bare cast would drop a frame whenever the quotient lands
    // just under an integer; 0.2 s gives 12 frames.
    const int n = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < n; ++i) rt.frame(kFrame);
  }
};

TEST_F(Missions, MeetingPlaysSimonsLineAndEndsTheTalk33SecondsLater) {
  auto& lines = mission->entity().addComponent<Lines>();  // found on the mission's own entity
  auto& day = rt.createEntity("DayStartEnd").addComponent<gw::DayStartEnd>();
  mission->dayend = &day;
  run(0.5f);
  mission->FirstMeet();
  EXPECT_EQ(lines.played, std::vector<int>{0});
  // The two runs bracket the 33 s mark: the flag is still down at 32.9 s and up by 33.1 s.
  run(32.9f);
  EXPECT_FALSE(day.talkedsimon);
  run(0.2f);
  EXPECT_TRUE(day.talkedsimon);
}

struct EndCase {
  const char* name;
  int choice;
  // Index into AllCanvasObject of the screen shown first; choice 1 gives 0, while 2 and 7 both
  // give 1.
  size_t firstScreen;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of EndCase;
// failures then print the case's name instead of raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class GameEnd : public Missions, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GameEnd, FadesThroughTheEndScreensToTheMenu) {
  std::vector<std::string> loads;
  rt.registerScene("Menu", [](eng::Runtime&) {});
  rt.addSceneListener([&](const std::string&, const std::string& to) { loads.push_back(to); });
  eng::Entity& black = rt.createEntity("BlackScreen");
  auto& fade = black.addComponent<eng::Animator>();
  mission->BlackScreen = &black;
  eng::Entity& player = rt.createEntity("Player");
  auto& character = player.addComponent<gw::Character>();
  eng::Entity& tools = rt.createEntity("Weapons", &player);
  eng::Entity& hud = rt.createEntity("WeaponHud");
  character.Weapons = &tools;
  character.WeaponHud = &hud;
  mission->character = &character;
  std::vector<eng::Entity*> screens;
  for (int i = 0; i < 5; ++i) {
    eng::Entity& s = rt.createEntity("End " + std::to_string(i));
    s.setActive(false);
    mission->AllCanvasObject.emplace_back(&s);
    screens.push_back(&s);
  }
  // One character per screen in list order, so "00110" means screens 2 and 3 are active.
  const auto shown = [&] {
    std::string out;
    for (eng::Entity* s : screens) out += s->activeSelf() ? '1' : '0';
    return out;
  };
  // Lets the components run some frames first; the times noted below count from the GameEnd call,
  // not from here.
  run(0.1f);
  mission->GameEnd(GetParam().choice);
  // No frame has run since the call, so GameEnd itself must set the trigger and hide the tools and
  // their HUD.
  EXPECT_TRUE(fade.isTriggerSet("In"));
  EXPECT_FALSE(tools.activeSelf());
  EXPECT_FALSE(hud.activeSelf());
  run(1.9f);
  EXPECT_EQ(shown(), "00000");
  run(0.2f);  // 2 s: the ending of the choice
  std::string first = "00000";
  first[GetParam().firstScreen] = '1';
  EXPECT_EQ(shown(), first);
  EXPECT_EQ(mission->timer, 25);
  run(25);  // 27.1 s
  EXPECT_EQ(shown(), "00000");
  run(1);  // 28.1 s
  EXPECT_EQ(shown(), "00100");
  run(1);  // 29.1 s
  EXPECT_EQ(shown(), "00110");
  // Screen 3 lay over screen 2 and goes away alone; screen 2 stays up and is joined by screen 4.
  run(3);  // 32.1 s
  EXPECT_EQ(shown(), "00100");
  run(1);  // 33.1 s
  EXPECT_EQ(shown(), "00101");
  EXPECT_TRUE(loads.empty());
  run(3);  // 36.1 s
  // Comparing the whole list also proves that the menu was loaded exactly once.
  EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
}

INSTANTIATE_TEST_SUITE_P(Choices, GameEnd,
                         ::testing::Values(EndCase{"Simon", 1, 0}, EndCase{"Captain", 2, 1},
                                           EndCase{"AnyOtherNumberIsTheCaptain", 7, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Missions, EndingWithMissingScreensStillReachesTheMenu) {
  std::vector<std::string> loads;
  rt.registerScene("Menu", [](eng::Runtime&) {});
  rt.addSceneListener([&](const std::string&, const std::string& to) { loads.push_back(to); });
  // Choice 1 picks index 0, an empty reference, while indexes 2 to 4 lie past the end of the list;
  // the sequence must get through both.
  mission->AllCanvasObject.resize(2);  // two empty references, no later screens
  mission->GameEnd(1);
  run(36.2f);
  EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
}

}  // namespace mission_object_test
