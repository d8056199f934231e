// Cost of the "Game" scene: building it (set, interface, shift, navmesh) and one frame of a running day.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/core.h"
#include "engine/nav/nav_system.h"
#include "scenes/game/auto_guard.h"
#include "scenes/game/game_scene.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.f / 60.f;
constexpr float kWarmUp = 6;  // seconds: the title is over and the first survivor is on its way

// A headless runtime with the game's content and a scratch preference file on day 3.
struct GameRun {
  fs::path prefs = fs::temp_directory_path() / "gw_game_bench_prefs.json";
  eng::Runtime rt;

  GameRun() {
    rt.random().seed(5);
    rt.setContentDir(GW_CONTENT_DIR);
    std::ifstream in(fs::path(GW_CONTENT_DIR) / "layers.json");
    std::stringstream text;
    text << in.rdbuf();
    rt.layers().loadJson(text.str(), "layers.json");
    fs::remove(prefs);
    rt.setPrefs(std::make_unique<eng::Prefs>(prefs));
    rt.prefs().setInt("DayNum", 3);
    scenes::registerGame(rt);
  }
  ~GameRun() { fs::remove(prefs); }
};

void BM_GameSceneBuild(benchmark::State& state) {
  GameRun run;
  for (auto _ : state) {
    run.rt.loadSceneNow(scenes::kGameScene);
    benchmark::DoNotOptimize(run.rt.findSystem<eng::NavSystem>()->polygonCount());
  }
}
BENCHMARK(BM_GameSceneBuild)->Unit(benchmark::kMillisecond);

// Frames of a day played by the scripted guard; the iterations stay inside one day.
void BM_FrameLogic(benchmark::State& state) {
  GameRun run;
  run.rt.loadSceneNow(scenes::kGameScene);
  gw::AutoGuard::attach(run.rt, gw::AutoGuard::Mode::Right);
  for (float t = 0; t < kWarmUp; t += kFrame) run.rt.frame(kFrame);
  for (auto _ : state) run.rt.frame(kFrame);
}
BENCHMARK(BM_FrameLogic)->Iterations(2400)->Unit(benchmark::kMicrosecond);

}  // namespace
