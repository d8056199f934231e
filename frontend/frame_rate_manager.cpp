#include "frontend/frame_rate_manager.h"

#include <chrono>
#include <thread>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/display.h"
#include "engine/render/render_system.h"

namespace gw {

PaceStep paceStep(double due, double now, float targetFrameRate) {
  PaceStep step;
  step.due = due + 1.0 / targetFrameRate;
  const double wait = step.due - now - FrameRateManager::kSleepMargin;
  if (wait > 0) step.sleepMs = static_cast<int>(wait * 1000);
  return step;
}

double FrameRateManager::now() const { return clock ? clock() : eng::wallSeconds(); }

void FrameRateManager::onCreate() {
  bindRoutine("WaitForNextFrame", [this] { return WaitForNextFrame(); });
  if (runtime().headless() && !clock) return;
  vsync_ = GameSettings::load(prefs()).vsync;
  auto& display = runtime().system<eng::Display>();
  display.vsync = vsync_;
  display.targetFrameRate = MaxRate;
  currentFrameTime = now();
  startRoutine("WaitForNextFrame");
}

void FrameRateManager::applySettings(const GameSettings& s) {
  if (s.vsync == vsync_) return;
  vsync_ = s.vsync;
  // Back to pacing: the schedule starts again from now, not from when vertical sync was turned on.
  if (!vsync_) currentFrameTime = now();
}

void FrameRateManager::paceOnce() {
  // The wait starts once the picture is finished, so the swap when it ends presents on time.
  if (auto* render = runtime().findSystem<eng::RenderSystem>()) render->finishPicture();
  const double start = now();
  const PaceStep step = paceStep(currentFrameTime, start, TargetFrameRate);
  currentFrameTime = step.due;
  if (step.sleepMs > 0) {
    if (sleepMs)
      sleepMs(step.sleepMs);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(step.sleepMs));
  }
  double end = now();
  // The spin gives way to any other thread that is ready (a software renderer's rasterisers finish
  // the frame meanwhile); it still returns on the clock, not on the scheduler.
  while (end < currentFrameTime) {
    std::this_thread::yield();
    end = now();
  }
  // Tell the engine how long the frame was held, so the dynamic resolution scale does not read the
  // wait as work (a paced frame would always look a whole budget long, and the scale only fall).
  runtime().system<eng::Display>().pacedSeconds += end - start;
}

eng::Routine FrameRateManager::WaitForNextFrame() {
  while (true) {
    co_await eng::EndOfFrame{};
    if (!vsync_) paceOnce();
  }
}

}  // namespace gw
