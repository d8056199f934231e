#include "engine/platform/windowed_loop.h"

#include <SDL.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/display.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"

namespace eng {

namespace {

// Sleeps until the next frame is due at the target rate; returns the new due time.
double pace(double due, int targetFrameRate) {
  if (targetFrameRate <= 0) return wallSeconds();
  const double period = 1.0 / targetFrameRate;
  double now = wallSeconds();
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

bool runWindowed(Runtime& runtime, Window& window, const std::function<bool()>& stop, const WindowedRun& run) {
  RenderSystem& rs = runtime.system<RenderSystem>();
  Display& display = runtime.system<Display>();
  runtime.setHeadless(false);
  runtime.time().useWallClock(true);
  const bool drawing = rs.attachGpu();
  display.fullscreen = window.fullscreen();
  bool shotOk = true, shotTaken = false;
  double last = wallSeconds(), due = last;
  bool done = runtime.quitRequested() || (stop && stop());
  while (!done) {
    Input& input = runtime.input();
    if (!window.pollEvents(input)) break;
    window.setFullscreen(display.fullscreen);
    display.fullscreen = window.fullscreen();
    window.setVsync(display.vsync);
    const Vec2 size = window.drawableSize();
    rs.setDrawableSize(static_cast<int>(size.x), static_cast<int>(size.y));

    const double now = wallSeconds();
    runtime.frame(static_cast<float>(now - last));
    last = now;
    window.applyCursor(input.cursorLocked(), input.cursorVisible());
    done = runtime.quitRequested() || (stop && stop());

    const int64_t frame = runtime.time().frameCount();
    const bool shootNow = run.screenshotFrame ? frame == *run.screenshotFrame : done;
    if (!run.screenshot.empty() && drawing && shootNow && !shotTaken) {
      shotOk = capture(rs, run.screenshot);
      shotTaken = true;
    }
    window.swap();
    due = pace(due, display.targetFrameRate);
  }
  if (!run.screenshot.empty() && !shotTaken) {
    logError("screenshot: frame ", run.screenshotFrame.value_or(runtime.time().frameCount()), " was not drawn");
    shotOk = false;
  }
  rs.detachGpu();
  return shotOk;
}

}  // namespace eng
