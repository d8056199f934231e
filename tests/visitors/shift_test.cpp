// Survivors from the template driven through a day by the real shift manager: release, walk,
// tablet, verdict, report and removal.
#include <gtest/gtest.h>

#include <algorithm>

#include "checkpoint/manager.h"
#include "checkpoint/shift_templates.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "visitors/dance_infected.h"
#include "visitors/human.h"
#include "visitors/insane.h"
#include "visitors/survivor_template.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A sick survivor who says one line.
gw::SpawnListHuman sickSurvivor(gw::HumanInfected infected, gw::HumanSickType sick, const std::string& line) {
  gw::SpawnListHuman s;
  s.infected_type = infected;
  s.sickType = sick;
  s.TalkText_ENG = line;
  s.TalkClip = {"survivor_man", line};
  return s;
}

// A coughing survivor with green skin, then a healthy one.
std::vector<gw::SpawnListHuman> coughAndHealthy() {
  return {sickSurvivor(gw::HumanInfected::GreenSkin, gw::HumanSickType::Cough, "Let me in."), gw::SpawnListHuman{}};
}

struct Shift : testing::Test {
  eng::Runtime rt;
  gw::Manager* m = nullptr;

  explicit Shift(std::vector<gw::SpawnListHuman> entries = coughAndHealthy()) {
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
      day.dayList = entries;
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

// A healthy survivor, then one with the dance fever.
std::vector<gw::SpawnListHuman> healthyAndDancer() {
  return {gw::SpawnListHuman{}, sickSurvivor(gw::HumanInfected::DanceFever, gw::HumanSickType::Dance, "Hello there.")};
}

struct ShiftWithADancer : Shift {
  ShiftWithADancer() : Shift(healthyAndDancer()) {}
};

// The radio's tunes are long: only a dancer asks for them, as soon as it is pooled, so they are made
// in the background long before its music starts, and a day without one holds none.
TEST_F(ShiftWithADancer, OnlyTheDancerHoldsTheRadioTunesFromThePoolOnAndPlaysOne) {
  ASSERT_EQ(m->HumanPoolList.size(), 2u);
  const auto insane = [&](int i) { return m->HumanPoolList[i]->getComponent<gw::Insane>()->RadioMusic; };
  const auto fever = [&](int i) { return m->HumanPoolList[i]->getComponent<gw::DanceInfected>()->RadioMusic; };
  const size_t tunes = size_t(eng::SoundBank::variants("radio_tune"));
  ASSERT_GT(tunes, 0u);
  EXPECT_TRUE(insane(0).empty());
  EXPECT_TRUE(fever(0).empty());
  const std::vector<eng::ClipHandle> dancing = fever(1);
  ASSERT_EQ(dancing.size(), tunes);
  EXPECT_EQ(insane(1), dancing);
  auto& audio = rt.system<eng::AudioSystem>();
  for (size_t i = 0; i < tunes; ++i) EXPECT_EQ(dancing[i], audio.clip("radio_tune", int(i)));

  inspect(false, "CORRECT");
  ASSERT_TRUE(runUntil([&] { return m->CanOpenGate; }, 5));
  m->Next();
  auto* dancer = m->ChekedObject->getComponent<gw::DanceInfected>();
  ASSERT_TRUE(dancer);
  auto* radio = dancer->Radio->getComponent<eng::AudioSource>();
  ASSERT_TRUE(runUntil([&] { return radio->isPlaying(); }, 30));
  EXPECT_NE(std::find(dancing.begin(), dancing.end(), radio->clip), dancing.end());
  EXPECT_TRUE(radio->clip->ready()) << "made while the dancer walked in";
}

}  // namespace
