// Survivors: building one from the template (the day's pool builds several at scene start) and
// one frame of a survivor walking to the inspection point and of one waiting there.
#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "visitors/human.h"
#include "visitors/survivor_template.h"

namespace {

void BM_SurvivorBuild(benchmark::State& state) {
  eng::log().setEcho(false);
  eng::Runtime rt;
  rt.setContentDir(GW_CONTENT_DIR);
  gw::buildSurvivor(rt).destroy();  // synthesises the shared clips once
  rt.frame(1.f / 60.f);
  for (auto _ : state) {
    gw::buildSurvivor(rt).destroy();
    rt.frame(1.f / 60.f);
  }
}
BENCHMARK(BM_SurvivorBuild)->Unit(benchmark::kMillisecond);

void BM_SurvivorFrame(benchmark::State& state) {
  eng::log().setEcho(false);
  eng::Runtime rt;
  rt.setContentDir(GW_CONTENT_DIR);
  eng::Entity& point = rt.createEntity("Inspection");
  point.transform().setPosition({0, 0, 1e6f});  // far away: it walks for the whole run
  gw::Human& walker = *gw::buildSurvivor(rt).getComponent<gw::Human>();
  walker.Points = {&point, &point, &point};
  gw::Human& waiting = *gw::buildSurvivor(rt).getComponent<gw::Human>();
  waiting.ToDestination = false;
  waiting.sickType = gw::HumanSickType::Cough;
  rt.frame(1.f / 60.f);
  waiting.checkready = true;
  for (auto _ : state) rt.frame(1.f / 60.f);
}
BENCHMARK(BM_SurvivorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
