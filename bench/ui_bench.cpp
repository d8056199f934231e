// UI and effects costs per frame: pointer processing, hit testing and the draw list of a full panel,
// and a burst of particles.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/main_loop.h"
#include "engine/render/effects/effects.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"

namespace {

// A panel like the game's tablet: buttons, a slider and a list of 60 entries with labels.
void buildPanel(eng::Runtime& rt) {
  namespace w = eng::widgets;
  rt.input().setScreenSize({1280, 720});
  eng::Entity& canvas = rt.createEntity("Canvas");
  canvas.addComponent<eng::Canvas>();
  rt.createEntity("EventSystem").addComponent<eng::EventSystem>();
  eng::Image& panel = w::panel(rt, canvas, "Panel");
  panel.rectTransform().stretch({100, 100, 100, 100});
  for (int i = 0; i < 6; ++i)
    w::button(rt, panel.entity(), "Button", "Button " + std::to_string(i))
        .entity()
        .getComponent<eng::RectTransform>()
        ->place({0, 1}, {0, 1}, {20, -20.f - 90.f * i}, {360, 72});
  w::slider(rt, panel.entity(), "Slider")
      .entity()
      .getComponent<eng::RectTransform>()
      ->place({0, 0}, {0, 0}, {20, 20}, {360, 40});
  eng::ScrollRect& list = w::scrollList(rt, panel.entity(), "List");
  list.entity().getComponent<eng::RectTransform>()->place({1, 1}, {1, 1}, {-20, -20}, {700, 600});
  for (int i = 0; i < 60; ++i)
    w::button(rt, w::listContent(list), "Entry", "Entry " + std::to_string(i) + " / Запись")
        .entity()
        .getComponent<eng::RectTransform>()
        ->setSizeDelta({0, 56});
}

// One headless frame of the panel with the pointer sweeping across it.
void BM_UiPanelFrame(benchmark::State& state) {
  eng::Runtime rt;
  buildPanel(rt);
  rt.frame(eng::kHeadlessFrame);
  float x = 0;
  for (auto _ : state) {
    x = x > 1280 ? 0 : x + 7;
    rt.input().setMousePosition({x, 400});
    rt.frame(eng::kHeadlessFrame);
  }
}
BENCHMARK(BM_UiPanelFrame)->Unit(benchmark::kMicrosecond);

// Building the panel's draw list, as a windowed frame does before drawing it.
void BM_UiDrawList(benchmark::State& state) {
  eng::Runtime rt;
  buildPanel(rt);
  rt.frame(eng::kHeadlessFrame);
  auto& ui = rt.system<eng::UiSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(ui.buildDrawList().cmds.size());
}
BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMicrosecond);

// Simulating a looping fire and three explosions.
void BM_ParticleFrame(benchmark::State& state) {
  eng::Runtime rt;
  eng::registerParticleTemplates(rt);
  rt.instantiate("Fire", eng::Vec3(0), eng::Quat(1, 0, 0, 0));
  for (auto _ : state) {
    if (rt.time().frameCount() % 60 == 0)
      for (int i = 0; i < 3; ++i) rt.instantiate("Explosion", {i * 5.f, 0, 0}, eng::Quat(1, 0, 0, 0));
    rt.frame(eng::kHeadlessFrame);
  }
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
