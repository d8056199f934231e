// Frame pacing on the real clock: 600 frames of 4 ms of work each, paced to 60 per second by
// FrameRateManager's sleep and spin; the counters are the p50 and p99 of the frame-interval error
// (the distance of each interval from 1/60 s) in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/core.h"
#include "frontend/frame_rate_manager.h"

namespace {

constexpr int kFrames = 600;
constexpr double kWork = 0.004;  // seconds of work per frame

void BM_FramePacingJitter(benchmark::State& state) {
  eng::log().setEcho(false);
  std::vector<double> errors;
  for (auto _ : state) {
    eng::Runtime rt;
    rt.setHeadless(true);
    rt.construct([&] {
      // A clock of its own turns pacing on in a headless runtime; this one is the wall clock.
      rt.createEntity("Pacer").addComponent<gw::FrameRateManager>().clock = [] { return eng::wallSeconds(); };
    });
    double last = eng::wallSeconds();
    errors.clear();
    for (int f = 0; f < kFrames + 1; ++f) {
      const double until = eng::wallSeconds() + kWork;
      while (eng::wallSeconds() < until) {
      }
      rt.frame(1.f / 60);  // ends in the pacer's sleep and spin
      const double now = eng::wallSeconds();
      if (f > 0) errors.push_back(std::abs((now - last) - 1.0 / 60) * 1000);
      last = now;
    }
  }
  std::sort(errors.begin(), errors.end());
  state.counters["p50_ms"] = errors[errors.size() / 2];
  state.counters["p99_ms"] = errors[errors.size() * 99 / 100];
}
BENCHMARK(BM_FramePacingJitter)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
