// The on-screen joystick and touchpad: named axes from the finger that pressed each, several fingers
// at once, the mouse standing in for a finger, and layouts anchored to the screen's corners.
#include "engine/ui/touch_controls.h"

#include "ui_fixture.h"

namespace eng::test {
namespace {

class TouchControlsTest : public UiFixture {
 protected:
  OnScreenJoystick* stick = nullptr;
  OnScreenTouchpad* pad = nullptr;
  RectTransform* knob = nullptr;

  void SetUp() override {
    RectTransform& padRect = uiElement(rt, "Touchpad", root());
    padRect.setAnchors({0.5f, 0}, {1, 1});
    padRect.setSizeDelta({0, 0});
    padRect.entity().addComponent<Image>();
    pad = &padRect.entity().addComponent<OnScreenTouchpad>();
    pad->axisName = "Touchpad";
    RectTransform& stickRect = uiElement(rt, "Movement", root());
    stickRect.place({0, 0}, {0.5f, 0.5f}, {300, 300}, {400, 400});
    stickRect.entity().addComponent<Image>();
    knob = &uiElement(rt, "Knob", stickRect.entity());
    stick = &stickRect.entity().addComponent<OnScreenJoystick>();
    stick->axisName = "Movement";
    stick->knob = knob;
    frame();
  }
  // Screen pixels of a canvas point.
  Vec2 px(Vec2 canvasPoint) const { return canvas->canvasToScreen(canvasPoint); }
  Vec2 stickCentre() const { return stick->entity().getComponent<RectTransform>()->canvasRect().center(); }
};

TEST_F(TouchControlsTest, TwoFingersDriveTheJoystickAndTheTouchpadAtOnce) {
  rt.input().touchDown(0, px(stickCentre()));
  rt.input().touchDown(1, px({1500, 500}));
  frame();
  EXPECT_TRUE(stick->held());
  EXPECT_TRUE(pad->held());
  EXPECT_EQ(rt.input().axis2("Movement"), Vec2(0));  // on the centre: inside the dead zone

  // Finger 0 to the top of the ring (radius 200), finger 1 30 units to the right.
  rt.input().touchMove(0, px(stickCentre() + Vec2(0, 200)));
  rt.input().touchMove(1, px({1530, 500}));
  frame();
  EXPECT_NEAR(rt.input().axis2("Movement").y, 1, 1e-4f);
  EXPECT_NEAR(rt.input().axis2("Movement").x, 0, 1e-4f);
  EXPECT_NEAR(rt.input().axis2("Touchpad").x, 30 * pad->unitsToAxis, 1e-3f);
  EXPECT_NEAR(knob->anchoredPosition().y, 200, 1e-3f);

  // A resting finger turns nothing; the joystick keeps its value.
  frame();
  EXPECT_EQ(rt.input().axis2("Touchpad"), Vec2(0));
  EXPECT_NEAR(rt.input().axis2("Movement").y, 1, 1e-4f);

  // Far beyond the ring the axis stays on the unit circle; a finger lifting clears only its control.
  rt.input().touchMove(0, px(stickCentre() + Vec2(600, 600)));
  rt.input().touchUp(1, px({1530, 500}));
  frame();
  EXPECT_NEAR(glm::length(rt.input().axis2("Movement")), 1, 1e-4f);
  EXPECT_NEAR(rt.input().axis2("Movement").x, std::sqrt(0.5f), 1e-4f);
  EXPECT_FALSE(pad->held());
  rt.input().touchUp(0, px(stickCentre()));
  frame(2);
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(rt.input().axis2("Movement"), Vec2(0));
  EXPECT_EQ(knob->anchoredPosition(), Vec2(0));
}

TEST_F(TouchControlsTest, ASecondFingerOnAHeldJoystickDoesNotTakeItOver) {
  rt.input().touchDown(0, px(stickCentre() + Vec2(100, 0)));
  frame();
  rt.input().touchDown(1, px(stickCentre() - Vec2(100, 0)));
  frame();
  EXPECT_NEAR(rt.input().axis2("Movement").x, 0.5f, 1e-4f);
}

TEST_F(TouchControlsTest, TheMouseStandsInForAFinger) {
  moveTo(px(stickCentre() + Vec2(-100, 0)));
  press();
  EXPECT_NEAR(rt.input().axis2("Movement").x, -0.5f, 1e-4f);
  release();
  frame();
  EXPECT_EQ(rt.input().axis2("Movement"), Vec2(0));
}

TEST_F(TouchControlsTest, SwitchingTheControlOffReleasesItsAxis) {
  rt.input().touchDown(0, px(stickCentre() + Vec2(0, -200)));
  frame();
  ASSERT_NEAR(rt.input().axis2("Movement").y, -1, 1e-4f);
  stick->entity().setActive(false);
  EXPECT_EQ(rt.input().axis2("Movement"), Vec2(0));
}

// A slow frame may carry a finger's landing and lifting together: the tap still lands, lifts one
// frame later, and clicks what it was on.
TEST_F(UiFixture, ATapThatLandsAndLiftsInOneFrameStillClicksAndLeavesNoFingerDown) {
  RectTransform& r = box("Button", root(), {100, 100}, {200, 100});
  int clicks = 0;
  r.entity().addComponent<Button>().onClick().add([&] { ++clicks; });
  rt.input().touchDown(4, {150, 150});
  rt.input().touchUp(4, {150, 150});
  frame();
  ASSERT_EQ(rt.input().touchCount(), 1);
  EXPECT_EQ(rt.input().touches()[0].phase, TouchPhase::Began);
  frame();
  ASSERT_EQ(rt.input().touchCount(), 1);
  EXPECT_EQ(rt.input().touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(clicks, 1);
  frame();
  EXPECT_EQ(rt.input().touchCount(), 0);
}

struct Screen {
  int w, h;
  friend void PrintTo(const Screen& s, std::ostream* os) { *os << s.w << "x" << s.h; }
};

class TouchLayoutTest : public TouchControlsTest, public ::testing::WithParamInterface<Screen> {};

// The joystick keeps its place at the lower left and its round shape, and the touchpad its half
// of the screen, on a wide TV-shaped screen and on a tall phone held sideways.
TEST_P(TouchLayoutTest, ControlsKeepTheirCornersAndShape) {
  const Screen s = GetParam();
  rt.input().setScreenSize({static_cast<float>(s.w), static_cast<float>(s.h)});
  frame();
  const Rect r = stick->entity().getComponent<RectTransform>()->canvasRect();
  const Vec2 lo = px(r.min), hi = px(r.max);
  EXPECT_NEAR(hi.x - lo.x, hi.y - lo.y, 0.01f);  // round on every screen
  EXPECT_GE(lo.x, 0);
  EXPECT_GE(lo.y, 0);
  EXPECT_LT(hi.x, s.w * 0.5f);                                   // clear of the touchpad
  EXPECT_NEAR(hi.x - lo.x, 400 * canvas->scaleFactor(), 0.01f);  // scaled with the canvas
  const Rect p = pad->entity().getComponent<RectTransform>()->canvasRect();
  EXPECT_NEAR(px(p.min).x, s.w * 0.5f, 0.5f);
  EXPECT_NEAR(px(p.max).x, s.w, 0.5f);
  EXPECT_NEAR(px(p.max).y, s.h, 0.5f);
  // A finger just inside the joystick's top edge reads nearly full up on each screen.
  rt.input().touchDown(0, px(r.center() + Vec2(0, r.size().x * 0.45f)));
  frame();
  EXPECT_NEAR(rt.input().axis2("Movement").y, 0.9f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchLayoutTest,
                         ::testing::Values(Screen{1920, 1080}, Screen{1280, 720}, Screen{2340, 1080},
                                           Screen{2532, 1170}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace eng::test
