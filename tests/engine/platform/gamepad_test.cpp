// Game controller events mapped onto the same input as keyboard and mouse, without a real pad.
#include "engine/platform/gamepad.h"

#include <gtest/gtest.h>

namespace {

// The event is a union, so it is zeroed first and then only the button part is filled; SDL keeps
// the button as a byte, hence the cast.
SDL_Event buttonEvent(SDL_JoystickID pad, SDL_GameControllerButton b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}

// Stick axes run from -32768 to 32767, while a trigger rests at 0 and reaches 32767 when fully
// pulled.
SDL_Event axisEvent(SDL_JoystickID pad, SDL_GameControllerAxis a, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(a);
  e.caxis.value = value;
  return e;
}

SDL_Event removed(SDL_JoystickID pad) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = pad;
  return e;
}

// Holds one set of pads and the input they feed. A test sends events and then calls frame(), after
// which it reads the input; each test gets fresh objects, so nothing stays held from one to the
// next.
class GamepadTest : public ::testing::Test {
 protected:
  eng::Gamepads pads;
  eng::Input input;
  // Also checks that the event was accepted. The macro returns only from this helper, so the test
  // itself carries on after a failure.
  void send(const SDL_Event& e) { ASSERT_TRUE(pads.handle(e, input)); }
  // The 0.1 s length matters to the look axis, which grows with the frame time.
  void frame() { input.beginFrame(0.1f); }
};

TEST_F(GamepadTest, ButtonsPressTheKeysAndMouseButtonsOfThePlayersControls) {
  struct Case {
    SDL_GameControllerButton button;
    eng::Key key;
  };
  for (const Case& c :
       {Case{SDL_CONTROLLER_BUTTON_A, eng::Key::Space}, Case{SDL_CONTROLLER_BUTTON_X, eng::Key::E},
        Case{SDL_CONTROLLER_BUTTON_Y, eng::Key::Tab}, Case{SDL_CONTROLLER_BUTTON_B, eng::Key::F},
        Case{SDL_CONTROLLER_BUTTON_START, eng::Key::P}, Case{SDL_CONTROLLER_BUTTON_LEFTSTICK, eng::Key::LeftShift},
        Case{SDL_CONTROLLER_BUTTON_RIGHTSTICK, eng::Key::LeftCtrl}}) {
    // No event announces pad 1 beforehand: its buttons must work from the first event on.
    send(buttonEvent(1, c.button, true));
    frame();
    EXPECT_TRUE(input.keyDown(c.key)) << eng::keyName(c.key);
    send(buttonEvent(1, c.button, false));
    frame();
    EXPECT_FALSE(input.key(c.key)) << eng::keyName(c.key);
  }
  EXPECT_FALSE(input.button("Jump"));
}

TEST_F(GamepadTest, ShouldersStepTheWheelAndTriggersHoldTheMouseButtons) {
  send(buttonEvent(1, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true));
  frame();
  EXPECT_GT(input.axis("Mouse ScrollWheel"), 0);
  // The right shoulder was never let go, yet the axis must turn negative: a press steps the wheel
  // once, in its own frame, and holding it adds nothing.
  send(buttonEvent(1, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true));
  frame();
  EXPECT_LT(input.axis("Mouse ScrollWheel"), 0);
  // The right trigger is the left mouse button and the left trigger the right one. Pulls of 30000
  // and 20000 out of 32767, about 92% and 61%, both count as pressed.
  send(axisEvent(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
  send(axisEvent(1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000));
  frame();
  EXPECT_TRUE(input.mouseButtonDown(eng::MouseButton::Left));
  EXPECT_TRUE(input.mouseButton(eng::MouseButton::Right));
  // Half-way back keeps the button held; most of the way back lets it go.
  send(axisEvent(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 13000));
  frame();
  EXPECT_TRUE(input.mouseButton(eng::MouseButton::Left));
  // 13000 (40%) still held the button and 9000 (27%) must release it. The release point lies below
  // the press point, so a trigger hovering around one value does not flicker.
  send(axisEvent(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 9000));
  frame();
  EXPECT_FALSE(input.mouseButton(eng::MouseButton::Left));
}

TEST_F(GamepadTest, SticksDriveMovementAndLookPastTheDeadZone) {
  send(axisEvent(1, SDL_CONTROLLER_AXIS_LEFTY, -32768));  // pushed away from the player
  send(axisEvent(1, SDL_CONTROLLER_AXIS_RIGHTX, 32767));
  frame();
  // SDL's y axis points down, so the sign is flipped. The result must be exactly 1, although
  // -32768 / 32767 is slightly beyond -1.
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 1);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);
  EXPECT_NEAR(input.axis("Mouse X"), eng::Input::kStickLookRate * 0.1f, 1e-4f);  // per second of frame
  send(axisEvent(1, SDL_CONTROLLER_AXIS_LEFTY, 4000));                           // a resting stick inside the dead zone
  frame();
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 0);
  // The same flip seen directly: a stick pulled fully towards the player gives y = -1.
  EXPECT_EQ(eng::Gamepads::stickValue(0, 32767), eng::Vec2(0, -1));
}

TEST_F(GamepadTest, UnpluggingLetsGoOfEverythingThePadHeld) {
  // A button, a trigger and a stick are all held when the pad goes, and no release events follow;
  // the removal alone has to undo them.
  send(buttonEvent(3, SDL_CONTROLLER_BUTTON_A, true));
  send(axisEvent(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
  send(axisEvent(3, SDL_CONTROLLER_AXIS_LEFTX, 32767));
  frame();
  ASSERT_TRUE(input.key(eng::Key::Space));
  input.pressKey(eng::Key::W);  // the keyboard's own keys stay as they are
  send(removed(3));
  frame();
  EXPECT_FALSE(input.key(eng::Key::Space));
  EXPECT_FALSE(input.mouseButton(eng::MouseButton::Left));
  EXPECT_EQ(input.stick(eng::Stick::Left), eng::Vec2(0));
  // W was pressed without the pad, so clearing all input on removal would be wrong.
  EXPECT_TRUE(input.key(eng::Key::W));
  EXPECT_EQ(pads.connected(), 0u);
}

TEST_F(GamepadTest, OtherEventsAreLeftToTheKeyboardAndMouse) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  // False tells the caller that the event was not used and can go on to other handling.
  EXPECT_FALSE(pads.handle(e, input));
}

}  // namespace
