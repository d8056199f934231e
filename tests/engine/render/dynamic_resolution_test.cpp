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
  EXPECT_GE(lowered, 0.5f) << "never below the lowest scale";
  frames(200, 0.025f);
  EXPECT_FLOAT_EQ(render.resolutionScale(), 0.5f) << "still over: down to the floor";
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
  EXPECT_FLOAT_EQ(render.resolutionScale(), 0.5f);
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
