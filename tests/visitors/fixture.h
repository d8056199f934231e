// A small checkpoint for survivors: the three points of the route, an inactive shift manager that
// only judges, a subtitle line, and a survivor built from the template at the gate.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "checkpoint/manager.h"
#include "checkpoint/survivor_talk.h"
#include "engine/core/core.h"
#include "runtime_fixture.h"
#include "visitors/human.h"
#include "visitors/survivor_template.h"

namespace visitorstest {

class Checkpoint : public RuntimeFixture {
 protected:
  eng::Entity* managerEntity = nullptr;
  gw::Manager* manager = nullptr;
  eng::Entity* subRoot = nullptr;
  std::vector<eng::Entity*> points;  // inspection, liquidation, safe zone

  Checkpoint() {
    rt.setContentDir(GW_CONTENT_DIR);
    rt.random().seed(11);
    rt.layers().setName(9, "Visitor");
    rt.layers().setName(12, "XRay");
    rt.layers().setName(13, "Judged");
    eng::log().startCapture();
    // The manager stays switched off: its shift never starts, it only answers the survivor.
    managerEntity = &rt.createEntity("Manager");
    managerEntity->setActive(false);
    manager = &managerEntity->addComponent<gw::Manager>();
    eng::Entity& subs = rt.createEntity("Subtitles");
    subRoot = &rt.createEntity("SubRoot", &subs);
    subRoot->setActive(false);
    auto& sub = subs.addComponent<gw::SubtitleSurvivor>();
    sub.SubRoot = subRoot;
    manager->SubManager = &sub;
    manager->Talk_Text = "Let me in, please.";
    manager->Lickvid_Text = "No! Not there!";
    manager->Save_text = "Thank you.";
    for (auto [name, x, z] : {std::tuple{"Inspection", 0.f, 4.f}, {"Liquidation", -5.f, 6.f}, {"SafeZone", 5.f, 6.f}}) {
      eng::Entity& p = rt.createEntity(name);
      p.transform().setPosition({x, 0, z});
      points.push_back(&p);
      manager->Points_Human.emplace_back(&p);
    }
  }
  ~Checkpoint() override { eng::log().stopCapture(); }

  // A survivor at the gate, configured as the pool configures it; its first frame is still to come.
  gw::Human& survivor(gw::HumanInfected infected = gw::HumanInfected::None,
                      gw::HumanSickType sick = gw::HumanSickType::None) {
    eng::Entity& e = gw::buildSurvivor(rt);
    auto& h = *e.getComponent<gw::Human>();
    h.manager = manager;
    h.Points = manager->Points_Human;
    h.infected_type = infected;
    h.sickType = sick;
    return h;
  }

  bool arrive(gw::Human& h) {
    return runUntil([&] { return h.checkready; }, 20);
  }
};

inline gw::VoiceClip line(const char* text) { return {"survivor_man", text}; }

}  // namespace visitorstest
