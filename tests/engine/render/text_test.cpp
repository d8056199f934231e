/*
 * Checks text from bytes to quads: UTF-8 decoding, glyph widths, line wrapping and alignment, then
 * the quads and clips that Draw2D records for a frame. The tests read recorded data instead of
 * pixels, so they can check positions, clip indices and colours directly. The last test covers the
 * pass that takes full-screen black rectangles out of the list and turns them into one brightness
 * factor. Quad order matters there, since a shade darkens what was recorded before it.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/render.h"

using namespace eng;

class TextTest : public ::testing::Test {
 protected:
  // Must stay declared before the font, which is a reference obtained from this runtime during
  // construction.
  Runtime rt;
  Font& font = rt.system<Fonts>().standard();
};

TEST_F(TextTest, DecodesUtf8WithReplacementForBrokenBytes) {
  EXPECT_EQ(utf8Codepoints("Aж€😀"), (std::u32string{U'A', U'ж', U'€', U'😀'}));
  // The literal is split because b is a hex digit and would otherwise be read as part of the \xFF
  // escape. The bad byte becomes one U+FFFD and decoding resumes at the next character.
  EXPECT_EQ(utf8Codepoints("a\xFF"
                           "b"),
            (std::u32string{U'a', 0xFFFD, U'b'}));
  EXPECT_EQ(utf8Codepoints("\xD0"), (std::u32string{0xFFFD})) << "truncated sequence";
}

TEST_F(TextTest, CyrillicIsMeasuredWithRealGlyphs) {
  ASSERT_TRUE(font.ok()) << "the standard face opens through fontconfig";
  const float w = font.preferredWidth("Страж ворот", 32);
  float sum = 0;
  for (char32_t c : utf8Codepoints("Страж ворот")) sum += font.advance(c, 32);
  // The width is the plain sum of advances, so kerning added to one side alone would break this.
  EXPECT_FLOAT_EQ(w, sum);
  EXPECT_GT(w, 100);
  EXPECT_LT(w, 300);
  EXPECT_GT(font.advance(U'ж', 32), font.advance(U'р', 32)) << "proportional widths";
  EXPECT_NEAR(font.preferredWidth("Страж ворот", 64), 2 * w, 0.1f * w) << "width scales with size";
  EXPECT_FLOAT_EQ(font.preferredWidth("ab\nabcd", 20), font.preferredWidth("abcd", 20)) << "widest line";
  // Empty text has no height either, not the height of one blank line.
  EXPECT_EQ(font.measure("", 20), Vec2(0, 0));
}

TEST_F(TextTest, WrapsAtSpacesWithinTheWidthAndAligns) {
  const std::string text = "Пропустить или ликвидировать этого выжившего";
  TextStyle style;
  style.size = 24;
  const float limit = 200;
  const TextLayout l = font.layout(text, style, limit);
  ASSERT_GT(l.lineWidths.size(), 2u);
  for (float w : l.lineWidths) EXPECT_LE(w, limit);
  EXPECT_FLOAT_EQ(l.size.y, l.lineWidths.size() * l.lineHeight);
  EXPECT_EQ(font.measure(text, 24, limit), l.size);
  // Glyph count is the text without its spaces: nothing is lost at the breaks.
  size_t letters = 0;
  for (char32_t c : utf8Codepoints(text)) letters += c != U' ';
  EXPECT_EQ(l.glyphs.size(), letters);

  style.align = TextAlign::Right;
  const TextLayout right = font.layout("ab", style, 300);
  // Pen positions run from 0 to the layout width, so the last glyph's pen plus its advance lands
  // on the right edge.
  EXPECT_NEAR(right.glyphs.back().pen.x + font.advance(U'b', 24), 300, 1e-3f);
  style.align = TextAlign::Center;
  const TextLayout centre = font.layout("ab", style, 300);
  EXPECT_NEAR(centre.glyphs.front().pen.x, (300 - centre.lineWidths[0]) / 2, 1e-3f);
}

TEST_F(TextTest, A2dTextRunLandsInsideItsBoxAndClipsNest) {
  Draw2D d(rt.system<Fonts>());
  TextStyle style;
  style.size = 30;
  style.valign = TextVAlign::Top;
  const Rect2D box{100, 100, 400, 200};
  d.text("Страж ворот", box, style);
  ASSERT_FALSE(d.quads().empty());
  for (const Quad2D& q : d.quads()) {
    EXPECT_EQ(q.texture, font.atlas());
    for (const Vec2& p : q.corners) {
      EXPECT_GE(p.x, box.x);
      EXPECT_LE(p.x, box.xMax());
      // Here y grows upwards: the box spans 100 to 300, and the text must stay between 240 and
      // 300.
      EXPECT_GE(p.y, box.yMax() - 2 * style.size) << "top-aligned text sits at the top of the box";
      EXPECT_LE(p.y, box.yMax());
    }
  }
  d.clear();
  d.pushClip({0, 0, 100, 100});
  d.pushClip({50, 50, 100, 100});
  // This lies wholly outside the inner clip (x and y from 50 to 100) yet is still recorded; the
  // quad just carries its clip's index, and -1 means no clip.
  d.rect({0, 0, 10, 10}, {1, 0, 0, 1});
  d.popClip();
  d.rect({0, 0, 10, 10}, {1, 0, 0, 1});
  d.popClip();
  d.rect({0, 0, 10, 10}, {1, 0, 0, 1});
  ASSERT_EQ(d.quads().size(), 3u);
  EXPECT_EQ(d.clips()[d.quads()[0].clip], (Rect2D{50, 50, 50, 50})) << "nested clips intersect";
  EXPECT_EQ(d.clips()[d.quads()[1].clip], (Rect2D{0, 0, 100, 100}));
  EXPECT_EQ(d.quads()[2].clip, -1);
}

TEST_F(TextTest, TwoDCommandsLastOneFrame) {
  auto& rs = rt.system<RenderSystem>();
  rs.draw2d().rect({0, 0, 10, 10}, {1, 1, 1, 1});
  EXPECT_EQ(rs.draw2d().quads().size(), 1u);
  rt.frame(1 / 60.f);
  EXPECT_TRUE(rs.draw2d().quads().empty()) << "cleared at the end of the frame, also headless";
}

TEST_F(TextTest, ScreenShadesBecomeOneBrightnessAndDarkenWhatLiesUnderThem) {
  const Vec2 screen{100, 50};
  Draw2D d(rt.system<Fonts>());
  d.rect({10, 10, 5, 5}, {1, 0.5f, 0, 1});
  d.rect({0, 0, 100, 50}, {0, 0, 0, 0.5f});           // a shade
  d.rect({0, 0, 100, 50}, {0.2f, 0.2f, 0.2f, 0.5f});  // coloured: drawn as it is
  d.pushClip({10, 10, 20, 20});
  d.rect({0, 0, 100, 50}, {0, 0, 0, 0.5f});  // clipped inside the screen: drawn as it is
  d.popClip();
  d.pushClip({-5, -5, 200, 200});
  d.rect({-10, -10, 120, 70}, {0, 0, 0, 0.25f});  // a shade: its clip and its rectangle cover the screen
  d.popClip();
  // This diamond covers the whole screen and is black, but its edges are not parallel to the
  // screen's, so it stays an ordinary quad.
  d.quad({Vec2{-60, 25}, Vec2{50, -60}, Vec2{160, 25}, Vec2{50, 110}}, nullptr, {0, 0, 0, 0.5f});  // turned
  d.rect({20, 20, 5, 5}, {1, 1, 1, 1});

  // Each shade multiplies the brightness by 1 - alpha: 0.8 * 0.5 * 0.75 = 0.3. The two shades
  // leave the list, so five of the seven quads remain.
  EXPECT_FLOAT_EQ(d.takeScreenShades(screen, 0.8f), 0.8f * 0.75f * 0.5f) << "the layers over it darken it too";
  const auto& q = d.quads();
  ASSERT_EQ(q.size(), 5u);
  const auto rgb = [](const Quad2D& quad) { return Vec3(quad.color.r, quad.color.g, quad.color.b); };
  // Recorded before both shades, so it takes the full 0.3: red 1 becomes 0.3 and green 0.5 becomes
  // 0.15.
  EXPECT_NEAR(glm::distance(rgb(q[0]), Vec3(0.3f, 0.15f, 0)), 0, 1e-5f) << "under every shade";
  EXPECT_NEAR(q[1].color.r, 0.2f * 0.8f * 0.75f, 1e-5f) << "under the second shade only";
  EXPECT_EQ(q[1].color.a, 0.5f) << "alpha is left alone";
  // The clipped black rectangle keeps its index into the clip list.
  EXPECT_EQ(q[2].clip, 0);
  EXPECT_EQ(q[3].corners[0], Vec2(-60, 25));
  EXPECT_NEAR(q[4].color.r, 0.8f, 1e-5f) << "over every shade of this layer";

  d.clear();
  d.rect({10, 10, 5, 5}, {1, 1, 1, 1});
  d.rect({0, 0, 100, 50}, {0, 0, 0, 1});
  d.rect({20, 20, 5, 5}, {1, 1, 1, 1});
  // Alpha 1 gives a factor of exactly 0, so the quad beneath is dropped along with the shade, and
  // the one recorded later survives.
  EXPECT_EQ(d.takeScreenShades(screen), 0) << "a black screen";
  ASSERT_EQ(d.quads().size(), 1u) << "what lies under a black screen is not drawn";
  EXPECT_EQ(d.quads()[0].corners[0], Vec2(20, 20));
}
