/*
 * Checks how rectangles, the canvas and the grid turn their settings into positions and sizes.
 * Expected rectangles are worked out by hand from round numbers, in canvas units with y pointing
 * up. Rectangles are read straight after the setters without running a frame, so the results must
 * be current on demand. The grid is the exception: its apply() has to be called before the cells
 * are measured.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

// One row of the table: the settings for a child and the rectangle they must produce. A size delta
// is added to the span between the anchors, so it is the plain size when the anchors coincide and
// an inset, when negative, if they are apart.
struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, position, sizeDelta, scale;
  Rect expected;  // canvas units, in a parent covering (100, 100)-(500, 300)
};

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchorsPivotPositionSizeAndScale) {
  // In "stretch with inset" the anchors span the 400x200 parent, so deltas of -20 and -40 leave
  // 380x160, centred: 110 to 490 across and 120 to 280 up.
  const LayoutCase cases[] = {
      {"centred", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), {100, 50}, Vec2(1), {{250, 175}, {350, 225}}},
      {"bottom-left pivot", Vec2(0), Vec2(0), Vec2(0), {10, 20}, {100, 50}, Vec2(1), {{110, 120}, {210, 170}}},
      {"top-right corner", Vec2(1), Vec2(1), Vec2(1), {-10, -10}, {40, 40}, Vec2(1), {{450, 250}, {490, 290}}},
      {"stretch with inset", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), {-20, -40}, Vec2(1), {{110, 120}, {490, 280}}},
      {"stretch across, fixed height at top",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       Vec2(0),
       {0, 30},
       Vec2(1),
       {{100, 270}, {500, 300}}},
      {"scaled about the pivot",
       Vec2(0.5f),
       Vec2(0.5f),
       Vec2(0.5f),
       Vec2(0),
       {100, 50},
       Vec2(2),
       {{200, 150}, {400, 250}}},
      {"scaled about a corner pivot",
       Vec2(0),
       Vec2(0),
       Vec2(0),
       Vec2(0),
       {100, 50},
       {0.5f, 2},
       {{100, 100}, {150, 200}}},
  };
  RectTransform& parent = box("Parent", root(), {100, 100}, {400, 200});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& r = uiElement(rt, c.name, parent.entity());
    r.setAnchors(c.anchorMin, c.anchorMax);
    r.setPivot(c.pivot);
    r.setAnchoredPosition(c.position);
    r.setSizeDelta(c.sizeDelta);
    r.setScale(c.scale);
    const Rect got = r.canvasRect();
    EXPECT_NEAR(got.min.x, c.expected.min.x, 1e-3f);
    EXPECT_NEAR(got.min.y, c.expected.min.y, 1e-3f);
    EXPECT_NEAR(got.max.x, c.expected.max.x, 1e-3f);
    EXPECT_NEAR(got.max.y, c.expected.max.y, 1e-3f);
  }
}

TEST_F(LayoutTest, ParentScaleAndStretchMarginsCarryToChildren) {
  RectTransform& parent = box("Parent", root(), {100, 100}, {400, 200});
  parent.setScale(Vec2(0.5f));
  RectTransform& child = uiElement(rt, "Child", parent.entity());
  // An off-centre pivot shows that the margins alone decide the stretched box.
  child.setPivot({0.25f, 0.75f});
  child.stretch({10, 20, 30, 40});  // left, bottom, right, top
  // Size is in the child's own units, before the parent's scale: 400 - 10 - 30 = 360 and 200 - 20
  // - 40 = 140. On the canvas it halves to 180x70, starting at 100 + 10 / 2 = 105 and 100 + 20 / 2
  // = 110.
  EXPECT_EQ(child.size(), Vec2(360, 140));
  const Rect r = child.canvasRect();
  EXPECT_NEAR(r.min.x, 105, 1e-3f);  // the parent shrinks toward its bottom-left pivot
  EXPECT_NEAR(r.min.y, 110, 1e-3f);
  EXPECT_NEAR(r.max.x, 285, 1e-3f);
  EXPECT_NEAR(r.max.y, 180, 1e-3f);
  child.setSize({50, 60});
  EXPECT_EQ(child.size(), Vec2(50, 60));
}

TEST_F(LayoutTest, CanvasScalesFromTheReferenceResolution) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  // Match 0 follows the width and 1 the height. At 3840x1080 those ratios are 2 and 1, and halfway
  // gives their geometric mean, about 1.414, not the average 1.5.
  const Case cases[] = {{{1920, 1080}, 0.5f, 1},
                        {{1280, 720}, 0.5f, 2.f / 3},
                        {{3840, 1080}, 0.f, 2},
                        {{3840, 1080}, 1.f, 1},
                        {{3840, 1080}, 0.5f, std::sqrt(2.f)}};
  for (const auto& c : cases) {
    rt.input().setScreenSize(c.screen);
    canvas->setMatch(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    // Canvas units times the scale must give back the screen: at 1280x720 the canvas is still 1920
    // wide, and 1920 * 2/3 = 1280.
    EXPECT_NEAR(canvas->size().x * canvas->scaleFactor(), c.screen.x, 1e-2f);
    EXPECT_EQ(canvas->rectTransform().canvasRect().max, canvas->size());
  }
}

TEST_F(LayoutTest, GridPlacesCellsInRowsAndSkipsHiddenChildren) {
  RectTransform& grid = box("Grid", root(), {100, 100}, {500, 10}, false);
  auto& layout = grid.entity().addComponent<GridLayout>();
  layout.cellSize = {100, 50};
  layout.spacing = {10, 20};
  layout.columns = 3;
  layout.padding = {5, 5, 5, 5};
  std::vector<RectTransform*> cells;
  // Cells start at 1x1 so that their final size can only come from cellSize.
  for (int i = 0; i < 6; ++i) cells.push_back(&box("Cell", grid.entity(), Vec2(0), Vec2(1)));
  cells[1]->entity().setActive(false);
  layout.apply();
  // Five visible cells fill from the top-left corner: three in the first row, two in the second.
  EXPECT_FLOAT_EQ(grid.size().y, 5 + 50 + 20 + 50 + 5);
  // Read after apply(), which has changed the grid's height from 10 to 130; the cells are measured
  // down from this edge.
  const float top = grid.canvasRect().max.y;
  EXPECT_EQ(cells[0]->canvasRect(), (Rect{{105, top - 55}, {205, top - 5}}));
  EXPECT_EQ(cells[2]->canvasRect().min.x, 215);  // the hidden one leaves no gap
  // The fourth visible cell starts the second row: 5 of padding, 50 of cell and 20 of spacing put
  // its top 75 below the edge.
  EXPECT_EQ(cells[4]->canvasRect(), (Rect{{105, top - 125}, {205, top - 75}}));
  EXPECT_EQ(cells[5]->canvasRect().min.x, 215);
}

}  // namespace
}  // namespace eng::test
