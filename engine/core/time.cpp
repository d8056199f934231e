#include "engine/core/time.h"

#include <algorithm>
#include <chrono>

namespace eng {

double wallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Time::advance(float realDelta) {
  realDelta = std::max(realDelta, 0.f);
  realDelta_ = realDelta;
  realTime_ += realDelta;
  unscaledDelta_ = std::min(realDelta, kMaxFrame);
  delta_ = unscaledDelta_ * scale_;
  unscaledTime_ += unscaledDelta_;
  time_ += delta_;
  ++frames_;
}

void Time::useWallClock(bool on) {
  wallClock_ = on;
  wallStart_ = wallSeconds() - realTime_;
}

double Time::realtimeSinceStartup() const { return wallClock_ ? wallSeconds() - wallStart_ : realTime_; }

}  // namespace eng
