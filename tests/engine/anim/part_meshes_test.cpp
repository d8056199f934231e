#include <gtest/gtest.h>

#include "engine/anim/part_visuals.h"

// Figures of new sizes every day must not pile up meshes: a scene load lets go of those no one uses.
TEST(PartMeshes, SceneLoadsLetGoOfMeshesNoOneUses) {
  eng::Runtime rt;
  eng::PartMeshes& cache = rt.system<eng::PartMeshes>();
  std::vector<eng::MeshPtr> scene;  // what the current day's figures hold
  rt.registerScene("Day", [&](eng::Runtime&) {
    for (int i = 0; i < 20; ++i) scene.push_back(cache.mesh(1, {0.1f + 0.01f * i, 0.2f, 0.1f + 0.01f * i}));
  });
  const eng::MeshPtr template_ = cache.mesh(0, {1, 1, 1});  // held beyond any scene, like a template
  for (int day = 0; day < 5; ++day) {
    scene.clear();  // the old day's figures are gone before the next is built
    rt.loadSceneNow("Day");
    for (int i = 0; i < 20; ++i) cache.mesh(2, {0.3f + 0.01f * day, 0.5f + 0.01f * i, 0.3f});  // sizes seen once
  }
  EXPECT_LE(cache.cachedMeshes(), 1u + 20u + 20u) << "only the held meshes and the last day's stay";
  scene.clear();
  rt.loadSceneNow("Day");
  EXPECT_EQ(cache.mesh(0, {1, 1, 1}), template_) << "a mesh still in use is shared, not rebuilt";
  EXPECT_EQ(cache.mesh(1, {0.1f, 0.2f, 0.1f}), scene[0]);
}
