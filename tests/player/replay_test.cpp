// A recorded session plays back exactly: the same frames with the same steps and the same input give
// the same player, the same shift and the same preferences, even with uneven frame times.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "checkpoint/manager.h"
#include "fixture.h"
#include "scenes/game/game_scene.h"

namespace playertest {
namespace {

namespace fs = std::filesystem;

// Plays a scripted session in the game scene while recording it, then feeds the recording to a
// second runtime and compares the end states. Both runtimes go through the same preparation, so
// the recorded steps and input are what has to reproduce the result. An Outcome holds the values
// compared, copied out so that they outlive their runtime. A separate test gives the parser
// malformed recordings and checks its messages.
struct Outcome {
  eng::Vec3 position{0};
  eng::Quat rotation{1, 0, 0, 0};
  float pitch = 0;
  int held = -1;
  std::string prefs;
  int64_t frames = 0;
  bool operator==(const Outcome&) const = default;
};

class ReplayTest : public ::testing::Test {
 protected:
  // The process id and the test name keep the directories of tests running at the same time apart.
  fs::path dir = fs::temp_directory_path() / ("gw_replay_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Seed, layers and preferences are set before the scene loads, so both runs build it from the
  // same state. It returns void because ASSERT_TRUE requires that.
  static void prepare(eng::Runtime& rt, const std::string& prefs) {
    rt.random().seed(11);
    rt.setContentDir(GW_CONTENT_DIR);
    std::ifstream in(fs::path(GW_CONTENT_DIR) / "layers.json");
    std::stringstream s;
    s << in.rdbuf();
    rt.layers().loadJson(s.str(), "layers.json");
    rt.setPrefs(std::make_unique<eng::Prefs>());
    ASSERT_TRUE(rt.prefs().parse(prefs));
    scenes::registerGame(rt);
    rt.loadSceneNow(scenes::kGameScene);
  }
  static Outcome outcome(eng::Runtime& rt) {
    Outcome o;
    eng::Entity* p = rt.findWithTag("Player");
    o.position = p->transform().position();
    o.rotation = p->transform().rotation();
    o.pitch = p->getComponent<gw::PlayerController>()->rotationX;
    o.held = p->getComponent<gw::Inventory>()->currentWeaponIndex;
    o.prefs = rt.prefs().serialize();
    o.frames = rt.time().frameCount();
    return o;
  }
};

TEST_F(ReplayTest, ARecordedSessionWithUnevenFramesReplaysExactly) {
  const std::string start = R"({"int": {"DayNum": 3, "Tag": 2}})";
  const std::string file = (dir / "session.txt").string();
  Outcome live;
  {
    eng::Runtime rt;
    prepare(rt, start);
    eng::InputRecorder rec;
    ASSERT_TRUE(rec.open(file, {{"scene", "Game"}}));
    // Attached after prepare, so the recording covers the frames stepped below and not the scene's
    // loading.
    rec.attach(rt);
    eng::InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(R"(
      1.8 key down W
      2.0 mouse move 37.5 -12.25
      2.4 stick right 0.6 0.2
      2.9 stick right 0 0
      3.1 key down LeftShift
      3.5 scroll 1
      4.0 key up LeftShift
      4.2 stick left 0.3 -0.8
      5.0 stick left 0 0
      5.1 key tap Num1
      5.5 key up W
    )",
                             error))
        << error;
    // Script times are compared with unscaled time, so a change of time scale would not shift the
    // input. The steps below add up to about 7.2 s, past the last entry at 5.5 s.
    rt.addFrameHook([&] { script.feed(rt.input(), rt.time().unscaledTime()); });
    // Frame times as a busy desktop gives them: mostly 60 Hz, with stalls and fast frames.
    for (int i = 0; i < 420; ++i) rt.frame(i % 37 == 0 ? 0.05f : i % 11 == 0 ? 0.0071f : 0.0163f + (i % 5) * 0.0004f);
    // Closed before the file is loaded again below, so that the replay reads the complete
    // recording.
    rec.close();
    live = outcome(rt);
  }
  eng::InputReplay replay;
  std::string error;
  ASSERT_TRUE(replay.load(file, error)) << error;
  EXPECT_EQ(replay.header("scene"), "Game");
  ASSERT_EQ(replay.frames().size(), 420u);
  // A new runtime, made after the live one has gone out of scope, so the replay cannot lean on its
  // state.
  eng::Runtime rt;
  prepare(rt, start);
  while (auto step = replay.next(rt.input())) rt.frame(*step);
  const Outcome again = outcome(rt);
  // Without this, two runs that both ignored the input would also compare equal.
  EXPECT_GT(glm::distance(live.position, eng::Vec3(820.23f, 12.01f, -1514.32f)), 0.3f);  // it did move
  // Exact equality is intended from here on: the same steps in the same order must give the same
  // floats, and a tolerance would hide a small drift.
  EXPECT_EQ(again.position, live.position);
  EXPECT_EQ(again.rotation, live.rotation);
  EXPECT_EQ(again.pitch, live.pitch);
  EXPECT_EQ(again.held, live.held);
  EXPECT_EQ(again.prefs, live.prefs);
  EXPECT_EQ(again.frames, live.frames);
}

TEST(ReplayFormatTest, BrokenRecordingsAreRefusedWithTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {Case{"scene Game\nframe 0.016\n", "no version"}, Case{"version 9\n", "line 1: unknown version"},
                        Case{"version 1\nframe soon\n", "line 2: frame needs a time step"},
                        Case{"version 1\nframe 0.016\nkey down Hyper\n", "line 3: unknown key"},
                        Case{"version 1\nframe 0.016\nstick middle 0 1\n", "line 3: stick must be left or right"}}) {
    eng::InputReplay r;
    std::string error;
    EXPECT_FALSE(r.parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace playertest
