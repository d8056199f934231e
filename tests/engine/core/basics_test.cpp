#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace {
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
  const eng::Quat manual =
      eng::angleAxis(60, eng::kUp) * eng::angleAxis(30, eng::kRight) * eng::angleAxis(45, eng::kForward);
  EXPECT_NEAR(eng::angleBetween(q, manual), 0, 1e-3);
  expectNear(eng::quatToEuler(q), e);
  expectNear(eng::quatToEuler(eng::eulerToQuat({-10, 370, 0})), {350, 10, 0});
}

TEST(Random, RangesHonourTheirBounds) {
  eng::Random r(7);
  bool sawLow = false, sawHighMinusOne = false;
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
  EXPECT_EQ(r.range(3, 3), 3);
  eng::Random a(42), b(42);
  EXPECT_EQ(a.range(0, 1000000), b.range(0, 1000000)) << "seeded runs repeat";
}

TEST(Input, KeyboardAxesRampAndSnapThroughZero) {
  eng::Input in;
  in.pressKey(eng::Key::W);
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.keyDown(eng::Key::W));
  EXPECT_NEAR(in.axis("Vertical"), 0.3f, 1e-5);
  EXPECT_EQ(in.axisRaw("Vertical"), 1);
  in.beginFrame(0.5f);
  EXPECT_FALSE(in.keyDown(eng::Key::W));
  EXPECT_TRUE(in.key(eng::Key::W));
  EXPECT_EQ(in.axis("Vertical"), 1);
  in.releaseKey(eng::Key::W);
  in.pressKey(eng::Key::S);
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.keyUp(eng::Key::W));
  EXPECT_NEAR(in.axis("Vertical"), -0.3f, 1e-5) << "reversing snaps to zero first";
  in.releaseKey(eng::Key::S);
  in.beginFrame(0.05f);
  EXPECT_NEAR(in.axis("Vertical"), -0.15f, 1e-5);
}

TEST(Input, TapWithinOneFrameReadsDownThenUp) {
  eng::Input in;
  in.pressKey(eng::Key::E);
  in.releaseKey(eng::Key::E);
  in.beginFrame(0.016f);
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
  s.feed(in, 1.0);
  in.beginFrame(0.016f);
  EXPECT_TRUE(in.keyDown(eng::Key::E));
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_TRUE(s.finished());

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

TEST(Log, CapturesExactLines) {
  eng::log().startCapture();
  eng::logInfo("CORRECT");
  eng::logWarning("odd ", 3);
  EXPECT_EQ(eng::log().countLine("CORRECT"), 1);
  EXPECT_TRUE(eng::log().contains("warning: odd 3"));
  eng::log().stopCapture();
}
