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
  // Capped after scaling too: a slow frame at a high time scale would otherwise simulate seconds at
  // once and make the next frame slower still.
  delta_ = std::min(unscaledDelta_ * scale_, kMaxFrame);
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
