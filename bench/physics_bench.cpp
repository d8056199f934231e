#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"

namespace {

void block(eng::Runtime& rt, const eng::Vec3& pos, const eng::Vec3& size) {
  eng::Entity& e = rt.createEntity("block");
  e.transform().setPosition(pos);
  e.addComponent<eng::BoxCollider>().setSize(size);
}

// A 200 x 200 m level (ground top at y = 0) with 300 seeded boxes from 1 to 4 m across.
void level(eng::Runtime& rt) {
  rt.random().seed(11);
  block(rt, {0, -0.5f, 0}, {200, 1, 200});
  for (int i = 0; i < 300; ++i) {
    const eng::Vec3 size(rt.random().range(1.f, 4.f), rt.random().range(1.f, 3.f), rt.random().range(1.f, 4.f));
    block(rt, {rt.random().range(-95.f, 95.f), size.y / 2, rt.random().range(-95.f, 95.f)}, size);
  }
}

eng::Vec3 somewhere(eng::Runtime& rt, float extent) {
  return {rt.random().range(-extent, extent), 0, rt.random().range(-extent, extent)};
}

void BM_NavmeshBuild(benchmark::State& state) {
  eng::log().setEcho(false);
  eng::Runtime rt;
  level(rt);
  eng::NavSystem& nav = rt.system<eng::NavSystem>();
  nav.settings().threads = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(nav.build());
  state.counters["polygons"] = nav.polygonCount();
}
// The argument is the number of threads building tiles.
BENCHMARK(BM_NavmeshBuild)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of the crowd: 30 agents walking between random points of the level, re-sent on arrival.
void BM_Agents30(benchmark::State& state) {
  eng::log().setEcho(false);
  eng::Runtime rt;
  level(rt);
  eng::NavSystem& nav = rt.system<eng::NavSystem>();
  nav.build();
  std::vector<eng::NavAgent*> agents;
  for (int i = 0; i < 30; ++i) {
    eng::Entity& e = rt.createEntity("walker");
    e.transform().setPosition(somewhere(rt, 20));
    agents.push_back(&e.addComponent<eng::NavAgent>());
  }
  nav.update(1.f / 60);
  for (auto _ : state) {
    for (eng::NavAgent* a : agents)
      if (!a->pathPending() && !a->hasPath()) a->setDestination(somewhere(rt, 40));
    nav.update(1.f / 60);
  }
}
BENCHMARK(BM_Agents30)->Unit(benchmark::kMicrosecond);

// One fixed step of 500 boxes tumbling onto a floor and each other; re-dropped every 150 steps so they
// never settle into sleep.
void BM_RigidBodies500(benchmark::State& state) {
  eng::log().setEcho(false);
  eng::Runtime rt;
  block(rt, {0, -0.5f, 0}, {60, 1, 60});
  std::vector<eng::RigidBody*> bodies;
  std::vector<eng::Vec3> starts;
  for (int i = 0; i < 500; ++i) {
    const eng::Vec3 at(static_cast<float>(i % 10) * 1.1f - 5, 1 + static_cast<float>(i / 100) * 1.2f,
                       static_cast<float>((i / 10) % 10) * 1.1f - 5);
    eng::Entity& e = rt.createEntity("box");
    e.transform().setPosition(at);
    e.transform().setEulerAngles({static_cast<float>(i * 7 % 30), static_cast<float>(i * 13 % 90), 0});
    e.addComponent<eng::BoxCollider>();
    bodies.push_back(&e.addComponent<eng::RigidBody>());
    starts.push_back(at);
  }
  eng::PhysicsWorld& world = rt.system<eng::PhysicsWorld>();
  int steps = 0;
  for (auto _ : state) {
    if (++steps % 150 == 0) {
      state.PauseTiming();
      for (size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->transform().setPosition(starts[i]);
        bodies[i]->setVelocity(eng::Vec3(0));
      }
      state.ResumeTiming();
    }
    world.fixedStep(eng::Time::kFixedStep);
  }
}
BENCHMARK(BM_RigidBodies500)->Unit(benchmark::kMillisecond);

}  // namespace
