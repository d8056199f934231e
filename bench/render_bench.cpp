// Windowed frames of the Sandbox with 2,000 extra props, under a real (or virtual) display:
//   xvfb-run -a -s "-screen 0 1280x720x24" taskset -c 0,1 build/bench/gatewatch_bench --benchmark_filter=BM_Sandbox
#include <benchmark/benchmark.h>

#include "bench/bench_window.h"
#include "engine/core/core.h"
#include "engine/platform/platform.h"
#include "engine/render/effects/effects.h"
#include "engine/render/render.h"
#include "scenes/scenes.h"

namespace {

// Crates, drums and barriers stacked in rows around the yard, sharing a few meshes and materials.
void addProps(eng::Runtime& rt, int count) {
  const eng::MeshPtr meshes[] = {eng::meshes::box({0.9f, 0.9f, 0.9f}), eng::meshes::cylinder(0.35f, 0.9f, {}, 10),
                                 eng::meshes::box({1.6f, 0.8f, 0.5f})};
  const eng::MaterialPtr materials[] = {
      eng::makeMaterial(eng::Color::rgb(120, 95, 60), eng::textures::grime(64, 0.6f, 2)),
      eng::makeMaterial(eng::Color::rgb(60, 90, 70)), eng::makeMaterial(eng::Color::rgb(150, 150, 145))};
  eng::Entity& root = rt.createEntity("Bench Props");
  for (int i = 0; i < count; ++i) {
    eng::Entity& e = rt.createEntity("Prop", &root);
    const int row = i / 100, col = i % 100;
    const float side = row % 2 ? 1.f : -1.f;
    e.transform().setPosition({side * (9.f + (row / 2) * 1.2f), 0.45f + (col % 3) * 0.9f, -20.f + (col / 3) * 1.3f});
    e.transform().setLocalEulerAngles({0, float((i * 37) % 90), 0});
    e.addComponent<eng::MeshRenderer>(meshes[i % 3], materials[(i / 3) % 3]);
  }
}

// Frames of the Sandbox; with nightVision the goggles are on, so every surface is shaded with their
// look.
void sandboxFrames(benchmark::State& state, bool nightVision) {
  eng::Window* window = bench::windowFor(state);
  if (!window) return;
  eng::Runtime rt;
  rt.setContentDir(GW_CONTENT_DIR);
  scenes::registerAll(rt);
  rt.loadSceneNow("Sandbox");
  addProps(rt, static_cast<int>(state.range(0)));
  if (nightVision)
    for (eng::NightVision* nv : rt.findComponents<eng::NightVision>()) nv->setOn(true);
  rt.system<eng::Display>().vsync = false;
  rt.system<eng::RenderSystem>().setDynamicResolution(false);  // the full frame's cost
  eng::WindowedFrames frames(rt, *window);
  for (int i = 0; i < 10; ++i) frames.step();  // uploads and warm-up
  for (auto _ : state) frames.step();
  const auto& stats = rt.system<eng::RenderSystem>().stats();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["instances"] = stats.instances;
  state.counters["triangles"] = stats.triangles;
  eng::log().setEcho(true);
}
void BM_SandboxFrame(benchmark::State& state) { sandboxFrames(state, false); }
void BM_SandboxFrameNightVision(benchmark::State& state) { sandboxFrames(state, true); }
BENCHMARK(BM_SandboxFrame)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_SandboxFrameNightVision)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
