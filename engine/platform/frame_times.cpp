#include "engine/platform/frame_times.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "engine/core/time.h"

namespace eng {

namespace {

// The process's start on the boot clock, seconds; negative when the system does not say.
double processStartSinceBoot() {
#ifdef __linux__
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name (field 2) may hold spaces: count fields from its closing parenthesis.
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) return -1;
  const long perSecond = sysconf(_SC_CLK_TCK);
  return perSecond > 0 ? double(ticks) / double(perSecond) : -1;
#else
  return -1;
#endif
}

double bootSeconds() {
#ifdef CLOCK_BOOTTIME
  timespec ts{};
  if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0) return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
#endif
  return -1;
}

// The wall clock (wallSeconds) reading at the process start, found once.
double launchWall() {
  static const double start = [] {
    const double now = wallSeconds();
    const double boot = bootSeconds(), started = processStartSinceBoot();
    // Without the system's answer the first call stands in for the start.
    return boot >= 0 && started >= 0 && started <= boot ? now - (boot - started) : now;
  }();
  return start;
}

}  // namespace

double secondsSinceLaunch() { return wallSeconds() - launchWall(); }

bool FrameTimeLog::open(const std::string& path, std::string& error) {
  launchWall();
  out_.open(path, std::ios::trunc);
  if (!out_) {
    error = "cannot write " + path;
    return false;
  }
  out_ << "# frame seconds_since_launch interval_ms scale\n";
  last_ = 0;
  return true;
}

void FrameTimeLog::presented(int64_t frame, float scale) {
  if (!out_.is_open()) return;
  const double now = secondsSinceLaunch();
  char line[96];
  std::snprintf(line, sizeof line, "%lld %.6f %.3f %.2f\n", static_cast<long long>(frame), now, (now - last_) * 1000.0,
                static_cast<double>(scale));
  out_ << line;
  last_ = now;
}

}  // namespace eng
