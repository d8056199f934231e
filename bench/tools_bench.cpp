// Windowed frames of the "Game" scene with an inspection view on: the X-ray goggles over a survivor
// day, night vision over a vehicle day, each once a visitor stands at the inspection point:
//   xvfb-run -a -s "-screen 0 1280x720x24" taskset -c 0,1 build/bench/gatewatch_bench --benchmark_filter=View
#include <benchmark/benchmark.h>

#include "bench/bench_window.h"
#include "bench/game_runtime.h"
#include "checkpoint/manager.h"
#include "engine/core/core.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"
#include "player/inventory.h"
#include "player/weapon_night_vision.h"
#include "player/weapon_xray.h"
#include "scenes/game/auto_guard.h"
#include "scenes/scenes.h"

namespace {

constexpr int kMaxWaitFrames = 1200;  // frames to wait for a visitor at the inspection point

template <class Tool>
void viewFrames(benchmark::State& state, int day) {
  eng::Window* window = bench::windowFor(state);
  if (!window) return;
  bench::GameRuntime game("tools", day, 5);
  eng::Runtime& rt = game.runtime();
  rt.system<eng::Display>().vsync = false;
  gw::AutoGuard* guard = gw::AutoGuard::attach(rt, gw::AutoGuard::Mode::Right);
  eng::WindowedFrames frames(rt, *window);
  auto* manager = rt.findComponent<gw::Manager>();
  for (int i = 0; i < kMaxWaitFrames && manager && !manager->CanOpenTab; ++i) frames.step();
  if (guard) guard->setEnabled(false);  // the visitor stays for the measurement
  Tool* tool = nullptr;
  for (Tool* t : rt.findComponents<Tool>()) tool = t;
  if (!tool) {
    // The tool is inactive until selected: find it among every entity's components.
    for (eng::Entity* root : rt.roots())
      if (Tool* t = root->getComponentInChildren<Tool>(true)) tool = t;
  }
  if (!tool) {
    state.SkipWithError("the day offers no such tool");
    eng::log().setEcho(true);
    return;
  }
  auto* inventory = rt.findComponent<gw::Inventory>();
  const int index = inventory ? inventory->displayIndex(tool->entity()) : -1;
  if (index < 0) {
    state.SkipWithError("the day offers no such tool");
    eng::log().setEcho(true);
    return;
  }
  inventory->SelectWeapon(index);
  frames.step();                        // the goggles' first frame arms them
  const bool on = state.range(0) != 0;  // 0: the same view with the goggles down, for comparison
  if (on) tool->VisionEnable();
  for (int i = 0; i < 10; ++i) frames.step();
  for (auto _ : state) frames.step();
  const auto& stats = rt.system<eng::RenderSystem>().stats();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["view_on"] = tool->visionactive == on ? 1 : 0;  // 1: the view stayed as asked
  eng::log().setEcho(true);
}

void BM_XrayViewFrame(benchmark::State& state) { viewFrames<gw::WeaponXray>(state, 3); }
void BM_NightVisionViewFrame(benchmark::State& state) { viewFrames<gw::WeaponNightVision>(state, 4); }
BENCHMARK(BM_XrayViewFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_NightVisionViewFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
