// The one window every windowed benchmark draws into. Opened on first use and kept until the process
// ends: opening and closing a window and its GL context for each case (and each repetition) made
// later cases fail to open one, which aborted repeated runs.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/window.h"

namespace bench {

// The shared 1280x720 window without vertical sync, or null (error set) when there is no display.
inline eng::Window* window(std::string& error) {
  static std::string failure;
  static std::unique_ptr<eng::Window> shared = [] {
    std::string why;
    auto w = eng::Window::open({.title = "Gatewatch bench", .width = 1280, .height = 720, .vsync = false}, why);
    if (!w) failure = why;
    return w;
  }();
  error = failure;
  return shared.get();
}

// The shared window for a windowed case, with the log's echo turned off for the frames to come; null
// when there is no display, the case then marked skipped and the echo back on.
inline eng::Window* windowFor(benchmark::State& state) {
  eng::log().setEcho(false);
  std::string error;
  eng::Window* w = window(error);
  if (!w) {
    state.SkipWithError(("no display: " + error).c_str());
    eng::log().setEcho(true);
  }
  return w;
}

}  // namespace bench
