// A guard's view for the tool tests: physics, a main camera at the origin looking along +z with a
// holder for the tools, an inventory with no tools of its own and a tool display, and helpers that press and release
// the left mouse button and step whole frames.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "fixture.h"
#include "player/inventory.h"
#include "player/tool_builders.h"
#include "player/weapon_hud.h"

namespace playertest {

class ToolFixture : public ::testing::Test {
 protected:
  eng::Runtime rt;
  eng::Camera* camera = nullptr;
  gw::Inventory* inv = nullptr;
  gw::WeaponHud* hud = nullptr;
  eng::Entity* holder = nullptr;
  gw::ToolRig rig;

  ToolFixture() {
    rt.setContentDir(GW_CONTENT_DIR);
    rt.random().seed(5);
    rt.layers().setName(8, "Player");
    rt.layers().setName(9, "Visitor");
    rt.layers().setName(11, "Tool");
    rt.layers().setName(12, "XRay");
    rt.layers().setName(13, "Judged");
    rt.system<eng::PhysicsWorld>();
    eng::Entity& eyes = rt.createEntity("Main Camera");
    eyes.setTag(eng::Camera::kMainTag);
    camera = &eyes.addComponent<eng::Camera>();
    eng::Entity& hands = rt.createEntity("Hands Camera", &eyes);
    hands.addComponent<eng::Camera>().cullingMask = 1u << 11;
    eng::Entity& xray = rt.createEntity("XrayCamera", &eyes);
    xray.addComponent<eng::Camera>();
    xray.setActive(false);
    rig.secondCamera = &hands;
    rig.xrayCamera = &xray;
    holder = &rt.createEntity("Weapons", &eyes);
    holder->transform().setLocalPosition({0.2f, -0.25f, 0.4f});
    eng::Entity& player = rt.createEntity("Player");
    inv = &player.addComponent<gw::Inventory>();
    hud = &player.addComponent<gw::WeaponHud>();
    rig.inv = inv;
    rig.hud = hud;
  }

  // A tool entity as the player rig makes it: on the tool layer, inactive, with its model child.
  eng::Entity& toolEntity(const char* id, const char* model = "Model") {
    eng::Entity& tool = rt.createEntity(id, holder);
    rt.createEntity(model, &tool);
    tool.setLayerRecursive(11);
    tool.setActive(false);
    return tool;
  }

  void frame() { rt.frame(kFrame); }
  void run(float seconds) {
    const int n = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < n; ++i) frame();
  }
  // One frame with the left button going down, or up.
  void press() {
    rt.input().pressMouse(eng::MouseButton::Left);
    frame();
  }
  void release() {
    rt.input().releaseMouse(eng::MouseButton::Left);
    frame();
  }
  bool runUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  // A static box of edge size at distance metres straight ahead of the eyes.
  eng::Entity& boxAhead(const char* name, float distance, float size = 0.5f) {
    eng::Entity& e = rt.createEntity(name);
    e.transform().setPosition({0, 0, distance + size / 2});
    e.addComponent<eng::BoxCollider>().setSize(eng::Vec3(size));
    return e;
  }
  // boxAhead with a kinematic body, as plates and props are bolted in place.
  eng::Entity& bodyAhead(const char* name, float distance) {
    eng::Entity& e = boxAhead(name, distance);
    e.addComponent<eng::RigidBody>().setKinematic(true);
    return e;
  }
};

}  // namespace playertest
