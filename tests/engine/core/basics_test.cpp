/*
 * Checks the engine's basic building blocks: Euler and quaternion conversion, seeded random
 * numbers, keyboard axes, scripted input and log capture. The input tests share one pattern:
 * events are queued by direct calls or by a script's feed, and beginFrame then turns them into the
 * state that is read for that frame. Checks on logged text wrap the calls in startCapture and
 * stopCapture on the shared log.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace {
// Compares by distance, so the tolerance covers the whole vector rather than each component. A
// failure prints the first argument, the computed one.
void expectNear(const eng::Vec3& a, const eng::Vec3& b) {
  EXPECT_NEAR(glm::distance(a, b), 0, 1e-4) << a.x << "," << a.y << "," << a.z;
}
}  // namespace

TEST(Math, YawTurnsForwardTowardRightAndPitchTiltsItDown) {
  expectNear(eng::eulerToQuat({0, 90, 0}) * eng::kForward, {1, 0, 0});
  expectNear(eng::eulerToQuat({90, 0, 0}) * eng::kForward, {0, -1, 0});
  expectNear(eng::eulerToQuat({0, 0, 90}) * eng::kRight, {0, 1, 0});
}

TEST(Math, EulerOrderIsZThenXThenY) {
  const eng::Vec3 e{30, 60, 45};
  const eng::Quat q = eng::eulerToQuat(e);
  // A quaternion product applies its rightmost factor first, so this turns 45 about forward, then
  // 30 about right, then 60 about up.
  const eng::Quat manual =
      eng::angleAxis(60, eng::kUp) * eng::angleAxis(30, eng::kRight) * eng::angleAxis(45, eng::kForward);
  EXPECT_NEAR(eng::angleBetween(q, manual), 0, 1e-3);
  expectNear(eng::quatToEuler(q), e);
  // Angles come back wrapped into one positive turn: -10 reads as 350 and 370 as 10.
  expectNear(eng::quatToEuler(eng::eulerToQuat({-10, 370, 0})), {350, 10, 0});
}

TEST(Random, RangesHonourTheirBounds) {
  eng::Random r(7);
  bool sawLow = false, sawHighMinusOne = false;
  // With three possible integers, 5000 draws make it practically impossible to miss 2 or 4 by
  // chance.
  for (int i = 0; i < 5000; ++i) {
    const int n = r.range(2, 5);
    ASSERT_GE(n, 2);
    ASSERT_LT(n, 5) << "the upper bound is excluded";
    sawLow |= n == 2;
    sawHighMinusOne |= n == 4;
    const float f = r.range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    ASSERT_LE(f, 1.f);
    ASSERT_NEAR(glm::length(r.onUnitSphere()), 1, 1e-4);
  }
  EXPECT_TRUE(sawLow && sawHighMinusOne);
  // An empty range gives back its lower bound.
  EXPECT_EQ(r.range(3, 3), 3);
  eng::Random a(42), b(42);
  EXPECT_EQ(a.range(0, 1000000), b.range(0, 1000000)) << "seeded runs repeat";
}

TEST(Input, KeyboardAxesRampAndSnapThroughZero) {
  eng::Input in;
  in.pressKey(eng::Key::W);
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.keyDown(eng::Key::W));
  // The axis moves 3 units a second, so 0.1 s gives 0.3, while axisRaw jumps straight to 1.
  EXPECT_NEAR(in.axis("Vertical"), 0.3f, 1e-5);
  EXPECT_EQ(in.axisRaw("Vertical"), 1);
  in.beginFrame(0.5f);
  EXPECT_FALSE(in.keyDown(eng::Key::W));
  EXPECT_TRUE(in.key(eng::Key::W));
  // Another 0.5 s would add 1.5; the axis stops at 1.
  EXPECT_EQ(in.axis("Vertical"), 1);
  in.releaseKey(eng::Key::W);
  in.pressKey(eng::Key::S);
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.keyUp(eng::Key::W));
  // Without the snap, the axis would still be at 0.7 here, coming down from 1.
  EXPECT_NEAR(in.axis("Vertical"), -0.3f, 1e-5) << "reversing snaps to zero first";
  in.releaseKey(eng::Key::S);
  in.beginFrame(0.05f);
  // With no key held the axis returns to zero at the same rate: -0.3 + 0.05 * 3 = -0.15.
  EXPECT_NEAR(in.axis("Vertical"), -0.15f, 1e-5);
}

TEST(Input, TapWithinOneFrameReadsDownThenUp) {
  eng::Input in;
  in.pressKey(eng::Key::E);
  in.releaseKey(eng::Key::E);
  in.beginFrame(0.016f);
  // The release waits one frame, otherwise a quick tap would be lost to code that polls once a
  // frame.
  EXPECT_TRUE(in.keyDown(eng::Key::E));
  in.beginFrame(0.016f);
  EXPECT_TRUE(in.keyUp(eng::Key::E));
  EXPECT_FALSE(in.key(eng::Key::E));
}

TEST(InputScript, ParsesFeedsAndReportsBadLines) {
  eng::InputScript s;
  std::string error;
  ASSERT_TRUE(s.parse("# comment\n0.0 key down W\n0.5 mouse move 10 -5\n1.0 key tap E\n1.0 touch down 1 5 6\n", error))
      << error;
  eng::Input in;
  s.feed(in, 0.0);
  in.beginFrame(0.016f);
  EXPECT_TRUE(in.key(eng::Key::W));
  s.feed(in, 0.6);
  in.beginFrame(0.016f);
  EXPECT_EQ(in.mouseDelta(), eng::Vec2(10, -5));
  // An event whose time equals the fed time plays, so both events at 1.0 arrive now.
  s.feed(in, 1.0);
  in.beginFrame(0.016f);
  EXPECT_TRUE(in.keyDown(eng::Key::E));
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_TRUE(s.finished());

  // The expected messages are fragments. The last entry shows that blank lines count towards the
  // reported line number.
  const std::pair<const char*, const char*> bad[] = {
      {"x key down W", "line 1: must start with a time"},
      {"0 key down Wat", "unknown key"},
      {"0 key press W", "down, up or tap"},
      {"0 mouse down thumb", "left, right or middle"},
      {"1 wiggle", "unknown event"},
      {"\n\n1 key down W extra", "line 3: unexpected"},
  };
  for (const auto& [text, message] : bad) {
    EXPECT_FALSE(s.parse(text, error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

// Script positions are pixels from the bottom-left corner of the screen the input has when the event
// plays; one off that screen is logged with its line (and still plays), a move never is.
TEST(InputScript, PositionsOffTheScreenAreLoggedWithTheirLine) {
  struct Case {
    const char* script;
    int warnings;
    const char* says;
  };
  // The far corner (1280, 720) still counts as on screen. Scripts that set no screen are measured
  // against 1920x1080. Four bad positions give three warnings, the third announcing the silence.
  const Case cases[] = {
      {"0 screen 1280 720\n1 mouse pos 640 159\n2 mouse pos 0 0\n3 mouse pos 1280 720\n", 0, ""},
      {"0 screen 1280 720\n1 mouse move 5000 -9000\n", 0, ""},
      {"0 screen 1280 720\n1 mouse pos 960 238\n2 mouse pos 1290 10\n", 1,
       "input script line 3 (2 s): mouse pos at (1290, 10) is off the 1280x720 screen (positions are pixels from "
       "the bottom-left corner)"},
      {"0 mouse pos 640 -1\n", 1, "line 1 (0 s): mouse pos at (640, -1) is off the 1920x1080 screen"},
      {"0 screen 1280 720\n0.5 touch down 2 100 900\n", 1, "line 2 (0.5 s): touch down at (100, 900)"},
      {"1 mouse pos -1 0\n2 mouse pos -2 0\n3 mouse pos -3 0\n4 mouse pos -4 0\n", 3,
       "line 3 (3 s): mouse pos at (-3, 0) is off the 1920x1080 screen (positions are pixels from the bottom-left "
       "corner); further positions off the screen are not reported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    eng::InputScript s;
    std::string error;
    ASSERT_TRUE(s.parse(c.script, error)) << error;
    eng::Input in;
    eng::log().startCapture();
    // Time 10 lies past every event, so the whole script plays in this one call.
    s.feed(in, 10);
    in.beginFrame(0.016f);
    const auto lines = eng::log().captured();
    eng::log().stopCapture();
    EXPECT_EQ(static_cast<int>(lines.size()), c.warnings);
    EXPECT_TRUE(s.finished());
    if (c.warnings == 0) continue;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(lines.back().rfind("warning: ", 0), 0u) << lines.back();
    EXPECT_NE(lines.back().find(c.says), std::string::npos) << lines.back();
  }
  // The event still plays, and a recording's player can keep quiet about it.
  eng::InputScript quiet;
  quiet.reportOffScreen = false;
  std::string error;
  ASSERT_TRUE(quiet.parse("0 mouse pos 2000 50\n", error));
  eng::Input in;
  eng::log().startCapture();
  quiet.feed(in, 0);
  in.beginFrame(0.016f);
  EXPECT_TRUE(eng::log().captured().empty());
  eng::log().stopCapture();
  EXPECT_EQ(in.mousePosition(), eng::Vec2(2000, 50));
}

TEST(Log, CapturesExactLines) {
  eng::log().startCapture();
  eng::logInfo("CORRECT");
  eng::logWarning("odd ", 3);
  // An info line is logged without a prefix, while the warning gets one and has its arguments
  // joined.
  EXPECT_EQ(eng::log().countLine("CORRECT"), 1);
  EXPECT_TRUE(eng::log().contains("warning: odd 3"));
  eng::log().stopCapture();
}
