// Windowed frames of the checkpoint view ("Game" scene) on day 3 (survivors) and day 4 (vehicles),
// plain, through the X-ray goggles (day 3) and through the night-vision goggles (day 4), the dynamic
// resolution off or on. Under a virtual display on 2 cores:
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/gatewatch_bench
//       --benchmark_filter=BM_GameViewFrame
// The goggles are the player's own tools, taken in hand and raised by the held left button. With
// GW_BENCH_SHOTS=DIR set, each case writes its last frame to DIR/game-view-<day>-<view>-<dynamic>.png.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bench/bench_window.h"
#include "bench/game_runtime.h"
#include "checkpoint/manager.h"
#include "engine/core/core.h"
#include "engine/platform/platform.h"
#include "engine/render/effects/effects.h"
#include "engine/render/render.h"
#include "player/inventory.h"
#include "player/weapon_night_vision.h"
#include "player/weapon_xray.h"
#include "scenes/game/auto_guard.h"
#include "scenes/scenes.h"

namespace {

namespace fs = std::filesystem;

enum View { kPlain = 0, kXray = 1, kNightVision = 2 };

constexpr float kFrame = 1.f / 60.f;
constexpr float kArrivalLimit = 90;  // seconds of play to wait for the first visitor at the inspection point

// Puts the day's tool of kind T in the hands and holds the left button, as a player would, until the
// tool is on (its goggles at the eyes). The scripted guard stops first, so nothing releases it.
template <class T>
bool raiseTool(eng::Runtime& rt, bool (*on)(const T&)) {
  if (auto* guard = rt.findComponent<gw::AutoGuard>()) guard->setEnabled(false);
  auto* inv = rt.findComponent<gw::Inventory>();
  if (!inv) return false;
  T* tool = nullptr;
  for (size_t i = 0; i < inv->weapons.size() && !tool; ++i)
    if (inv->weapons[i] && (tool = inv->weapons[i]->getComponent<T>())) inv->SelectWeapon(static_cast<int>(i));
  if (!tool) return false;
  rt.input().releaseMouse(eng::MouseButton::Left);
  rt.frame(kFrame);
  // A press while the hands are still changing tools, or while something blocks them, is not taken.
  for (int i = 0; i < 180 && (inv->isSwitching || inv->blocker); ++i) rt.frame(kFrame);
  rt.input().pressMouse(eng::MouseButton::Left);
  for (int i = 0; i < 180 && !on(*tool); ++i) rt.frame(kFrame);
  return on(*tool);
}

void gameViewFrames(benchmark::State& state) {
  const int day = static_cast<int>(state.range(0));
  const View view = static_cast<View>(state.range(1));
  const bool dynamic = state.range(2) != 0;
  eng::Window* window = bench::windowFor(state);
  if (!window) return;
  {
    bench::GameRuntime game("game_view", day, 7);
    eng::Runtime& rt = game.runtime();
    gw::AutoGuard::attach(rt, gw::AutoGuard::Mode::Right);
    // Played headless (fast) until the first visitor stands at the inspection point (the guard has
    // closed the day's introductions by then); then every frame is drawn.
    auto* manager = rt.findComponent<gw::Manager>();
    for (float t = 0; t < kArrivalLimit && manager && !manager->CanOpenTab; t += kFrame) rt.frame(kFrame);
    const bool raised =
        view == kXray ? raiseTool<gw::WeaponXray>(rt, [](const gw::WeaponXray& t) { return t.Shooting; })
        : view == kNightVision
            ? raiseTool<gw::WeaponNightVision>(rt, [](const gw::WeaponNightVision& t) { return t.visionactive; })
            : true;
    if (!raised) {
      state.SkipWithError("the day offers no such tool, or it did not come on");
      eng::log().setEcho(true);
      return;
    }
    auto& render = rt.system<eng::RenderSystem>();
    render.setDynamicResolution(dynamic);
    render.setResolutionScale(1);
    rt.system<eng::Display>().vsync = false;
    eng::WindowedFrames frames(rt, *window);
    for (int i = 0; i < 30; ++i) frames.step();  // uploads, and the dynamic scale settling
    for (auto _ : state) frames.step();
    if (const char* dir = std::getenv("GW_BENCH_SHOTS"); dir && *dir) {
      const std::string name = "game-view-" + std::to_string(day) + "-" + std::to_string(int(view)) + "-" +
                               std::to_string(int(dynamic)) + ".png";
      frames.step([&] {
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        if (render.readBackBuffer(pixels, w, h)) eng::writePng((fs::path(dir) / name).string(), w, h, pixels);
      });
    }
    const auto& stats = render.stats();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["scale"] = render.resolutionScale();
  }
  eng::log().setEcho(true);
}
void BM_GameViewFrame(benchmark::State& state) { gameViewFrames(state); }
BENCHMARK(BM_GameViewFrame)
    ->ArgNames({"day", "view", "dynamic"})
    ->Args({3, kPlain, 0})
    ->Args({4, kPlain, 0})
    // The X-ray goggles come on survivor days (from day 3), the night-vision goggles on vehicle days
    // (from day 4).
    ->Args({3, kXray, 0})
    ->Args({3, kXray, 1})
    ->Args({4, kNightVision, 0})
    ->Args({4, kNightVision, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

}  // namespace
