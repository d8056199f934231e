/*
 * Runs the game in a window, one step at a time: read events, apply the display settings, run the
 * runtime's frame, call the hook before the swap, swap, then wait for the target rate.
 * WindowedFrames holds the timing carried from one step to the next, and runWindowed() repeats
 * step() and uses the hook to test for the end and take the screenshot. The Window must outlive
 * WindowedFrames, whose destructor detaches the renderer from the window's context.
 */
#include "engine/platform/windowed_loop.h"

#include <SDL.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/display.h"
#include "engine/platform/frame_times.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"

namespace eng {

namespace {

// Sleeps until the next frame is due at the target rate; returns the new due time.
double pace(double due, int targetFrameRate) {
  // Without a target rate the due time follows the clock, so a limit set later starts from the
  // present.
  if (targetFrameRate <= 0) return wallSeconds();
  const double period = 1.0 / targetFrameRate;
  double now = wallSeconds();
  // SDL_Delay may oversleep, so it stops about 1 ms early and the loop below spins through the
  // rest: a frame due in 10 ms sleeps for about 9.
  if (due - now > 0.002) SDL_Delay(static_cast<Uint32>((due - now - 0.001) * 1000));
  while ((now = wallSeconds()) < due) {
  }
  // After a long stall start afresh rather than racing to catch up.
  return due + period < now ? now + period : due + period;
}

bool capture(RenderSystem& rs, const std::string& path) {
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  if (!rs.readBackBuffer(pixels, w, h)) {
    logError("screenshot: the frame could not be read back");
    return false;
  }
  if (!writePng(path, w, h, pixels)) return false;
  logInfo("screenshot: wrote ", path, " (", w, "x", h, ")");
  return true;
}

}  // namespace

WindowedFrames::WindowedFrames(Runtime& runtime, Window& window) : runtime_(runtime), window_(window) {
  runtime.setHeadless(false);
  runtime.time().useWallClock(true);
  drawing_ = runtime.system<RenderSystem>().attachGpu();
  // Display starts with the window's actual mode; otherwise the first step() would switch a window
  // opened in fullscreen back.
  runtime.system<Display>().fullscreen = window.fullscreen();
  last_ = due_ = wallSeconds();
}

WindowedFrames::~WindowedFrames() { runtime_.system<RenderSystem>().detachGpu(); }

bool WindowedFrames::step(const std::function<void()>& beforeSwap) {
  Input& input = runtime_.input();
  if (!window_.pollEvents(input)) return false;
  Display& display = runtime_.system<Display>();
  window_.setFullscreen(display.fullscreen);
  // Reading the result back means that a refused switch is not tried again on every frame.
  display.fullscreen = window_.fullscreen();
  window_.setVsync(display.vsync);
  const Vec2 size = window_.drawableSize();
  runtime_.system<RenderSystem>().setDrawableSize(static_cast<int>(size.x), static_cast<int>(size.y));

  const double now = wallSeconds();
  // The dynamic resolution follows the work of the last frame, not the waits that paced it: this
  // loop's own sleep and whatever a pacer of the game held the frame for.
  const double paced = display.pacedSeconds;
  // Cleared before the frame runs, so what a pacer adds during it is counted in the next step.
  display.pacedSeconds = 0;
  // If 16 ms passed since the last step, of which 7 were slept here and 3 in a pacer, the work was
  // 6 ms. The runtime below still gets the full 16.
  runtime_.system<RenderSystem>().frameWorked(static_cast<float>(now - last_ - waited_ - paced));
  runtime_.frame(static_cast<float>(now - last_));
  last_ = now;
  window_.applyCursor(input.cursorLocked(), input.cursorVisible());
  if (beforeSwap) beforeSwap();
  window_.swap();
  const double swapped = wallSeconds();
  due_ = pace(due_, display.targetFrameRate);
  waited_ = wallSeconds() - swapped;
  return true;
}

bool runWindowed(Runtime& runtime, Window& window, const std::function<bool()>& stop, const WindowedRun& run) {
  WindowedFrames frames(runtime, window);
  // This has to follow the construction of frames, which turns the wall clock on.
  if (run.frameClock) runtime.time().useWallClock(false);
  RenderSystem& rs = runtime.system<RenderSystem>();
  bool shotOk = true, shotTaken = false;
  bool done = runtime.quitRequested() || (stop && stop());
  while (!done) {
    const bool open = frames.step([&] {
      // The end is tested after the frame has run but before its swap, so the last frame is known
      // while its back buffer can still be read.
      done = runtime.quitRequested() || (stop && stop());
      const int64_t frame = runtime.time().frameCount();
      const bool shootNow = run.screenshotFrame ? frame == *run.screenshotFrame : done;
      if (!run.screenshot.empty() && frames.drawing() && shootNow && !shotTaken) {
        shotOk = capture(rs, run.screenshot);
        shotTaken = true;
      }
    });
    // When the window closes, step() returns before running a frame or calling the hook, so a
    // screenshot meant for the last frame is not taken and is reported below.
    if (!open) break;
    if (run.frameTimes) run.frameTimes->presented(runtime.time().frameCount(), rs.frameScale());
  }
  if (!run.screenshot.empty() && !shotTaken) {
    logError("screenshot: frame ", run.screenshotFrame.value_or(runtime.time().frameCount()), " was not drawn");
    shotOk = false;
  }
  return shotOk;
}

}  // namespace eng
