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

TEST_F(DynamicResolution, OffLeavesTheChosenScale) {
  render.setDynamicResolution(false);
  render.setResolutionScale(0.75f);
  frames(300, 0.04f);
  EXPECT_FLOAT_EQ(render.resolutionScale(), 0.75f);
  render.setResolutionScale(3);
  EXPECT_FLOAT_EQ(render.resolutionScale(), 1.f) << "clamped to the screen";
}

}  // namespace
