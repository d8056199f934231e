// Cost of the shift: a frame of the manager with a day's pool waiting, a verdict's display, the pool.
#include <benchmark/benchmark.h>

#include "checkpoint/manager.h"
#include "checkpoint/shift_templates.h"
#include "engine/core/core.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A survivor that reports at once when sent away.
class InstantSurvivor : public gw::HumanVisitor {
 public:
  void _Infected() override { report(true); }
  void NotInfected() override { report(false); }
  void Xenable() override {}

 private:
  void report(bool toLiquidation) {
    manager->HumanOnScene = false;
    manager->CanOpenGate = true;
    manager->Verdict(infected_type, toLiquidation);
    entity().destroy();
  }
};

gw::Manager& buildShift(eng::Runtime& rt, int survivors) {
  gw::ShiftTexts texts;
  texts.verdict.Correct = "CORRECT";
  texts.verdict.Wrong = "WRONG";
  gw::registerShiftTemplates(rt, texts);
  rt.registerTemplate("Survivor", [](eng::Runtime& r) {
    eng::Entity& e = r.createEntity("Survivor");
    e.addComponent<InstantSurvivor>();
    return &e;
  });
  gw::Manager* m = nullptr;
  rt.construct([&] {
    eng::Entity& place = rt.createEntity("VerdictPlace");
    m = &rt.createEntity("Manager").addComponent<gw::Manager>();
    m->DayNum = 5;
    m->CanOpenGateAtStart = true;
    m->HumanToSpawn = "Survivor";
    m->Verdict_Pref = gw::kVerdictTemplate;
    m->Verdict_Place = &place;
    m->OpenGateObj = &rt.createEntity("OpenGate");
    m->OpenTabObj = &rt.createEntity("OpenTab");
    m->OpenMissionObj = &rt.createEntity("OpenMission");
    gw::DayList day;
    day.dayList.resize(survivors);
    m->ListHuman = {day, day, day, day};
    m->dialoglist_Infected = {{"a", "a", {}}};
    m->dialoglist_safezone = {{"b", "b", {}}};
  });
  rt.frame(kFrame);
  return *m;
}

void BM_ShiftManagerFrame(benchmark::State& state) {
  eng::log().setEcho(false);
  eng::Runtime rt;
  buildShift(rt, 12);
  for (auto _ : state) rt.frame(kFrame);
}
BENCHMARK(BM_ShiftManagerFrame);

// Judging a report and running its verdict display from creation to destruction (5 s of frames).
void BM_ShiftVerdictDisplay(benchmark::State& state) {
  eng::log().setEcho(false);
  eng::Runtime rt;
  gw::Manager& m = buildShift(rt, 12);
  for (auto _ : state) {
    m.Verdict(gw::HumanInfected::None, false);
    for (int i = 0; i < 5 * 60 + 2; ++i) rt.frame(kFrame);
  }
}
BENCHMARK(BM_ShiftVerdictDisplay)->Unit(benchmark::kMillisecond);

// Building a day's pool of twelve survivors, hidden and configured.
void BM_ShiftPoolBuild(benchmark::State& state) {
  eng::log().setEcho(false);
  for (auto _ : state) {
    eng::Runtime rt;
    benchmark::DoNotOptimize(buildShift(rt, 12).HumanPoolList.size());
  }
}
BENCHMARK(BM_ShiftPoolBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
