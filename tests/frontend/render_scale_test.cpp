/*
 * Checks how the text of the "RenderScale" preference becomes a renderer setting, first by parsing
 * alone and then through a runtime. The parsing test also turns accepted settings back into text
 * and parses them again. The runtime test stores a text, applies it and reads the renderer, each
 * step starting from the state the one before left.
 */
#include "frontend/render_scale.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"

namespace {

TEST(RenderScale, StoredValuesReadBackAsTheirSetting) {
  struct Case {
    const char* value;
    bool valid, dynamic;
    float scale;
  };
  // Both 0.25 and 1 are accepted, so the range includes its ends, and "0.5x" shows that the whole
  // text must be a number.
  const Case cases[] = {{"auto", true, true, 1},      {"off", true, false, 1},   {"0.75", true, false, 0.75f},
                        {"0.25", true, false, 0.25f}, {"1", true, false, 1},     {"0.2", false, false, 0},
                        {"1.5", false, false, 0},     {"fast", false, false, 0}, {"", false, false, 0},
                        {"0.5x", false, false, 0}};
  for (const Case& c : cases) {
    const auto s = gw::parseRenderScale(c.value);
    ASSERT_EQ(s.has_value(), c.valid) << c.value;
    if (!s) continue;
    EXPECT_EQ(s->dynamic, c.dynamic) << c.value;
    EXPECT_FLOAT_EQ(s->scale, c.scale) << c.value;
    // The scales are compared exactly, so the written text must not lose digits.
    EXPECT_EQ(gw::parseRenderScale(gw::renderScaleValue(*s))->scale, s->scale) << "round trip of " << c.value;
  }
}

TEST(RenderScale, TheStoredEntryReachesTheRenderer) {
  eng::Runtime rt;
  rt.setPrefs(std::make_unique<eng::Prefs>());
  auto& render = rt.system<eng::RenderSystem>();
  rt.prefs().setString("RenderScale", "0.6");
  gw::applyRenderScale(rt);
  EXPECT_FALSE(render.dynamicResolution());
  EXPECT_FLOAT_EQ(render.resolutionScale(), 0.6f);
  rt.prefs().setString("RenderScale", "auto");
  gw::applyRenderScale(rt);
  EXPECT_TRUE(render.dynamicResolution());
  // Dynamic resolution is on at this point, so a bad value that switched to a fixed scale would be
  // noticed.
  eng::log().startCapture();
  rt.prefs().setString("RenderScale", "huge");
  gw::applyRenderScale(rt);
  EXPECT_TRUE(render.dynamicResolution()) << "a bad value changes nothing";
  EXPECT_EQ(eng::log().countLine(
                "warning: settings: RenderScale \"huge\" is not auto, off or a scale from 0.25 to 1; ignored"),
            1);
  eng::log().stopCapture();
}

}  // namespace
