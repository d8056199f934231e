// The dynamic resolution scale, fed frame times directly (no GPU needed).
#include <gtest/gtest.h>

#include "engine/core/main_loop.h"
#include "engine/render/render_system.h"

namespace {

struct DynamicResolution : ::testing::Test {
  eng::Runtime rt;
  eng::RenderSystem& render = rt.system<eng::RenderSystem>();

  void frames(int n, float seconds) {
    for (int i = 0; i < n; ++i) render.frameWorked(seconds);
  }
};

TEST_F(DynamicResolution, LowersTheScaleWhenFramesRunOverAndRaisesItWithRoom) {
  render.setDynamicResolution(true);
  frames(200, 0.025f);  // 25 ms frames against a 16.7 ms budget
  const float lowered = render.resolutionScale();
  EXPECT_LT(lowered, 1.f);
  EXPECT_GE(lowered, eng::RenderSystem::kLowestScale) << "never below the lowest scale";
  frames(200, 0.025f);
  EXPECT_FLOAT_EQ(render.resolutionScale(), eng::RenderSystem::kLowestScale) << "still over: down to the floor";
  frames(2000, 0.006f);  // plenty of room
  EXPECT_FLOAT_EQ(render.resolutionScale(), 1.f);
  frames(400, 0.0155f);  // just under the budget: left alone
  EXPECT_FLOAT_EQ(render.resolutionScale(), 1.f);
}

// Frames that fit the budget with a lone hitch among them (a scene load, a shader built): the
// hitch costs a step of detail at most, never a fall to the floor.
TEST_F(DynamicResolution, ALoneHitchCostsAStepAtMost) {
  render.setDynamicResolution(true);
  frames(100, 0.014f);
  ASSERT_FLOAT_EQ(render.resolutionScale(), 1.f);
  for (float hitch : {0.3f, 0.08f, 1.5f}) {
    render.frameWorked(hitch);
    frames(60, 0.014f);
    EXPECT_GE(render.resolutionScale(), 0.9f) << "after a " << hitch * 1000 << " ms frame";
    frames(400, 0.012f);  // room again: back to full detail
    EXPECT_FLOAT_EQ(render.resolutionScale(), 1.f);
  }
  frames(300, 0.3f);  // slow frames that stay slow are a real cost: down to the floor
  EXPECT_FLOAT_EQ(render.resolutionScale(), eng::RenderSystem::kLowestScale);
}

// Views whose pixels cost with the square of the scale: one just over the budget is brought inside
// it; when the cost jumps for good (a popup over the checkpoint, a crowd) the scale follows within a
// few dozen frames, then holds steady with the frames inside the budget.
TEST_F(DynamicResolution, FollowsALastingRiseInCostAndThenHoldsSteady) {
  render.setDynamicResolution(true);
  auto drawn = [&](float fullCost) { return fullCost * render.resolutionScale() * render.resolutionScale(); };
  // Just over the budget at full size: a paced frame has no slack, so that is a late frame every
  // time, not a near miss to leave alone.
  for (int i = 0; i < 100; ++i) render.frameWorked(drawn(0.0169f));
  EXPECT_LT(render.resolutionScale(), 1.f);
  EXPECT_LE(drawn(0.0169f), 1.f / 60);
  for (int i = 0; i < 400; ++i) render.frameWorked(drawn(0.010f));
  ASSERT_FLOAT_EQ(render.resolutionScale(), 1.f);
  int late = 0;
  for (int i = 0; i < 60; ++i) {
    render.frameWorked(drawn(0.040f));
    if (i >= 40 && drawn(0.040f) > 1.f / 60) ++late;
  }
  EXPECT_LE(render.resolutionScale(), 0.65f);
  EXPECT_EQ(late, 0) << "still over the budget 40 frames after the jump";
  const float settled = render.resolutionScale();
  int changes = 0;
  for (int i = 0; i < 600; ++i) {
    const float before = render.resolutionScale();
    render.frameWorked(drawn(0.040f));
    changes += render.resolutionScale() != before;
    EXPECT_LE(drawn(0.040f), 1.f / 60) << "frame " << i;
  }
  EXPECT_LE(changes, 1) << "no see-saw once settled (settled at " << settled << ")";
}

TEST_F(DynamicResolution, OffLeavesTheChosenScale) {
  render.setDynamicResolution(false);
  render.setResolutionScale(0.75f);
  frames(300, 0.04f);
  EXPECT_FLOAT_EQ(render.resolutionScale(), 0.75f);
  render.setResolutionScale(3);
  EXPECT_FLOAT_EQ(render.resolutionScale(), 1.f) << "clamped to the screen";
}

}  // namespace
