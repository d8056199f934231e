#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

class Drawing : public UiFixture {};

TEST_F(Drawing, DrawListIsInPixelsWithGroupAlphaMasksAndOrder) {
  rt.input().setScreenSize({960, 540});  // half the reference size
  RectTransform& panel = box("Panel", root(), {100, 100}, {400, 200});
  panel.entity().getComponent<Image>()->setColor({1, 0, 0, 0.5f});
  panel.entity().addComponent<CanvasGroup>().setAlpha(0.5f);
  panel.entity().addComponent<RectMask>();
  RectTransform& inner = box("Inner", panel.entity(), {300, 0}, {200, 100});
  box("Hidden", root(), {0, 0}, {10, 10}).entity().setActive(false);

  const UiDrawList list = ui().buildDrawList();
  ASSERT_EQ(list.cmds.size(), 2u);
  const UiDrawCmd& p = list.cmds[0];
  EXPECT_EQ(p.rect, (Rect{{50, 50}, {250, 150}}));
  EXPECT_FLOAT_EQ(p.color.a, 0.25f);
  const UiDrawCmd& i = list.cmds[1];
  EXPECT_EQ(i.rect, (Rect{{200, 50}, {300, 100}}));
  EXPECT_TRUE(i.clipped);
  EXPECT_EQ(i.clip, (Rect{{50, 50}, {250, 150}}));
  EXPECT_FLOAT_EQ(i.color.a, 0.5f);

  panel.entity().getComponent<CanvasGroup>()->setAlpha(0);
  EXPECT_TRUE(ui().buildDrawList().cmds.empty());
  (void)inner;
}

TEST_F(Drawing, SlicedSpriteKeepsItsCornersAndFillCutsFromTheLeft) {
  RectTransform& r = box("Panel", root(), {0, 0}, {300, 100});
  Image& img = *r.entity().getComponent<Image>();
  img.setSprite(sprites::roundedRect(12));  // 28 px square, borders of 13
  UiDrawList list = ui().buildDrawList();
  ASSERT_EQ(list.cmds.size(), 9u);
  EXPECT_EQ(list.cmds[0].rect, (Rect{{0, 0}, {13, 13}}));
  EXPECT_EQ(list.cmds[8].rect, (Rect{{287, 87}, {300, 100}}));
  EXPECT_EQ(list.cmds[4].rect, (Rect{{13, 13}, {287, 87}}));
  // The centre, most of a panel, is only opaque white: a plain quad with no texture to sample.
  EXPECT_EQ(list.cmds[4].sprite, nullptr);
  for (int i : {0, 1, 3, 5, 7, 8}) EXPECT_NE(list.cmds[i].sprite, nullptr) << i;
  // An outline's centre holds nothing: not drawn at all.
  img.setSprite(sprites::roundedOutline(12, 3));
  list = ui().buildDrawList();
  ASSERT_EQ(list.cmds.size(), 8u);
  for (const UiDrawCmd& cmd : list.cmds) EXPECT_NE(cmd.rect, (Rect{{13, 13}, {287, 87}}));
  // A centre with colour in it keeps its texture.
  SpritePainter painter(28, 28);
  painter.fillRoundedRect({{0, 0}, {28, 28}}, 12, Color{0.5f, 0.5f, 0.5f, 1});
  img.setSprite(painter.finish(Vec4(13)));
  list = ui().buildDrawList();
  ASSERT_EQ(list.cmds.size(), 9u);
  EXPECT_NE(list.cmds[4].sprite, nullptr);

  img.setSprite(sprites::circle());
  img.setFillAmount(0.25f);
  list = ui().buildDrawList();
  ASSERT_EQ(list.cmds.size(), 1u);
  EXPECT_EQ(list.cmds[0].rect, (Rect{{0, 0}, {75, 100}}));
  EXPECT_FLOAT_EQ(list.cmds[0].uv.max.x, 0.25f);
}

TEST_F(Drawing, RawImageCarriesItsTexture) {
  struct FakeTexture {
    int id = 7;
  };
  RectTransform& r = uiElement(rt, "Screen", root());
  RawImage& raw = r.entity().addComponent<RawImage>();
  raw.setTexture(UiTexture::of(std::make_shared<FakeTexture>()));
  const UiDrawList list = ui().buildDrawList();
  ASSERT_EQ(list.cmds.size(), 1u);
  ASSERT_NE(list.cmds[0].texture.as<FakeTexture>(), nullptr);
  EXPECT_EQ(list.cmds[0].texture.as<FakeTexture>()->id, 7);
  EXPECT_EQ(list.cmds[0].texture.as<int>(), nullptr);
}

TEST_F(Drawing, LabelsWrapAlignAndMeasureUtf8) {
  EXPECT_EQ(encodeUtf8(U"ворот ✓"), "ворот ✓");

  RectTransform& r = box("Text", root(), {100, 100}, {0, 200}, false);
  Label& label = r.entity().addComponent<Label>();
  label.setFontSize(40);
  label.setText("Страж ворот");
  const TextMetrics& m = ui().metrics();
  float expected = 0;
  for (char32_t c : std::u32string_view(U"Страж ворот")) expected += m.advance("", c, 40);
  EXPECT_FLOAT_EQ(label.preferredWidth(), expected);

  // Wrapping at a width that fits one word breaks between words and never splits them.
  r.setSize({label.preferredWidth() * 0.7f, 200});
  auto lines = label.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Страж");
  EXPECT_EQ(lines[1].text, "ворот");
  EXPECT_FLOAT_EQ(label.preferredHeight(), 2 * m.lineHeight("", 40));
  label.setWrap(false);
  EXPECT_EQ(label.lines().size(), 1u);
  label.setText("one\ntwo\n");
  EXPECT_EQ(label.lines().size(), 3u);

  // A word wider than the line is broken between letters.
  const auto broken = layoutText(ApproximateMetrics(), "Mono", "abcdefgh", 10, 30);  // 6 units per letter, 5 a line
  ASSERT_EQ(broken.size(), 2u);
  EXPECT_EQ(broken[0].text, "abcde");

  label.setWrap(true);
  label.setText("Hi");
  label.setAlignment(HAlign::Right, VAlign::Bottom);
  const UiDrawList list = ui().buildDrawList();
  ASSERT_EQ(list.cmds.size(), 1u);
  EXPECT_EQ(list.cmds[0].kind, UiDrawKind::Text);
  EXPECT_EQ(list.cmds[0].text, "Hi");
  EXPECT_NEAR(list.cmds[0].rect.max.x, r.canvasRect().max.x, 1e-3f);
  EXPECT_NEAR(list.cmds[0].rect.min.y, 100 + m.lineHeight("", 40) - m.ascent("", 40), 1e-3f);
}

// A scaled panel shrinks its text with its box, so the text stays inside the box it was laid out in.
TEST_F(Drawing, TextUnderAScaledRectangleIsScaledWithIt) {
  rt.input().setScreenSize({1920, 1080});  // one pixel per canvas unit
  RectTransform& panel = box("Panel", root(), {0, 0}, {800, 200});
  panel.entity().transform().setLocalScale(Vec3(0.5f));
  RectTransform& r = uiElement(rt, "Text", panel.entity());
  r.place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200});
  Label& label = r.entity().addComponent<Label>();
  label.setFontSize(100);
  label.setText("Страж ворот");
  label.setAlignment(HAlign::Center, VAlign::Middle);
  const UiDrawList list = ui().buildDrawList();
  ASSERT_FALSE(list.cmds.empty());
  const UiDrawCmd& text = list.cmds.back();
  ASSERT_EQ(text.kind, UiDrawKind::Text);
  EXPECT_FLOAT_EQ(text.fontSize, 50);
  // Glyph advances round at each pixel size, so the halved line is only about half as wide.
  EXPECT_NEAR(text.rect.size().x, label.preferredWidth() * 0.5f, label.preferredWidth() * 0.02f);
}

TEST_F(Drawing, PainterRecordsTexturesClipsAndTextIntoThe2DLayer) {
  RectTransform& panel = box("Panel", root(), {0, 0}, {400, 200});
  panel.entity().getComponent<Image>()->setSprite(sprites::roundedRect(12));
  panel.entity().addComponent<RectMask>();
  box("Inside", panel.entity(), {350, 0}, {100, 50});
  RectTransform& text = box("Text", panel.entity(), {0, 100}, {400, 100}, false);
  text.entity().addComponent<Label>().setText("Да");

  UiPainter painter;
  Draw2D layer(rt.system<Fonts>());
  painter.paint(ui().buildDrawList(), layer);
  const auto& quads = layer.quads();
  ASSERT_EQ(quads.size(), 9u + 1u + 2u);  // nine slices, the solid child, two glyphs
  ASSERT_NE(quads[0].texture, nullptr);
  EXPECT_EQ(quads[8].texture, quads[0].texture);  // one texture per sprite
  EXPECT_EQ(quads[9].texture, nullptr);
  for (const auto& q : quads) {
    ASSERT_GE(q.clip, 0);
    EXPECT_EQ(layer.clips()[q.clip], (Rect2D{0, 0, 400, 200}));
  }
  EXPECT_NE(quads[10].texture, quads[0].texture);  // glyphs come from the font atlas
  EXPECT_EQ(painter.cachedTextures(), 1u);

  panel.entity().getComponent<Image>()->setSprite(nullptr);
  layer.clear();
  painter.paint(ui().buildDrawList(), layer);
  painter.paint(ui().buildDrawList(), layer);
  EXPECT_EQ(painter.cachedTextures(), 0u);  // released with its sprite
}

// Corners of a quad, compared to a tolerance (turns go through sin and cos).
void expectCorners(const std::array<Vec2, 4>& got, const std::array<Vec2, 4>& want) {
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(got[k].x, want[k].x, 1e-3f) << "corner " << k;
    EXPECT_NEAR(got[k].y, want[k].y, 1e-3f) << "corner " << k;
  }
}

TEST_F(Drawing, ATurnedRectangleDrawsTurnedQuadsAndItsChildrenTurnWithIt) {
  rt.input().setScreenSize({960, 540});  // half the reference size: canvas units are half pixels
  RectTransform& panel = uiElement(rt, "Panel", root());
  panel.place(Vec2(0), {0.5f, 0.5f}, {800, 600}, {400, 200});  // centre (400, 300) px, 200x100 px
  panel.entity().addComponent<Image>().setSprite(sprites::circle());
  RectTransform& tip = uiElement(rt, "Tip", panel.entity());
  tip.place(Vec2(1), {0.5f, 0.5f}, Vec2(0), {40, 40});  // centred on the panel's top-right corner
  tip.entity().addComponent<Image>();
  panel.transform().rotate({0, 0, 90});  // as a spinning button turns its ring

  UiDrawList list = ui().buildDrawList();
  ASSERT_EQ(list.cmds.size(), 2u);
  const UiDrawCmd p = list.cmds[0];  // a copy: the list is built again below
  ASSERT_TRUE(p.turned);
  EXPECT_EQ(p.rect, (Rect{{300, 250}, {500, 350}}));  // upright, about the pivot
  // Each corner (x, y) from the centre goes to (-y, x): a quarter turn counter-clockwise.
  expectCorners(p.corners, {Vec2{450, 200}, Vec2{450, 400}, Vec2{350, 400}, Vec2{350, 200}});
  // The child sits on the turned corner (500, 350) -> (350, 400) and is turned as well.
  ASSERT_TRUE(list.cmds[1].turned);
  expectCorners(list.cmds[1].corners, {Vec2{360, 390}, Vec2{360, 410}, Vec2{340, 410}, Vec2{340, 390}});
  // Its own turn adds to the parent's: half a turn in all.
  tip.setRotation(90);
  EXPECT_NEAR(tip.rotation(), 90, 1e-3f);
  list = ui().buildDrawList();
  expectCorners(list.cmds[1].corners, {Vec2{360, 410}, Vec2{340, 410}, Vec2{340, 390}, Vec2{360, 390}});
  // The bounds on the canvas are the turned box's; a point maps back exactly.
  const Rect bounds = panel.canvasRect();
  EXPECT_NEAR(bounds.min.x, 700, 1e-3f);
  EXPECT_NEAR(bounds.max.y, 800, 1e-3f);
  // (450, 400) px is where the upright bottom-right corner, (200, -100) from the pivot, turned to.
  const Vec2 local = panel.canvasToLocal({900, 800});
  EXPECT_NEAR(local.x, 200, 1e-3f);
  EXPECT_NEAR(local.y, -100, 1e-3f);

  // The painter hands the turned corners to the 2D layer.
  UiPainter painter;
  Draw2D layer(rt.system<Fonts>());
  painter.paint(list, layer);
  ASSERT_EQ(layer.quads().size(), 2u);
  expectCorners(layer.quads()[0].corners, p.corners);
  EXPECT_NE(layer.quads()[0].texture, nullptr);

  // A full turn back draws upright again.
  panel.transform().rotate({0, 0, -90});
  tip.setRotation(0);
  list = ui().buildDrawList();
  EXPECT_FALSE(list.cmds[0].turned);
  EXPECT_FALSE(list.cmds[1].turned);
  EXPECT_EQ(list.cmds[1].rect, (Rect{{490, 340}, {510, 360}}));
}

TEST(SpritePainterTest, ARingWithAGapLeavesItsTopOpen) {
  const auto closed = sprites::ring(0.12f);
  const auto open = sprites::ring(0.12f, 40);
  // The stroke runs just inside the edge: 62 px at the top and bottom, 1 px at the sides.
  EXPECT_GT(closed->pixel(32, 61).a, 0.9f);
  EXPECT_EQ(open->pixel(32, 61).a, 0);
  EXPECT_GT(open->pixel(32, 2).a, 0.9f);
  EXPECT_GT(open->pixel(2, 32).a, 0.9f);
  EXPECT_GT(open->pixel(61, 32).a, 0.9f);
}

TEST(SpritePainterTest, ShapesCoverTheirInsideWithSoftEdges) {
  SpritePainter p(32, 32);
  p.fillCircle({16, 16}, 10.3f, {1, 0, 0, 1});
  p.line({0, 0}, {31, 0}, 2, {0, 0, 1, 1});
  auto s = p.finish();
  EXPECT_EQ(s->pixel(16, 16), (Color{1, 0, 0, 1}));
  EXPECT_EQ(s->pixel(30, 30).a, 0);
  const float edge = s->pixel(26, 16).a;  // the rim crosses the pixel at x = 26
  EXPECT_GT(edge, 0.2f);
  EXPECT_LT(edge, 0.8f);
  EXPECT_EQ(s->pixel(10, 0), (Color{0, 0, 1, 1}));
  EXPECT_NE(sprites::icon("check")->id, sprites::icon("check")->id);
  const auto check = sprites::icon("check");
  EXPECT_GT(check->pixel(27, 18).a, 0.9f);
  EXPECT_EQ(sprites::icon("no such icon")->pixel(32, 32).a, 0);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// The vignette hands its look to the renderer, faded by its groups and in screen pixels, and draws no
// quad of its own.
class VignetteDrawing : public UiFixture {};

TEST_F(VignetteDrawing, IsShadedByTheRendererAtItsGroupsAlpha) {
  rt.input().setScreenSize({1280, 720});  // two thirds of the canvas's pixels
  RectTransform& holder = box("Vignette", root(), Vec2(0), Vec2(1920, 1080), false);
  auto& group = holder.entity().addComponent<CanvasGroup>();
  auto& edges = holder.entity().addComponent<Vignette>();
  edges.setColor({0, 0, 0, 0.4f});
  edges.reach = 540;
  edges.cornerRadius = 300;
  group.setAlpha(0.5f);
  RenderSystem& render = rt.system<RenderSystem>();
  edges.onLateUpdate();
  const ScreenVignette& look = render.frameEffects().vignette;
  EXPECT_FLOAT_EQ(look.darkness, 0.2f);
  EXPECT_NEAR(look.reach, 360, 1e-3);
  EXPECT_NEAR(look.cornerRadius, 200, 1e-3);
  frame();
  EXPECT_TRUE(ui().buildDrawList().cmds.empty()) << "no blended layer";
  EXPECT_FLOAT_EQ(render.frameEffects().vignette.darkness, 0) << "cleared with the frame";
  group.setAlpha(0);
  edges.onLateUpdate();
  EXPECT_FLOAT_EQ(render.frameEffects().vignette.darkness, 0) << "faded out: none";
}

}  // namespace
}  // namespace eng::test
