// Frame clocks: scaled game time, unscaled time and the real-time clock.
#pragma once

#include <cstdint>

namespace eng {

class Time {
 public:
  static constexpr float kMaxFrame = 1.f / 3.f;  // seconds: longest real and scaled frame counted
  static constexpr float kFixedStep = 0.02f;     // seconds of scaled time per fixed step

  // Scaled frame time (the fixed step while fixed-step callbacks run), seconds.
  float deltaTime() const { return inFixed_ ? kFixedStep : delta_; }
  float unscaledDeltaTime() const { return unscaledDelta_; }
  // The real frame time the runtime was given, before capping, seconds.
  float realDeltaTime() const { return realDelta_; }
  float fixedDeltaTime() const { return kFixedStep; }
  // Scaled seconds since start.
  double time() const { return time_; }
  // Unscaled seconds since start (advances while paused).
  double unscaledTime() const { return unscaledTime_; }
  // Real seconds since the program started: simulated in headless runs, the wall clock otherwise.
  double realtimeSinceStartup() const;
  float timeScale() const { return scale_; }
  void setTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
  int64_t frameCount() const { return frames_; }
  bool inFixedStep() const { return inFixed_; }

  // Driven by the runtime.
  void advance(float realDelta);
  void setFixedPhase(bool on) { inFixed_ = on; }
  void useWallClock(bool on);

 private:
  float delta_ = 0;
  float unscaledDelta_ = 0;
  float realDelta_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double realTime_ = 0;
  float scale_ = 1;
  int64_t frames_ = 0;
  bool inFixed_ = false;
  bool wallClock_ = false;
  double wallStart_ = 0;
};

// Seconds on a monotonic clock, for frame pacing and profiling only.
double wallSeconds();

}  // namespace eng
