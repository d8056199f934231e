/*
 * Feeds hand-made SDL events through translateEvent and checks what Input then reports for keys,
 * mouse and touches; it also covers the scancode table and the system language. Events are
 * translated first and beginFrame comes after them, because the checks read the state of the frame
 * it begins. SDL positions count from the top left, in window units for the mouse and as fractions
 * of the window for fingers, while Input is expected to give pixels from the bottom left.
 */
#include "engine/platform/sdl_input.h"

#include <gtest/gtest.h>

#include "engine/platform/system_info.h"

using namespace eng;

namespace {

// A window of 640x360 units drawn at 1280x720 pixels (a high-density display).
const SdlInputFrame kFrame{{1280, 720}, 2, 2};

SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// Motion and button events use different parts of the SDL union, so the type decides which one is
// filled. Motion carries a fixed step of 3 right and 4 down, and the button is the left one.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.xrel = 3, e.motion.yrel = 4, e.motion.which = which;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT, e.button.which = which;
  }
  return e;
}

SDL_Event finger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  // A fixed id makes a down event and a later motion belong to the same touch.
  e.tfinger.fingerId = 7;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

}  // namespace

TEST(SdlInput, KeysMapByPositionAndRepeatsAreIgnored) {
  // The digits are tested at 0, 1 and 9 because SDL orders them 1 to 9 and then 0, so a plain
  // offset from 0 would map them wrongly. Caps Lock stands for a key without a mapping.
  const std::pair<SDL_Scancode, Key> table[] = {{SDL_SCANCODE_W, Key::W},
                                                {SDL_SCANCODE_Z, Key::Z},
                                                {SDL_SCANCODE_0, Key::Num0},
                                                {SDL_SCANCODE_1, Key::Num1},
                                                {SDL_SCANCODE_9, Key::Num9},
                                                {SDL_SCANCODE_F12, Key::F12},
                                                {SDL_SCANCODE_SPACE, Key::Space},
                                                {SDL_SCANCODE_KP_ENTER, Key::Enter},
                                                {SDL_SCANCODE_LSHIFT, Key::LeftShift},
                                                {SDL_SCANCODE_LEFT, Key::Left},
                                                {SDL_SCANCODE_CAPSLOCK, Key::None}};
  for (const auto& [code, k] : table) EXPECT_EQ(keyFromScancode(code), k) << SDL_GetScancodeName(code);

  Input input;
  translateEvent(key(SDL_KEYDOWN, SDL_SCANCODE_E), kFrame, input);
  input.beginFrame(1 / 60.f);
  EXPECT_TRUE(input.keyDown(Key::E));
  // SDL keeps sending key-down events while a key is held and marks them as repeats; the key must
  // stay held without counting as pressed again.
  translateEvent(key(SDL_KEYDOWN, SDL_SCANCODE_E, true), kFrame, input);
  input.beginFrame(1 / 60.f);
  EXPECT_FALSE(input.keyDown(Key::E)) << "a held key's repeats are not new presses";
  EXPECT_TRUE(input.key(Key::E));
  translateEvent(key(SDL_KEYUP, SDL_SCANCODE_E), kFrame, input);
  input.beginFrame(1 / 60.f);
  EXPECT_TRUE(input.keyUp(Key::E));
}

TEST(SdlInput, MouseIsInPixelsFromTheBottomLeft) {
  Input input;
  translateEvent(mouse(SDL_MOUSEMOTION, 100, 60), kFrame, input);
  translateEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 60), kFrame, input);
  input.beginFrame(1 / 60.f);
  // (100, 60) doubles to (200, 120), and y counted from the bottom is 720 - 120 = 600.
  EXPECT_EQ(input.mousePosition(), Vec2(200, 600));
  EXPECT_EQ(input.mouseDelta(), Vec2(6, -8)) << "window units scaled to pixels, y up";
  EXPECT_TRUE(input.mouseButtonDown(MouseButton::Left));
}

TEST(SdlInput, FingersBecomeTouchesAndPhoneModeDropsTheMouse) {
  Input input;
  translateEvent(finger(SDL_FINGERDOWN, 0.25f, 0.25f), kFrame, input);
  input.beginFrame(1 / 60.f);
  ASSERT_EQ(input.touchCount(), 1);
  // x is 0.25 * 1280 = 320 and y is 720 - 0.25 * 720 = 540.
  EXPECT_EQ(input.touches()[0].position, Vec2(320, 540));
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
  translateEvent(finger(SDL_FINGERMOTION, 0.5f, 0.25f), kFrame, input);
  input.beginFrame(1 / 60.f);
  // Moving from 0.25 to 0.5 of the width is 0.25 * 1280 = 320 pixels.
  EXPECT_EQ(input.touches()[0].deltaPosition, Vec2(320, 0));

  // Mouse events SDL makes from touches, and in phone mode every mouse event, stay out of the mouse.
  translateEvent(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), kFrame, input);
  SdlInputFrame phone = kFrame;
  phone.mouseAsTouch = true;
  translateEvent(mouse(SDL_MOUSEBUTTONDOWN, 10, 10), phone, input);
  input.beginFrame(1 / 60.f);
  // One check covers both presses, the one SDL made from a touch and the real one in phone mode:
  // if either got through, the button would be held.
  EXPECT_FALSE(input.mouseButton(MouseButton::Left));
}

TEST(SdlInput, SystemLanguageComesFromTheLocale) {
  setenv("LANGUAGE", "", 1);
  // Only the part before the underscore is the language. LC_ALL outranks LANG, so the machine's
  // own LANG does not matter here.
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  EXPECT_EQ(systemLanguage(), "ru");
  setenv("LC_ALL", "C", 1);
  // LANG is set as well, so that a language configured on the machine cannot show through once
  // LC_ALL names none. These changes last for the rest of the process.
  setenv("LANG", "C", 1);
  EXPECT_EQ(systemLanguage(), "en") << "no language named: English";
}
