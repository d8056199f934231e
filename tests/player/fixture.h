// Small scenes for the player tests: a floor, boxes, and a player built as the game's rig is (capsule,
// camera pivot at the eyes, a camera, the hands' controller with the bool "Hide").
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "../visitors/runtime_fixture.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/source.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "player/character.h"
#include "player/inventory.h"
#include "player/item_change.h"
#include "player/player_controller.h"

namespace playertest {

using visitorstest::kFrame;
inline constexpr float kEye = 1.65f;  // metres: the camera pivot above the feet

// The shared runtime with its frame-stepping helpers, and boxes for small scenes.
class RuntimeFixture : public visitorstest::RuntimeFixture {
 protected:
  eng::Entity& box(const char* name, eng::Vec3 pos, eng::Vec3 size, bool trigger = false) {
    eng::Entity& e = rt.createEntity(name);
    e.transform().setPosition(pos);
    auto& c = e.addComponent<eng::BoxCollider>();
    c.setSize(size);
    c.setTrigger(trigger);
    return e;
  }
};

class PlayerFixture : public RuntimeFixture {
 protected:
  eng::Entity* player = nullptr;
  gw::PlayerController* pc = nullptr;
  eng::CharacterController* cc = nullptr;
  eng::Camera* cam = nullptr;
  eng::Animator* hands = nullptr;
  eng::AudioSource* steps = nullptr;
  gw::Character* character = nullptr;

  void SetUp() override {
    rt.system<eng::PhysicsWorld>();
    box("Floor", {0, -0.5f, 0}, {60, 1, 60});
    player = &rt.createEntity("Player");
    player->setTag("Player");
    player->setLayer(8);
    cc = &player->addComponent<eng::CharacterController>();
    cc->setHeight(1.8f);
    cc->setRadius(0.35f);
    cc->setCenter({0, 0.9f, 0});
    auto& items = player->addComponent<gw::ItemChange>();
    pc = &player->addComponent<gw::PlayerController>();
    character = &player->addComponent<gw::Character>();
    eng::Entity& pivot = rt.createEntity("CameraHolder", player);
    pivot.transform().setLocalPosition({0, kEye, 0});
    pc->Camera = &pivot;
    cam = &rt.createEntity("Main Camera", &pivot).addComponent<eng::Camera>();
    eng::Entity& handsEntity = rt.createEntity("Hands", &pivot);
    hands = &handsEntity.addComponent<eng::Animator>();
    hands->addState("Shown", 1, true);
    items.ani = hands;
    items.Items = {&handsEntity};
    steps = &player->addComponent<eng::AudioSource>();
    pc->audioSource = steps;
    pc->Steps = {rt.system<eng::AudioSystem>().clip("footstep_concrete")};
    rt.frame(kFrame);
  }

  eng::Vec3 position() const { return player->transform().position(); }
  // Metres per second over the ground, measured over seconds of play.
  float groundSpeed(float seconds) {
    const eng::Vec3 a = position();
    run(seconds);
    const eng::Vec3 d = position() - a;
    return std::sqrt(d.x * d.x + d.z * d.z) / seconds;
  }
  bool hidden() const { return hands->getBool("Hide"); }
};

}  // namespace playertest
