// engine/platform: the SDL window with its OpenGL context, SDL input turned into the input frame
// (game controllers included, plugged in or out at any time: gamepad.h), display settings (target frame rate, vertical
// sync, fullscreen), the system language, and the windowed main loop. No SDL type appears in these headers.
//
//   std::string error;
//   auto window = eng::Window::open({.title = "My Game"}, error);   // null: no display
//   eng::runWindowed(runtime, *window, stop, {.screenshot = "s.png"});
#pragma once

#include "engine/platform/display.h"
#include "engine/platform/frame_times.h"
#include "engine/platform/system_info.h"
#include "engine/platform/window.h"
#include "engine/platform/windowed_loop.h"
