// A runtime with a main camera at the origin looking along +Z on a 1920x1080 screen.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/main_loop.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/effects/effects.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace eng::test {

class EffectsFixture : public ::testing::Test {
 protected:
  EffectsFixture() {
    rt.input().setScreenSize({1920, 1080});
    Entity& cam = rt.createEntity("Camera");
    cam.setTag(Camera::kMainTag);
    camera = &cam.addComponent<Camera>();
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) rt.frame(kHeadlessFrame);
  }
  MeshRenderer& boxAt(Vec3 p, Vec3 size = Vec3(1)) {
    Entity& e = rt.createEntity("Box");
    e.transform().setPosition(p);
    return e.addComponent<MeshRenderer>(meshes::box(size), makeMaterial({1, 1, 1, 1}));
  }

  Runtime rt;
  Camera* camera = nullptr;
};

}  // namespace eng::test
