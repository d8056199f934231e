// The game window: SDL2 with an OpenGL 3.3 core context (GLES 3 on phones), resizable, with a
// fullscreen toggle (Alt+Enter), vertical sync and cursor lock and visibility.
#pragma once

#include <memory>
#include <string>

#include "engine/core/fwd.h"
#include "engine/core/math.h"

namespace eng {

class Gamepads;

struct WindowConfig {
  std::string title;  // named by the program
  int width = 1280;   // pixels
  int height = 720;   // pixels
  bool fullscreen = false;
  bool vsync = true;
  bool touchFromMouse = false;  // phone mode on a desktop: the left button acts as a finger
};

class Window {
 public:
  // Opens the window and makes its context current; null (and error set) without a display or GL.
  static std::unique_ptr<Window> open(const WindowConfig& config, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Size of the drawable area, pixels.
  Vec2 drawableSize() const;
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on);
  void setVsync(bool on);
  // Applies the input's cursor lock (relative mouse) and visibility when they changed.
  void applyCursor(bool locked, bool visible);
  // Turns pending SDL events into input; false once the window was asked to close.
  bool pollEvents(Input& input);
  void swap();
  // Game controllers connected now.
  size_t gamepads() const;

 private:
  Window();
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  bool fullscreen_ = false;
  bool vsync_ = true;
  bool touchFromMouse_ = false;
  bool cursorLocked_ = false;
  bool cursorVisible_ = true;
  bool controllers_ = false;  // the game controller subsystem is up
  std::unique_ptr<Gamepads> pads_;
};

}  // namespace eng
