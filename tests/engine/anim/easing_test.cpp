/*
 * Checks the easing functions and curves as pure calculations, then runs tweens on a runtime.
 * Tweens hand their values to callbacks as frames pass, so those tests compare captured variables
 * after a number of frames. Unless marked unscaled, a tween follows the runtime's time scale.
 */
#include <gtest/gtest.h>

#include "fixture.h"

using namespace animtest;

TEST(Easing, SineCurvesAtStartMiddleAndEnd) {
  struct Case {
    eng::Ease ease;
    float atHalf;
  };
  // At one half a sine ease has covered an eighth of a full turn: the square root of 0.5 is about
  // 0.707, so InSine gives 0.293 and OutSine 0.707.
  const Case cases[] = {
      {eng::Ease::InSine, 1 - std::sqrt(0.5f)},  // starts slow
      {eng::Ease::OutSine, std::sqrt(0.5f)},     // ends slow
      {eng::Ease::InOutSine, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(eng::ease(c.ease, 0), 0);
    EXPECT_NEAR(eng::ease(c.ease, 0.5f), c.atHalf, 1e-6f);
    EXPECT_FLOAT_EQ(eng::ease(c.ease, 1), 1);
    EXPECT_FLOAT_EQ(eng::ease(c.ease, 2), 1) << "clamped";
  }
}

TEST(Curve, FlatKeysEaseAndHoldOutsideTheirRange) {
  // The doors' speed curve: (0, 1), (0.8, 1), (1, 0), flat tangents.
  const eng::Curve c = eng::Curve::flat({{0, 1}, {0.8f, 1}, {1, 0}});
  EXPECT_FLOAT_EQ(c.evaluate(-1), 1);
  EXPECT_FLOAT_EQ(c.evaluate(0.4f), 1);
  // Halfway between the keys at 0.8 and 1, flat tangents at both ends make the curve symmetric, so
  // it passes through 0.5.
  EXPECT_NEAR(c.evaluate(0.9f), 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(c.evaluate(1), 0);
  EXPECT_FLOAT_EQ(c.evaluate(3), 0);
  EXPECT_NEAR(eng::Curve::linear({{0, 0}, {2, 4}}).evaluate(0.5f), 1, 1e-5f);
}

TEST(Tween, AlphaFadeKeepsTheColourAndEndsExactly) {
  eng::Runtime rt;
  eng::Entity& label = rt.createEntity("label");
  eng::Color color{0.2f, 0.4f, 0.6f, 0};
  auto& tw = eng::Tweener::on(label);
  const auto id = tw.alpha([&] { return color; }, [&](const eng::Color& c) { color = c; }, 1, 0.5f, eng::Ease::InSine);
  frames(rt, 15);  // half way
  EXPECT_NEAR(color.a, 1 - std::sqrt(0.5f), 0.02f);
  EXPECT_TRUE(tw.running(id));
  frames(rt, 16);
  EXPECT_FALSE(tw.running(id));
  // Exact comparison is intended: the last step must write the target alpha itself and leave red,
  // green and blue as they were read.
  EXPECT_EQ(color, (eng::Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST(Tween, ScaledTweensWaitWhilePausedAndUnscaledOnesGoOn) {
  eng::Runtime rt;
  auto& tw = eng::Tweener::on(rt.createEntity("e"));
  float scaled = 0, unscaled = 0;
  bool done = false;
  tw.value(
      0, 1, 0.25f, eng::Ease::Linear, [&](float v) { scaled = v; }, [&] { done = true; });
  tw.value(
      0, 1, 0.25f, eng::Ease::Linear, [&](float v) { unscaled = v; }, {}, true);
  rt.time().setTimeScale(0);
  // 20 frames are a third of a second, longer than the 0.25 s both tweens take.
  frames(rt, 20);
  EXPECT_FLOAT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(unscaled, 1);
  rt.time().setTimeScale(1);
  frames(rt, 20);
  EXPECT_FLOAT_EQ(scaled, 1);
  EXPECT_TRUE(done);
  // Finished tweens are dropped from the tweener, the scaled one and the unscaled one alike.
  EXPECT_EQ(tw.count(), 0u);
}
