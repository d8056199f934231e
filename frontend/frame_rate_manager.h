// Frame pacing: holds the frame rate to a target by sleeping, then spinning, at the end of every
// frame, on an absolute schedule (a late frame is not re-based; the next ones run without waiting
// until the schedule has caught up). The engine's own limit is lifted and vertical sync goes off,
// unless the player turned it on in the settings: then the swap interval holds the rate and the
// pacer waits without pacing until it is turned off again. Headless runs are never paced.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "ui/settings.h"

namespace gw {

// What one pass of the pacing loop does.
struct PaceStep {
  double due = 0;   // seconds: when the next frame is due
  int sleepMs = 0;  // whole milliseconds slept before spinning (0: none)
};
// The pass for a frame ending at now, with the previous due time and the target rate.
PaceStep paceStep(double due, double now, float targetFrameRate);

class FrameRateManager : public eng::Component, public SettingsUser {
 public:
  static constexpr double kSleepMargin = 0.01;  // seconds left to the spin

  int MaxRate = 9999;
  float TargetFrameRate = 60;
  // The real-time clock (seconds since start) and the sleep; the wall clock by default.
  std::function<double()> clock;
  std::function<void(int)> sleepMs;

  void onCreate() override;
  void applySettings(const GameSettings& s) override;
  bool pacing() const { return !vsync_; }
  // The pacing loop; started by name as "WaitForNextFrame".
  eng::Routine WaitForNextFrame();
  double dueTime() const { return currentFrameTime; }
  // Runs one pass: sleep, then spin until the frame is due.
  void paceOnce();

 private:
  double now() const;
  double currentFrameTime = 0;
  bool vsync_ = false;  // the player's choice: the swap interval paces
};

}  // namespace gw
