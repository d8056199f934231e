// Survivors from the template driven through a day by the real shift manager: release, walk,
// tablet, verdict, report and removal.
#include <gtest/gtest.h>

#include "checkpoint/manager.h"
#include "checkpoint/shift_templates.h"
#include "engine/core/core.h"
#include "visitors/human.h"
#include "visitors/survivor_template.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Shift : testing::Test {
  eng::Runtime rt;
  gw::Manager* m = nullptr;

  Shift() {
    rt.setContentDir(GW_CONTENT_DIR);
    rt.random().seed(3);
    eng::log().startCapture();
    gw::ShiftTexts texts;
    texts.verdict.Correct = "CORRECT";
    texts.verdict.Wrong = "WRONG";
    gw::registerShiftTemplates(rt, texts);
    gw::registerSurvivorTemplate(rt);
    rt.construct([&] {
      m = &rt.createEntity("Manager").addComponent<gw::Manager>();
      m->DayNum = 5;
      m->CanOpenGateAtStart = true;
      m->HumanToSpawn = gw::kSurvivorTemplate;
      m->Verdict_Pref = gw::kVerdictTemplate;
      m->Verdict_Place = &rt.createEntity("VerdictPlace");
      for (auto [name, x, z] :
           {std::tuple{"Inspection", 0.f, 4.f}, {"Liquidation", -4.f, 5.f}, {"SafeZone", 4.f, 5.f}}) {
        eng::Entity& p = rt.createEntity(name);
        p.transform().setPosition({x, 0, z});
        m->Points_Human.emplace_back(&p);
      }
      gw::DayList day;
      gw::SpawnListHuman sick;
      sick.infected_type = gw::HumanInfected::GreenSkin;
      sick.sickType = gw::HumanSickType::Cough;
      sick.TalkText_ENG = "Let me in.";
      sick.TalkClip = {"survivor_man", "Let me in."};
      gw::SpawnListHuman healthy;
      day.dayList = {sick, healthy};
      m->ListHuman = {day, day, day, day};
      m->dialoglist_Infected = {{"No!", "Нет!", {"survivor_man", "No!"}}};
      m->dialoglist_safezone = {{"Thanks.", "Спасибо.", {"survivor_man", "Thanks."}}};
    });
    rt.frame(kFrame);
  }
  ~Shift() override { eng::log().stopCapture(); }

  bool runUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      rt.frame(kFrame);
    }
    return done();
  }

  // Opens the gate, waits for the tablet, gives the verdict and waits for the report.
  void inspect(bool liquidate, const char* expected) {
    ASSERT_TRUE(runUntil([&] { return m->CanOpenGate; }, 5));
    m->Next();
    eng::Ref<eng::Entity> survivor = m->ChekedObject;
    ASSERT_TRUE(survivor);
    EXPECT_TRUE(survivor->activeInHierarchy());
    ASSERT_TRUE(runUntil([&] { return m->CanOpenTab; }, 20));
    const int before = eng::log().countLine(expected);
    if (liquidate)
      m->Lickiv();
    else
      m->Skip();
    EXPECT_TRUE(m->CanOpenGate);
    ASSERT_TRUE(runUntil([&] { return !survivor; }, 20));
    EXPECT_FALSE(m->ChekedObject);
    EXPECT_EQ(eng::log().countLine(expected), before + 1);
  }
};

TEST_F(Shift, TheDaysSurvivorsWalkTheirRouteAndReportTheirVerdicts) {
  ASSERT_EQ(m->HumanPoolList.size(), 2u);
  for (const auto& e : m->HumanPoolList) {
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->activeSelf());
    EXPECT_NE(e->getComponent<gw::Human>(), nullptr);
  }
  inspect(true, "CORRECT");
  inspect(true, "WRONG");
}

TEST_F(Shift, ASickSurvivorLetThroughIsAWrongVerdict) {
  inspect(false, "WRONG");
  inspect(false, "CORRECT");
}

}  // namespace
