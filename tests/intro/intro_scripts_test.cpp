// The guided scripts in the real "Game" scene, timed in fixed frames: the walk from the tent, the
// first shift's end, presses raised early, touch play, and the gate while a verdict is awaited.
#include <gtest/gtest.h>

#include "checkpoint/manager.h"
#include "engine/core/core.h"
#include "engine/ui/selectable.h"
#include "intro/intro.h"
#include "scenes/game/game_scene.h"
#include "tests/scenes/game_fixture.h"
#include "tests/test_dir.h"
#include "ui/tab.h"
#include "world/doors.h"
#include "world/trigger_player.h"

namespace intro_scripts_test {

using scenetest::kFrame;
constexpr uint64_t kSeed = 1;

class Scripts : public ::testing::Test {
 protected:
  TestDir dir{"gw_intro_scripts_"};  // before the runtime: it outlives the runtime's last write
  eng::Runtime rt;
  gw::Manager* m = nullptr;
  gw::Intro* intro = nullptr;
  // The dialogue lines the scripts started, in order, from the log.
  std::vector<int> lines() const {
    std::vector<int> out;
    const std::string mark = "intro: dialogue line ";
    for (const std::string& l : eng::log().captured())
      if (auto at = l.find(mark); at != std::string::npos) out.push_back(std::stoi(l.substr(at + mark.size())));
    return out;
  }

  void start(int day) {
    eng::log().startCapture();
    scenetest::prepareGame(rt, dir, day, kSeed);
    rt.loadSceneNow(scenes::kGameScene);
    m = rt.findWithTag("Manager")->getComponent<gw::Manager>();
    intro = rt.findComponent<gw::Intro>();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(intro->dialog);
    rt.frame(kFrame);
  }
  void TearDown() override { eng::log().stopCapture(); }
  // Frames until done holds; the game seconds it took, or -1 past limit seconds.
  float until(const std::function<bool()>& done, float limit) {
    int frames = 0;
    while (!done()) {
      if (frames * kFrame > limit) return -1;
      rt.frame(kFrame);
      ++frames;
    }
    return frames * kFrame;
  }
  void run(float seconds) {
    until([] { return false; }, seconds);
  }
  // Opens the gate as the gate control does, once it may open.
  void openGate() {
    ASSERT_GE(until([this] { return m->CanOpenGate; }, 120), 0) << "the gate never became free";
    m->Next();
  }
  bool shown(const eng::Ref<eng::Entity>& e) const { return e && e->activeSelf(); }
  // A verdict button reacts to the player and lights up under the pointer.
  static bool works(const eng::Ref<eng::Entity>& button) {
    const auto* s = button ? button->getComponent<eng::Selectable>() : nullptr;
    const auto* hover = button ? button->getComponent<gw::OnButton>() : nullptr;
    return s && hover && s->interactable() && hover->enabled();
  }
};

TEST_F(Scripts, WalkFromTheTentTakes62AndAHalfSeconds) {
  start(1);
  ASSERT_TRUE(intro->GoToWork);
  intro->RunMan();
  EXPECT_TRUE(shown(intro->RunManObj));
  EXPECT_TRUE(shown(intro->ZoomInput));
  EXPECT_FALSE(shown(intro->KeyInput));
  const float t = until([this] { return shown(intro->GoToWork); }, 80);
  EXPECT_NEAR(t, 62.5f, 2 * kFrame);
  EXPECT_EQ(lines(), (std::vector<int>{33, 34, 35, 36}));
  EXPECT_FALSE(shown(intro->ZoomInput));
}

TEST_F(Scripts, TheTentDoorsOpenThenCloseBehindThePlayer) {
  start(1);
  auto* back = intro->DoorBack->getComponent<gw::SC_DoorScript>();
  auto* front = intro->DoorFront->getComponent<gw::SC_DoorScript>();
  intro->RunMan();
  EXPECT_TRUE(back->isOpen());
  EXPECT_TRUE(front->isOpen());
  run(24.4f);
  EXPECT_TRUE(back->isOpen());
  run(0.2f);  // step 5, 2 + 1 + 8.5 + 7 + 6 = 24.5 s in
  EXPECT_FALSE(back->isOpen());
  EXPECT_FALSE(front->isOpen());
}

TEST_F(Scripts, TouchPlayShowsNoKeyHints) {
  start(1);
  intro->mobile = true;
  run(3);
  intro->RunMan();
  for (int i = 0; i < 200; ++i) {
    EXPECT_FALSE(shown(intro->KeyInput));
    EXPECT_FALSE(shown(intro->ZoomInput));
    rt.frame(kFrame);
  }
}

TEST_F(Scripts, FirstDayEnds43SecondsAfterTheThirdVerdict) {
  start(1);
  intro->AtWork();
  openGate();
  ASSERT_GE(until([this] { return !m->blockedtab; }, 60), 0);
  // Only the liquidation button works, only its hover highlight is on and only its hint shows; the
  // arrows lead to the post.
  EXPECT_TRUE(works(intro->Licvidbutton));
  EXPECT_FALSE(works(intro->SafeButton));
  EXPECT_TRUE(shown(intro->Objects[2]));
  EXPECT_FALSE(shown(intro->Objects[3]));
  EXPECT_TRUE(shown(intro->Objects[0]) && shown(intro->Objects[1]));
  // While the verdict is awaited the gate stays shut whatever time passes.
  for (int i = 0; i < 300; ++i, rt.frame(kFrame)) ASSERT_FALSE(m->CanOpenGate);
  intro->PressedLickv();
  openGate();
  ASSERT_GE(until([this] { return !m->blockedtab; }, 60), 0);
  EXPECT_FALSE(works(intro->Licvidbutton));
  EXPECT_TRUE(works(intro->SafeButton));
  EXPECT_FALSE(shown(intro->Objects[2]));
  EXPECT_TRUE(shown(intro->Objects[3]));
  intro->PressedSave();
  openGate();
  ASSERT_GE(until([this] { return !m->blockedtab; }, 60), 0);
  EXPECT_EQ(rt.prefs().getInt("DayNum"), 1);
  intro->PressedLickv();
  const float t = until([this] { return rt.prefs().getInt("DayNum") == 2; }, 60);
  EXPECT_NEAR(t, 43, 2 * kFrame);
  EXPECT_EQ(lines(), (std::vector<int>{37, 38, 39, 40, 41, 42, 43, 44}));
  EXPECT_FALSE(m->CanOpenGate);
  EXPECT_FALSE(m->CanOpenTab);
}

// Plays a guided shift as the player is told to, opening the gate and pressing whichever verdict
// works, until the script's last line: no verdict hint stays once its verdict is given.
class GuidedShift : public Scripts, public ::testing::WithParamInterface<int> {};

TEST_P(GuidedShift, NoVerdictHintStaysAfterItsVerdict) {
  const int day = GetParam(), lastLine = day == 1 ? 44 : 51;
  start(day);
  day == 1 ? intro->AtWork() : intro->AtWork2();
  auto finished = [&] { return !lines().empty() && lines().back() == lastLine; };
  auto hint = [&] { return shown(intro->Objects[2]) || shown(intro->Objects[3]); };
  for (int step = 0; step < 20 && !finished(); ++step) {
    ASSERT_GE(until([&] { return m->CanOpenGate || (!m->blockedtab && hint()) || finished(); }, 120), 0);
    if (m->CanOpenGate) {
      m->Next();
    } else if (!finished()) {
      works(intro->Licvidbutton) ? intro->PressedLickv() : intro->PressedSave();
      rt.frame(kFrame);
      EXPECT_FALSE(hint()) << "step " << step;
      ASSERT_GE(until([&] { return m->blockedtab || finished(); }, 60), 0);
    }
    rt.frame(kFrame);
  }
  ASSERT_TRUE(finished());
  EXPECT_FALSE(shown(intro->Objects[2]));
  EXPECT_FALSE(shown(intro->Objects[3]));
}

INSTANTIATE_TEST_SUITE_P(Days, GuidedShift, ::testing::Values(1, 2),
                         [](const auto& info) { return "Day" + std::to_string(info.param); });

TEST_F(Scripts, APressRaisedBeforeItsWaitSatisfiesItAtOnce) {
  start(2);
  intro->AtWork2();
  openGate();
  // Closing the gate lowers the flags; a safe-zone press a second later comes well before the
  // script waits for it (the tablet opens 36 s after the gate) and is not cleared since.
  run(1);
  intro->PressedSave();
  const float t = until([this] { return m->CanOpenGate; }, 80);
  // 4 + 31 s to the wait, satisfied in its first frame, then 5 + 6 s to the gate.
  EXPECT_NEAR(t, 46, 3 * kFrame);
}

TEST_F(Scripts, WayPointTriggerStartsTheScript) {
  start(2);
  auto* way = intro->GoToWork_Vehicle->getComponent<gw::TriggerPlayer>();
  ASSERT_NE(way, nullptr);
  EXPECT_TRUE(shown(intro->GoToWork_Vehicle));
  way->onTriggerEnter(*rt.findWithTag("Player"));
  run(0.1f);
  EXPECT_EQ(lines(), (std::vector<int>{45}));
  EXPECT_FALSE(intro->GoToWork_Vehicle);  // the trigger removed itself
}

}  // namespace intro_scripts_test
