/*
 * Builds the ready-made widgets on the fixture's canvas, works them with injected mouse clicks and
 * drags, and checks the results. Placements are canvas units and clicks are screen pixels; the
 * tests use the same numbers for both, which needs a canvas scale of 1 at 1920x1080. Moving a
 * widget means recomputing its clicks and expected values.
 */
#include "engine/ui/widgets.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

class Widgets : public UiFixture {};

TEST_F(Widgets, ButtonSliderAndListWorkThroughInjectedInput) {
  Button& button = widgets::button(rt, root(), "Go", "Go");
  button.entity().getComponent<RectTransform>()->place(Vec2(0), Vec2(0), {100, 100}, {300, 80});
  int clicks = 0;
  button.onClick().add([&] { ++clicks; });

  Slider& slider = widgets::slider(rt, root(), "Volume");
  slider.entity().getComponent<RectTransform>()->place(Vec2(0), Vec2(0), {100, 300}, {432, 40});
  slider.setRange(0, 100);

  ScrollRect& list = widgets::scrollList(rt, root(), "List");
  list.entity().getComponent<RectTransform>()->place(Vec2(0), Vec2(0), {800, 100}, {400, 300});
  for (int i = 0; i < 30; ++i) {
    Button& item = widgets::button(rt, widgets::listContent(list), "Item" + std::to_string(i), "Item");
    item.entity().getComponent<RectTransform>()->setSizeDelta({0, 50});
  }
  frame();
  // Identical panels share one sprite, hence one texture and one batch.
  EXPECT_EQ(button.entity().getComponent<Image>()->sprite(),
            widgets::listContent(list).child(0)->getComponent<Image>()->sprite());

  clickAt({250, 140});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(events->selected(), &button.entity());

  // The handle slides over the track inset by 16 on each side: 100 + 16 .. 532 - 16.
  dragFromTo({116, 320}, {316, 320});
  // The handle travels 516 - 116 = 400 units, so a 200 unit drag covers half of the 0 to 100
  // range.
  EXPECT_NEAR(slider.value(), 50, 0.5f);
  EXPECT_EQ(events->selected(), &slider.entity());

  // 30 items of 50 with 8 between and 10 of padding at both ends.
  const RectTransform& content = *list.content();
  // 1500 + 232 + 20 = 1752, far taller than the 300 high list, so the drag below has room to
  // scroll.
  EXPECT_FLOAT_EQ(content.size().y, 30 * 50 + 29 * 8 + 20);
  const Rect first = list.content()->entity().child(0)->getComponent<RectTransform>()->canvasRect();
  // The list's top is 100 + 300 = 400 and its left 800; padding of 10 gives 390 and 810.
  EXPECT_FLOAT_EQ(first.max.y, 390);
  EXPECT_FLOAT_EQ(first.min.x, 810);
  dragFromTo({1000, 150}, {1000, 350});
  frame(120);
  EXPECT_GT(content.anchoredPosition().y, 150);
  EXPECT_LT(list.verticalNormalizedPosition(), 1);
}

TEST_F(Widgets, ToggleFlipsOnClicksAndShowsItsCheckmark) {
  Toggle& t = widgets::toggle(rt, root(), "Vision", "Night vision");
  t.entity().getComponent<RectTransform>()->place(Vec2(0), Vec2(0), {100, 100}, {400, 56});
  std::vector<bool> heard;
  t.onValueChanged().add([&](bool on) { heard.push_back(on); });
  // Searches a freshly built draw list for the checkmark's sprite, which tests what is drawn, not
  // the flag. It works only while no other drawn image shares that sprite.
  const auto markDrawn = [&] {
    const auto mark = static_cast<const Image*>(t.checkmark())->sprite();
    const auto cmds = ui().buildDrawList().cmds;
    return std::any_of(cmds.begin(), cmds.end(), [&](const UiDrawCmd& c) { return c.sprite == mark; });
  };
  frame();
  EXPECT_FALSE(markDrawn());
  clickAt({400, 128});  // on the label: the row takes the click
  EXPECT_TRUE(t.isOn());
  EXPECT_TRUE(markDrawn());
  clickAt({120, 128});
  EXPECT_FALSE(t.isOn());
  EXPECT_FALSE(markDrawn());
  // Neither the silent set nor the click on the disabled toggle may add to heard.
  t.setIsOnWithoutNotify(true);
  t.setInteractable(false);
  clickAt({120, 128});
  EXPECT_TRUE(t.isOn());
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace eng::test
