// A small vehicle lane: an inactive shift manager that only judges, the inspection and clear points
// along -x, the liquidation crane over the inspection point, and vehicles built from the templates
// as the pool builds them (created, configured, hidden) and released as the gate releases them.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "checkpoint/crane.h"
#include "checkpoint/crane_model.h"
#include "checkpoint/manager.h"
#include "engine/core/core.h"
#include "runtime_fixture.h"
#include "visitors/vehicle.h"
#include "visitors/vehicle_template.h"

namespace vehiclestest {

using visitorstest::kFrame;
inline constexpr float kSpawnX = 20, kCheckX = 0, kClearX = -30;

class Lane : public visitorstest::RuntimeFixture {
 protected:
  gw::Manager* manager = nullptr;
  gw::Crane* crane = nullptr;
  eng::Entity* check = nullptr;
  eng::Entity* clear = nullptr;

  Lane() {
    rt.setContentDir(GW_CONTENT_DIR);
    rt.random().seed(7);
    rt.layers().setName(13, "Judged");
    eng::log().startCapture();
    eng::Entity& me = rt.createEntity("Manager");
    me.setTag("Manager");
    me.setActive(false);  // its shift never starts: it only judges
    manager = &me.addComponent<gw::Manager>();
    manager->gameType = gw::ManagerGameType::Vehicle;
    check = &point("CheckPoint", kCheckX);
    clear = &point("ClearPoint", kClearX);
    eng::Entity& foot = point("CraneFoot", kCheckX);
    foot.transform().setPosition({kCheckX, 0, -7.5f});
    crane = &gw::buildCrane(rt, foot);
    crane->manager = manager;
    gw::registerVehicleTemplates(rt, 0);
  }
  ~Lane() override { eng::log().stopCapture(); }

  eng::Entity& point(const char* name, float x) {
    eng::Entity& e = rt.createEntity(name);
    e.transform().setPosition({x, 0, 0});
    return e;
  }

  // A vehicle as the pool leaves it: built at the spawn point, configured by set, hidden.
  gw::Vehicle& pooled(gw::ManagerVehicleType type, const std::function<void(gw::Vehicle&)>& set = {}) {
    const eng::TemplateFn* fn = rt.findTemplate(gw::vehicleTemplateName(type));
    EXPECT_NE(fn, nullptr);
    eng::Entity* root = nullptr;
    rt.construct([&] {
      root = (*fn)(rt);
      root->transform().setPosition({kSpawnX, 0, 0});
    });
    auto& v = *root->getComponent<gw::Vehicle>();
    if (set) set(v);
    v.manager = manager;
    v.Crane = &crane->entity();
    v.CheckPoint = check;
    v.ClearPoint = clear;
    root->setActive(false);
    return v;
  }
  // Opens the gate for it; its first frame runs in the next frame.
  gw::Vehicle& released(gw::Vehicle& v) {
    v.entity().setActive(true);
    v.Drive = true;
    manager->VehicleOnScene = true;
    manager->car = &v;
    return v;
  }
  gw::Vehicle& arrivedVehicle(gw::ManagerVehicleType type, const std::function<void(gw::Vehicle&)>& set = {}) {
    gw::Vehicle& v = released(pooled(type, set));
    EXPECT_TRUE(runUntil([&] { return manager->CanOpenTab; }, 20));
    return v;
  }

  static int shown(const std::vector<eng::Ref<eng::Entity>>& list) {
    int n = 0;
    for (const auto& e : list) n += e && e->activeSelf();
    return n;
  }
};

}  // namespace vehiclestest
