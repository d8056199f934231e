#include <benchmark/benchmark.h>

#include "engine/anim/anim.h"
#include "engine/core/core.h"

namespace {

// One headless frame of 30 humanoids: ten walking, ten gesturing in turn, ten idle and talking,
// every one with its controller, poses, face shapes and blinking; a third reach with the hand rig.
void BM_Humanoids30(benchmark::State& state) {
  eng::log().setEcho(false);
  eng::Runtime rt;
  rt.random().seed(3);
  std::vector<eng::Animator*> gesturing;
  std::vector<eng::ShapeWeights*> talking;
  for (int i = 0; i < 30; ++i) {
    eng::Entity& guy = eng::buildHumanoid(rt);
    guy.transform().setPosition({static_cast<float>(i % 6) * 1.5f, 0, static_cast<float>(i / 6) * 1.5f});
    guy.getComponent<eng::CharacterLook>()->randomize();
    auto* anim = guy.getComponent<eng::Animator>();
    if (i % 3 == 0) anim->setBool("Walk", true);
    if (i % 3 == 1) gesturing.push_back(anim);
    if (i % 3 == 2) talking.push_back(guy.getComponent<eng::ShapeWeights>());
    if (i % 3 == 0) {
      auto& builder = *guy.getComponent<eng::RigBuilder>();
      builder.addLayer(*guy.findDeep("HandRig")->getComponent<eng::Rig>());
      builder.build();
    }
  }
  rt.frame(1.f / 60);
  int frame = 0;
  for (auto _ : state) {
    if (frame % 90 == 0)
      for (size_t i = 0; i < gesturing.size(); ++i)
        gesturing[i]->setTrigger(eng::kHumanoidGestures[(frame / 90 + i) % std::size(eng::kHumanoidGestures)].name);
    if (frame % 60 == 0)
      for (auto* face : talking) face->playFaceAnimation("Talk", 1, 2);
    rt.frame(1.f / 60);
    ++frame;
  }
  state.counters["entities"] = static_cast<double>(rt.entityCount());
}
BENCHMARK(BM_Humanoids30)->Unit(benchmark::kMicrosecond);

}  // namespace
