// Vehicles: building every model once (a vehicle day's pool builds four to eight at scene start),
// and one frame of a vehicle driving down the lane with its wheels, fans and engine sound.
#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "visitors/vehicle.h"
#include "visitors/vehicle_template.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kModels = 15;

void BM_VehicleModelsBuild(benchmark::State& state) {
  eng::log().setEcho(false);
  eng::Runtime rt;
  rt.setContentDir(GW_CONTENT_DIR);
  gw::registerVehicleTemplates(rt, 0);
  auto buildAll = [&rt] {
    for (int t = 1; t <= kModels; ++t)
      rt.construct([&] { gw::buildVehicle(rt, static_cast<gw::ManagerVehicleType>(t), 0)->destroy(); });
    rt.frame(kFrame);
  };
  buildAll();  // synthesises the shared clips once
  for (auto _ : state) buildAll();
}
BENCHMARK(BM_VehicleModelsBuild)->Unit(benchmark::kMillisecond);

void BM_VehicleDriveFrame(benchmark::State& state) {
  eng::log().setEcho(false);
  eng::Runtime rt;
  rt.setContentDir(GW_CONTENT_DIR);
  eng::Entity& far = rt.createEntity("CheckPoint");
  far.transform().setPosition({-1e6f, 0, 0});  // far away: it drives for the whole run
  eng::Entity* root = nullptr;
  rt.construct([&] { root = gw::buildVehicle(rt, gw::ManagerVehicleType::BigRig, 0); });
  auto& v = *root->getComponent<gw::Vehicle>();
  v.CheckPoint = &far;
  v.Drive = true;
  rt.frame(kFrame);
  for (auto _ : state) rt.frame(kFrame);
}
BENCHMARK(BM_VehicleDriveFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
