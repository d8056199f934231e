// Per-frame cost of the core runtime: many trivial components, many waiting routines.
#include <benchmark/benchmark.h>

#include "engine/core/core.h"

namespace {

class Spinner : public eng::Component {
 public:
  // The frame time is added unscaled, so the angle grows by one degree per second.
  void onUpdate() override { angle += time().deltaTime(); }
  float angle = 0;  // degrees
};

class Waiter : public eng::Component {
 public:
  int wakes = 0;
  eng::Routine Loop() {
    for (;;) {
      // The loop has no exit, so a started routine keeps waiting frame after frame and the load
      // stays constant.
      co_await eng::NextFrame{};
      ++wakes;
    }
  }
};

void BM_Frame10kComponents(benchmark::State& state) {
  eng::log().setEcho(false);
  eng::Runtime rt;
  for (int i = 0; i < 10000; ++i) rt.createEntity("e").addComponent<Spinner>();
  rt.frame(1.f / 60.f);
  for (auto _ : state) rt.frame(1.f / 60.f);
  // The factor must match the creation loop's count: 50 iterations report 500,000 items.
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Frame10kComponents)->Unit(benchmark::kMicrosecond);

void BM_Resume10kRoutines(benchmark::State& state) {
  eng::log().setEcho(false);
  eng::Runtime rt;
  auto& holder = rt.createEntity("holder").addComponent<Waiter>();
  // The routines share one Waiter, so wakes sums the resumptions of them all, while component
  // updates add almost nothing to the timing.
  for (int i = 0; i < 10000; ++i) holder.startRoutine(holder.Loop());
  rt.frame(1.f / 60.f);
  for (auto _ : state) rt.frame(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Resume10kRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
