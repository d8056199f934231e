/*
 * Drives buttons, sliders and scroll lists through injected mouse, wheel and key input, then
 * checks their state, values and positions. The fixture helpers move the pointer and run frames,
 * so most checks can follow an input call directly. Two builders set up a slider and a list with
 * round sizes, which lets expected values be worked out from pointer coordinates. Listeners count
 * clicks or record values to show when a control notifies and when it stays silent.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

class Controls : public UiFixture {
 protected:
  // A 400-unit track at (100, 100) with a fill and a handle, range 0..10.
  Slider& makeSlider() {
    RectTransform& r = box("Slider", root(), {100, 100}, {400, 40});
    Slider& s = r.entity().addComponent<Slider>();
    RectTransform& fill = uiElement(rt, "Fill", r.entity());
    // The fill is only a visual part; it does not take hits, so a press on it reaches the slider
    // behind.
    fill.entity().addComponent<Image>().setRaycastTarget(false);
    fill.setSizeDelta(Vec2(0));
    RectTransform& handle = uiElement(rt, "Handle", r.entity());
    // Anchored along the left edge from bottom to top: a zero height delta gives the handle the
    // track's full height, while its width stays 20.
    handle.setAnchors({0, 0}, {0, 1});
    handle.setSizeDelta({20, 0});
    handle.entity().addComponent<Image>();
    s.setFillRect(&fill);
    s.setHandleRect(&handle);
    s.setRange(0, 10);
    return s;
  }

  // A 300x400 viewport at (0, 0) holding 30 items of 50 units from the top.
  ScrollRect& makeList() {
    RectTransform& view = box("View", root(), {0, 0}, {300, 400});
    view.entity().addComponent<RectMask>();
    ScrollRect& list = view.entity().addComponent<ScrollRect>();
    RectTransform& content = uiElement(rt, "Content", view.entity());
    content.setAnchors({0, 1}, {1, 1});
    content.setPivot({0.5f, 1});
    // 1500 units of content in a 400-unit viewport leave 1100 units to scroll, the figure the
    // wheel test relies on.
    content.setSizeDelta({0, 30 * 50});
    for (int i = 0; i < 30; ++i) {
      RectTransform& item = box("Item" + std::to_string(i), content.entity(), {0, 0}, {300, 48});
      // Replaces the placement made by box(): each item hangs from the content's top-left corner,
      // 50 units below the previous one. With a height of 48, a 2-unit gap stays between items.
      item.place({0, 1}, {0, 1}, {0, -50.f * i}, {300, 48});
      item.entity().addComponent<Button>();
    }
    list.setContent(&content);
    return list;
  }
};

TEST_F(Controls, ButtonClicksThroughInjectedInputAndShowsItsLooks) {
  RectTransform& r = box("Button", root(), {800, 500}, {300, 80});
  Button& b = r.entity().addComponent<Button>();
  int clicks = 0;
  b.onClick().add([&] { ++clicks; });
  frame();
  EXPECT_EQ(b.state(), SelectionState::Normal);
  moveTo({900, 540});
  EXPECT_EQ(b.state(), SelectionState::Highlighted);
  press();
  EXPECT_EQ(b.state(), SelectionState::Pressed);
  frame(10);  // the tint has faded to the pressed look
  EXPECT_EQ(r.entity().getComponent<Image>()->tint(), b.colors().pressed);
  release();
  EXPECT_EQ(clicks, 1);

  // Not interactable, itself or through a group: no clicks, the disabled look.
  b.setInteractable(false);
  clickAt({900, 540});
  EXPECT_EQ(b.state(), SelectionState::Disabled);
  b.setInteractable(true);
  r.entity().addComponent<CanvasGroup>().setInteractable(false);
  clickAt({900, 540});
  EXPECT_EQ(clicks, 1);
  r.entity().getComponent<CanvasGroup>()->setInteractable(true);
  // The pointer is not involved here: Enter clicks whichever entity is selected, which brings the
  // count to 2.
  events->setSelected(&r.entity());
  rt.input().pressKey(Key::Enter);
  frame();
  EXPECT_EQ(clicks, 2);
}

TEST_F(Controls, SliderFollowsPressAndDragAndTellsListeners) {
  Slider& s = makeSlider();
  std::vector<float> heard;
  s.onValueChanged().add([&](float v) { heard.push_back(v); });
  frame();
  moveTo({200, 120});
  // The track starts at x = 100 and is 400 wide, so (200 - 100) / 400 of the range 0..10 is 2.5.
  press();  // a quarter along the track
  EXPECT_NEAR(s.value(), 2.5f, 1e-4f);
  for (float x : {300.f, 400.f, 700.f}) moveTo({x, 120});
  EXPECT_FLOAT_EQ(s.value(), 10);  // clamped past the end
  // Returning from beyond the end picks up the pointer's position again: (380 - 100) / 400 * 10 =
  // 7. The fill's right edge and the handle's centre must both land on x = 380.
  moveTo({380, 120});
  release();
  EXPECT_NEAR(s.value(), 7, 1e-4f);
  EXPECT_NEAR(s.fillRect()->canvasRect().max.x, 380, 1e-3f);
  EXPECT_NEAR(s.handleRect()->canvasRect().center().x, 380, 1e-3f);
  EXPECT_FALSE(heard.empty());
  EXPECT_NEAR(heard.back(), 7, 1e-4f);

  s.setWholeNumbers(true);
  dragFromTo({380, 120}, {262, 120});
  EXPECT_FLOAT_EQ(s.value(), 4);  // 4.05 rounds
  const size_t count = heard.size();
  // The silent setter moves the value to 9, so the setValue(9) after it changes nothing and must
  // not notify either.
  s.setValueWithoutNotify(9);
  s.setValue(9);
  EXPECT_EQ(heard.size(), count);
}

TEST_F(Controls, ScrollListDragsGlidesAndSlowsDown) {
  ScrollRect& list = makeList();
  frame();
  EXPECT_NEAR(list.verticalNormalizedPosition(), 1, 1e-4f);
  // Fling the list upward and let go while moving.
  moveTo({150, 100});
  press();
  // Six steps of 40 units drag the list 240 units, and the steady movement builds up the release
  // velocity.
  for (int i = 1; i <= 6; ++i) moveTo({150, 100 + 40.f * i});
  // Released and advanced by one frame by hand, so that the speed is sampled right after the
  // release, before the glide has slowed much.
  rt.input().releaseMouse(MouseButton::Left);
  frame();
  const float speedAtRelease = list.velocity().y;
  EXPECT_GT(speedAtRelease, 500);
  float last = speedAtRelease;
  float lastY = list.content()->anchoredPosition().y;
  for (int i = 0; i < 30; ++i) {
    frame();
    EXPECT_LT(list.velocity().y, last);                      // slowing every frame
    EXPECT_GT(list.content()->anchoredPosition().y, lastY);  // and still moving on
    last = list.velocity().y;
    lastY = list.content()->anchoredPosition().y;
  }
  frame(600);
  EXPECT_EQ(list.velocity(), Vec2(0));
  // Beyond the 240 units covered by the drag itself, so the glide added distance of its own.
  EXPECT_GT(list.content()->anchoredPosition().y, 240);
}

TEST_F(Controls, ScrollListSpringsBackAndPressStopsTheGlide) {
  ScrollRect& list = makeList();
  frame();
  dragFromTo({150, 300}, {150, 100}, 4);  // pull down past the top
  EXPECT_LT(list.content()->anchoredPosition().y, 0);
  EXPECT_GT(list.content()->anchoredPosition().y, -200);  // rubber band: less than the pointer moved
  frame(120);
  EXPECT_NEAR(list.content()->anchoredPosition().y, 0, 0.5f);

  // Sets the glide directly, without a fling, so the press below has a known motion to stop.
  list.setVelocity({0, 2000});
  frame();
  moveTo({150, 200});
  press();
  EXPECT_EQ(list.velocity(), Vec2(0));
  release();
  // Wheel: one click up from the bottom shows what is above.
  list.setVerticalNormalizedPosition(0);
  // Position 0 is the bottom: 1500 units of content less the 400 visible leave an offset of 1100.
  // One wheel click then takes off 40.
  EXPECT_NEAR(list.content()->anchoredPosition().y, 1100, 1e-2f);
  rt.input().scroll(1);
  frame();
  EXPECT_NEAR(list.content()->anchoredPosition().y, 1060, 1e-2f);
}

TEST_F(Controls, AFlingOverAnItemMovesTheListAndCancelsTheItemClick) {
  ScrollRect& list = makeList();
  int clicks = 0;
  root().findDeep("Item2")->getComponent<Button>()->onClick().add([&] { ++clicks; });
  frame();
  // Item2 starts 100 units below the top and is 48 high, so 125 below the top falls inside it.
  // This plain click proves the listener works before the drag is expected to leave the count
  // alone.
  clickAt({100, 400 - 125});
  EXPECT_EQ(clicks, 1);
  // Starts on the same item but travels 100 units, so the list takes over the press and the count
  // stays at 1.
  dragFromTo({100, 400 - 125}, {100, 400 - 25});
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(list.content()->anchoredPosition().y, 50);
}

}  // namespace
}  // namespace eng::test
