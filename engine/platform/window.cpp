/*
 * Creates the SDL window with its OpenGL context and passes its events on to Input. open() brings
 * up SDL video, then the window, the context and the controller subsystem, undoing the earlier
 * steps when a required one fails; the destructor takes them down in reverse. In pollEvents() an
 * event is offered to the window's own handling first, then to Gamepads, then to translateEvent().
 * The setters remember the current state and call SDL only on a change, so they can be called
 * every frame.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/platform/gamepad.h"
#include "engine/platform/sdl_input.h"

namespace eng {

namespace {
SDL_Window* sdl(void* w) { return static_cast<SDL_Window*>(w); }
}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string& error) {
  // SDL then makes touch events from the mouse. pollEvents() passes the same flag on as
  // mouseAsTouch, so the plain mouse events are dropped and a click does not count twice.
  if (config.touchFromMouse) SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL falls back to its offscreen driver when there is no display; that is no window to play in,
  // unless it was asked for by name.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // The driver in use is known only after the init above, so this failure has to shut the
  // subsystems down again.
  if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0 && !(asked && SDL_strcmp(asked, "offscreen") == 0)) {
    error = "no display to open a window on";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
#ifdef __ANDROID__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  // SDL reads the GL attributes when it creates the window and context, so they all have to be set
  // before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // With high DPI allowed, the drawable can have more pixels than the window has units;
  // pollEvents() works out the ratio for mouse positions.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        config.width, config.height, flags);
  if (!window) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    error = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot be used. Once the handles are stored,
  // the destructor is responsible for releasing them.
  std::unique_ptr<Window> w(new Window);
  w->window_ = window;
  w->context_ = context;
  w->fullscreen_ = config.fullscreen;
  w->touchFromMouse_ = config.touchFromMouse;
  w->vsync_ = !config.vsync;  // forces the first setVsync through
  w->setVsync(config.vsync);
  // Pads already plugged in arrive as "added" events once the subsystem is up; a machine without
  // the subsystem plays on with keyboard and mouse.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    w->controllers_ = true;
  else
    logWarning("game controllers unavailable: ", SDL_GetError());
  return w;
}

// The constructor and destructor are defined here because the header only forward-declares
// Gamepads, and unique_ptr needs the full type.
Window::Window() : pads_(std::make_unique<Gamepads>()) {}

Window::~Window() {
  // Pads close their controllers while the controller subsystem is still up, and the context goes
  // before its window.
  pads_.reset();
  if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (cursorLocked_) SDL_SetRelativeMouseMode(SDL_FALSE);
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(sdl(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(sdl(window_), &w, &h);
  return {float(w), float(h)};
}

// fullscreen_ changes only when SDL accepts the switch, so fullscreen() reports the mode actually
// reached and not the one requested.
void Window::setFullscreen(bool on) {
  if (on == fullscreen_) return;
  if (SDL_SetWindowFullscreen(sdl(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = on;
  else
    logWarning("platform: fullscreen switch failed: ", SDL_GetError());
}

void Window::setVsync(bool on) {
  if (on == vsync_) return;
  vsync_ = on;
  // Adaptive sync first where the driver has it; a failure leaves the swap interval as it was.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::applyCursor(bool locked, bool visible) {
  if (locked != cursorLocked_) {
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    cursorLocked_ = locked;
  }
  if (visible != cursorVisible_) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    cursorVisible_ = visible;
  }
}

bool Window::pollEvents(Input& input) {
  bool open = true;
  int winW = 0, winH = 0;
  SDL_GetWindowSize(sdl(window_), &winW, &winH);
  const Vec2 drawable = drawableSize();
  // The scale is drawable pixels per window unit: 2560 pixels across 1280 units gives 2. A window
  // of zero size uses 1 to avoid dividing by zero. It is computed once, for all events of this
  // call.
  const SdlInputFrame frame{drawable, winW > 0 ? drawable.x / winW : 1.f, winH > 0 ? drawable.y / winH : 1.f,
                            touchFromMouse_};
  SDL_Event e;
  // The queue is drained even after a quit event. The Alt+Enter key-down is used up here, so it
  // does not also press Enter in the game.
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT)
      open = false;
    else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))
      setFullscreen(!fullscreen_);
    else if (!pads_->handle(e, input))
      translateEvent(e, frame, input);
  }
  return open;
}

void Window::swap() { SDL_GL_SwapWindow(sdl(window_)); }

size_t Window::gamepads() const { return pads_->connected(); }

}  // namespace eng
