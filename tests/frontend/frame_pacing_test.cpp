// Frame pacing: the sleep arithmetic, and the absolute schedule with an injected clock.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/platform/display.h"
#include "frontend/frame_rate_manager.h"
#include "ui/settings.h"

namespace {

struct SleepCase {
  const char* name;
  double intoSlot;  // seconds into the 1/60 s slot at which the frame ends
  int sleepMs;
};

void PrintTo(const SleepCase& c, std::ostream* os) { *os << c.name; }

class PaceArithmetic : public ::testing::TestWithParam<SleepCase> {};

TEST_P(PaceArithmetic, SleepsTheWholeMillisecondsLeftBeforeTheMargin) {
  const SleepCase& c = GetParam();
  const gw::PaceStep step = gw::paceStep(10.0, 10.0 + c.intoSlot, 60);
  EXPECT_NEAR(step.due, 10.0 + 1.0 / 60, 1e-12);
  EXPECT_EQ(step.sleepMs, c.sleepMs);
}

const SleepCase kSleepCases[] = {
    {"AtTheSlotStart", 0, 6},          // 16.67 - 10 = 6.67 ms
    {"FiveMillisecondsIn", 0.005, 1},  // 1.67 ms truncated
    {"SixMillisecondsIn", 0.006, 0},   // 0.67 ms truncated
    {"PastTheMargin", 0.0068, 0},      // only spins
    {"LateFrame", 0.03, 0},            // past its due time
};

INSTANTIATE_TEST_SUITE_P(Frontend, PaceArithmetic, ::testing::ValuesIn(kSleepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A manager on a fake clock that only moves when slept or read while spinning.
struct FakeClock {
  double now = 100;
  std::vector<int> slept;
  int reads = 0;
};

TEST(FramePacing, KeepsAnAbsoluteScheduleAndCatchesUpAfterALateFrame) {
  eng::Runtime rt;
  rt.setHeadless(true);
  FakeClock clock;
  gw::FrameRateManager* frm = nullptr;
  rt.construct([&] {
    frm = &rt.createEntity("Pacer").addComponent<gw::FrameRateManager>();
    frm->clock = [&clock] {
      ++clock.reads;
      clock.now += 0.0001;  // each reading takes a tenth of a millisecond of spinning
      return clock.now;
    };
    frm->sleepMs = [&clock](int ms) {
      clock.slept.push_back(ms);
      clock.now += ms / 1000.0;
    };
  });
  EXPECT_FALSE(rt.system<eng::Display>().vsync);
  EXPECT_EQ(rt.system<eng::Display>().targetFrameRate, 9999);
  const double start = frm->dueTime();
  double& paced = rt.system<eng::Display>().pacedSeconds;

  rt.frame(1.f / 60);  // the frame's work took no time: sleep 6 ms, spin the rest
  ASSERT_EQ(clock.slept.size(), 1u);
  EXPECT_EQ(clock.slept[0], 6);
  EXPECT_GE(clock.now, start + 1.0 / 60);
  EXPECT_LT(clock.now, start + 1.0 / 60 + 0.0002);
  // The whole hold is handed to the engine as waiting, so the dynamic scale does not read it as work.
  EXPECT_NEAR(paced, 1.0 / 60, 0.0003);

  clock.now += 0.040;  // a frame 40 ms late: the next two slots pass without waiting
  const size_t sleeps = clock.slept.size();
  paced = 0;
  rt.frame(1.f / 60);
  rt.frame(1.f / 60);
  EXPECT_EQ(clock.slept.size(), sleeps);
  EXPECT_LT(paced, 0.001) << "a late frame is not held";
  EXPECT_NEAR(frm->dueTime(), start + 3.0 / 60, 1e-9);  // not re-based on the late frame
  rt.frame(1.f / 60);                                   // the schedule has caught up: waiting again
  EXPECT_NEAR(frm->dueTime(), start + 4.0 / 60, 1e-9);
  EXPECT_GE(clock.now, frm->dueTime());
}

// Vertical sync chosen in the settings: the swap interval holds the rate and the pacer only waits;
// turned off again, pacing resumes on a schedule from that moment.
TEST(FramePacing, LeavesVerticalSyncOnWhenChosenAndPacesAgainWhenItGoesOff) {
  eng::Runtime rt;
  rt.setHeadless(true);
  rt.prefs().setInt("VSync", 1);
  FakeClock clock;
  gw::FrameRateManager* frm = nullptr;
  rt.construct([&] {
    frm = &rt.createEntity("Pacer").addComponent<gw::FrameRateManager>();
    frm->clock = [&clock] {
      ++clock.reads;
      clock.now += 0.0001;
      return clock.now;
    };
    frm->sleepMs = [&clock](int ms) {
      clock.slept.push_back(ms);
      clock.now += ms / 1000.0;
    };
  });
  auto& display = rt.system<eng::Display>();
  EXPECT_TRUE(display.vsync);
  EXPECT_FALSE(frm->pacing());
  EXPECT_EQ(display.targetFrameRate, 9999);
  const int reads = clock.reads;
  for (int i = 0; i < 3; ++i) rt.frame(1.f / 60);
  EXPECT_TRUE(clock.slept.empty());
  EXPECT_EQ(clock.reads, reads) << "no spinning against the swap interval";

  gw::GameSettings s = gw::GameSettings::load(rt.prefs());
  s.vsync = false;
  clock.now += 5;  // a while later: the schedule must not try to catch up on those seconds
  gw::applySettings(rt, s);
  EXPECT_FALSE(display.vsync);
  EXPECT_TRUE(frm->pacing());
  const double resumed = frm->dueTime();
  EXPECT_NEAR(resumed, clock.now, 0.001);
  rt.frame(1.f / 60);
  ASSERT_EQ(clock.slept.size(), 1u);
  EXPECT_EQ(clock.slept[0], 6);
  EXPECT_NEAR(frm->dueTime(), resumed + 1.0 / 60, 1e-9);

  s.vsync = true;  // and on again from the panel
  gw::applySettings(rt, s);
  EXPECT_TRUE(display.vsync);
  rt.frame(1.f / 60);
  EXPECT_EQ(clock.slept.size(), 1u);
}

TEST(FramePacing, HeadlessRunsAreNotPaced) {
  eng::Runtime rt;
  rt.setHeadless(true);
  rt.construct([&] { rt.createEntity("Pacer").addComponent<gw::FrameRateManager>(); });
  EXPECT_EQ(rt.routines().count(), 0u);
  EXPECT_TRUE(rt.system<eng::Display>().vsync);
}

}  // namespace
