/*
 * Plays shifts on the fixture and checks the manager from its first frame to the saved number of
 * the next day. The first frame picks the day's list and turns its entries into a pool of inactive
 * visitors, so the lists must be filled before it. Next then activates one visitor and makes it
 * ChekedObject, and Skip or Lickiv passes the verdict that allows another release. Releasing the
 * last visitor ends the day and saves the next one, except on day 1, which ends through
 * FinishDay1. Several tests clear HumanOnScene or VehicleOnScene by hand to get past a visitor
 * without waiting.
 */
#include "checkpoint/manager.h"

#include <gtest/gtest.h>

#include "shift_fixture.h"

namespace gw::test {
namespace {

using ShiftManager = ShiftTest;

TEST_F(ShiftManager, SurvivorDayBuildsAHiddenConfiguredPool) {
  build(3, [](Manager& m) { m.ListHuman[2] = survivorDay(3, {HumanInfected::Bite, HumanInfected::None}); });
  // Entries edited after build still count, because the pool is only made in the first frame.
  m->ListHuman[2].dayList[2].nudetype = HumanNudeType::FullNudeSun;
  m->ListHuman[2].dayList[2].stufftype = HumanStuffType::Kega;
  rt.frame(kFrame);
  EXPECT_EQ(m->gameType, ManagerGameType::Human);
  // Day 3 is the second survivor day, and the n-th day of a kind plays list n.
  EXPECT_EQ(m->CurrentList, 2);
  ASSERT_EQ(m->HumanPoolList.size(), 3u);
  EXPECT_EQ(m->HumanNum, 0);
  for (int i = 0; i < 3; ++i) {
    FakeHuman* h = survivor(i);
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(h->entity().activeSelf());
    EXPECT_EQ(h->manager.get(), m);
    EXPECT_EQ(h->Points.size(), 3u);
    EXPECT_EQ(h->entity().transform().position(), eng::Vec3(1, 0, 2));
    // Creation-time set-up ran before the pool wrote the entry.
    EXPECT_EQ(h->createdBeforeConfig, 0);
  }
  EXPECT_EQ(survivor(0)->infected_type, HumanInfected::Bite);
  EXPECT_EQ(survivor(2)->nude_type, HumanNudeType::FullNudeSun);
  EXPECT_EQ(survivor(2)->stufftype, HumanStuffType::Kega);
  EXPECT_TRUE(m->Human_Swith->GreenObj->activeSelf());
  EXPECT_FALSE(m->Vehicle_Swith->GreenObj->activeSelf());
}

TEST_F(ShiftManager, VehicleDayBuildsThePoolFromTheModelTable) {
  build(4, [](Manager& m) {
    DayListVehicle day;
    // The values are the type, whether the entry is a scenario, the scenario number, the infection
    // and the armour.
    day.dayListVehicle = {{ManagerVehicleType::Regular, false, 0, VehicleInfected::Frogs, true},
                          {ManagerVehicleType::Regular, true, 2, VehicleInfected::Frogs, false},
                          {ManagerVehicleType::Moto}};  // no model row: left out
    m.ListVehicle.push_back(day);
  });
  rt.frame(kFrame);
  EXPECT_EQ(m->gameType, ManagerGameType::Vehicle);
  // An entry without a model leaves no empty slot: three entries give a pool of two, so pool and
  // list indices can differ.
  ASSERT_EQ(m->VehiclePoolList.size(), 2u);
  auto* first = m->VehiclePoolList[0]->getComponent<FakeVehicle>();
  auto* second = m->VehiclePoolList[1]->getComponent<FakeVehicle>();
  EXPECT_EQ(first->infected_type, VehicleInfected::Frogs);
  EXPECT_TRUE(first->armored);
  // The first entry is no scenario, so its number 0 must not reach the vehicle, which still reads
  // -1.
  EXPECT_EQ(first->scenario, -1);
  EXPECT_EQ(second->scenario, 2);
  EXPECT_EQ(second->infected_type, VehicleInfected::Zombie);  // the scenario's, not the entry's
  EXPECT_FALSE(second->armored);
  // x and z of the spawn point, the template's own height and rotation.
  const eng::Vec3 p = first->entity().transform().position();
  EXPECT_FLOAT_EQ(p.x, 7);
  EXPECT_FLOAT_EQ(p.y, 2.5f);
  EXPECT_FLOAT_EQ(p.z, -3);
  EXPECT_NEAR(first->entity().transform().eulerAngles().y, 30, 1e-3);
  EXPECT_EQ(first->CheckPoint.get(), m->AllPoints[0].get());
  EXPECT_EQ(first->ClearPoint.get(), m->AllPoints[1].get());
  EXPECT_EQ(first->Crane.get(), m->Crane.get());
  EXPECT_FALSE(first->entity().activeSelf());
  EXPECT_TRUE(eng::log().contains("no vehicle model"));
  EXPECT_TRUE(m->Vehicle_Swith->GreenObj->activeSelf());
}

TEST_F(ShiftManager, BrokenScheduleRefusesTheDay) {
  // Only the base list 0 is left. Day 3 has no list 2 to play, and there is no scheduled list to
  // draw replacement entries from.
  build(3, [](Manager& m) { m.ListHuman.resize(1); });
  rt.frame(kFrame);
  EXPECT_TRUE(m->HumanPoolList.empty());
  EXPECT_TRUE(eng::log().contains("the survivor schedule has no scheduled day"));
  m->Next();  // nothing to release, and nothing breaks
  EXPECT_FALSE(m->HumanOnScene);
}

TEST_F(ShiftManager, GateReleasesOneSurvivorAtATime) {
  build(3, [](Manager& m) { m.lang = LocalizationLanguage::Russian; });
  rt.frame(kFrame);
  // The gate is opened by hand so that finding it closed after Next proves that the release closed
  // it.
  m->CanOpenGate = true;
  m->Next();
  FakeHuman* first = survivor(0);
  EXPECT_TRUE(first->entity().activeSelf());
  EXPECT_EQ(m->ChekedObject.get(), &first->entity());
  EXPECT_TRUE(m->HumanOnScene);
  EXPECT_FALSE(m->CanOpenGate);
  EXPECT_TRUE(intro->pressed_gate);
  EXPECT_EQ(m->subtype, ManagerSubType::Intro);
  // The language changes only the displayed texts; the spoken clips checked below stay English.
  EXPECT_EQ(m->Talk_Text, "привет 0");
  EXPECT_EQ(m->Lickvid_Text, "на смерть");
  EXPECT_EQ(m->Save_text, "спасибо");
  EXPECT_EQ(first->TalkClip.text, "hello");
  EXPECT_EQ(first->InfectedClip.text, "no");
  EXPECT_EQ(first->SafeClips.text, "thanks");
  // Still waiting for its verdict: the gate releases nothing.
  m->Next();
  EXPECT_FALSE(survivor(1)->entity().activeSelf());
  // The refused call must leave the index alone, or survivor 1 would be skipped at the next
  // release.
  EXPECT_EQ(m->HumanNum, 1);
  // Sent away, the next one may come while the first is still walking.
  m->Lickiv();
  EXPECT_TRUE(first->liquidated);
  EXPECT_TRUE(m->CanOpenGate);
  m->Next();
  EXPECT_TRUE(survivor(1)->entity().activeSelf());
  EXPECT_EQ(m->ChekedObject.get(), &survivor(1)->entity());
}

TEST_F(ShiftManager, VehicleReleaseAndVerdictRouting) {
  build(4, [](Manager& m) { m.ListVehicle.push_back(vehicleDay(2)); });
  rt.frame(kFrame);
  m->Next();
  auto* first = m->VehiclePoolList[0]->getComponent<FakeVehicle>();
  EXPECT_TRUE(first->entity().activeSelf());
  EXPECT_TRUE(first->Drive);
  EXPECT_TRUE(m->VehicleOnScene);
  EXPECT_EQ(m->ChekedObject.get(), &first->entity());
  m->Next();  // still under inspection
  EXPECT_FALSE(m->VehiclePoolList[1]->activeSelf());
  m->Lickiv();
  EXPECT_EQ(first->liquidations, 1);
  EXPECT_FALSE(m->CanOpenGate);  // the crane opens the gate when it has finished
  // Clears what the crane clears when its work is done; until then the vehicle counts as being on
  // the scene.
  m->VehicleOnScene = false;
  m->Next();
  auto* second = m->VehiclePoolList[1]->getComponent<FakeVehicle>();
  // The second of two vehicles is the last, so its release already ends the day and saves day 5,
  // before any verdict on it.
  EXPECT_TRUE(m->dayend);
  EXPECT_EQ(rt.prefs().getInt("DayNum"), 5);
  EXPECT_FALSE(m->Vehicle_Swith->GreenObj->activeSelf());
  m->CanOpenTab = true;
  m->Skip();
  EXPECT_TRUE(m->CanOpenGate);
  EXPECT_FALSE(m->CanOpenTab);
  // Skip only lets the vehicle go; it still has to report, which the run below gives it time to
  // do.
  EXPECT_FALSE(second->entity().destroying());
  run(1.1f);
  EXPECT_EQ(eng::log().countLine("CORRECT"), 1);
}

TEST_F(ShiftManager, SomeSurvivorsLeaveSilently) {
  struct Case {
    HumanNudeType nude;
    HumanInfected infection;
    HumanStuffType stuff;
    bool silent;
  };
  // Each of the first four rows has a single trait that is enough for silence. The last is nude,
  // infected and carries a prop, yet still speaks, so those traits do not silence a survivor in
  // general.
  const Case cases[] = {
      {HumanNudeType::FullNudeWithMask, HumanInfected::None, HumanStuffType::None, true},
      {HumanNudeType::FullNudeHeadUp, HumanInfected::None, HumanStuffType::None, true},
      {HumanNudeType::None, HumanInfected::Insane, HumanStuffType::None, true},
      {HumanNudeType::None, HumanInfected::None, HumanStuffType::Toilet, true},
      {HumanNudeType::FullNude, HumanInfected::Bite, HumanStuffType::Kega, false},
  };
  build(3, [&](Manager& m) {
    m.ListHuman[2] = survivorDay(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
      m.ListHuman[2].dayList[i].nudetype = cases[i].nude;
      m.ListHuman[2].dayList[i].infected_type = cases[i].infection;
      m.ListHuman[2].dayList[i].stufftype = cases[i].stuff;
    }
  });
  rt.frame(kFrame);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // Takes the place of a verdict; without it Next would refuse every survivor after the first.
    m->HumanOnScene = false;
    m->Next();
    FakeHuman* h = survivor(static_cast<int>(i));
    EXPECT_EQ(h->InfectedClip.empty(), cases[i].silent);
    EXPECT_EQ(h->SafeClips.empty(), cases[i].silent);
    EXPECT_FALSE(h->TalkClip.empty());  // the greeting is still spoken
  }
}

TEST_F(ShiftManager, ASurvivorLeavesInTheVoiceItGreetedIn) {
  build(3, [](Manager& m) {
    m.ListHuman[2] = survivorDay(2);
    // The greeting's speaker replaces the one stored with the parting lines: "old_man" and "boy"
    // both become "girl", while the words stay the same.
    m.ListHuman[2].dayList[0].TalkClip = {"girl", "hello"};
    m.ListHuman[2].dayList[1].TalkClip = {};  // never speaks: the lines keep their own speaker
    // With a single line in each list, the result does not depend on how a line is picked.
    m.dialoglist_Infected = {{"I tried", "я старалась", {"old_man", "I tried"}}};
    m.dialoglist_safezone = {{"thanks", "спасибо", {"boy", "thanks"}}};
  });
  rt.frame(kFrame);
  m->Next();
  EXPECT_EQ(survivor(0)->InfectedClip.speaker, "girl");
  EXPECT_EQ(survivor(0)->InfectedClip.text, "I tried");
  EXPECT_EQ(survivor(0)->SafeClips.speaker, "girl");
  EXPECT_EQ(survivor(0)->SafeClips.text, "thanks");
  m->HumanOnScene = false;
  m->Next();
  EXPECT_EQ(survivor(1)->InfectedClip.speaker, "old_man");
  EXPECT_EQ(survivor(1)->InfectedClip.text, "I tried");
  EXPECT_EQ(survivor(1)->SafeClips.speaker, "boy");
  EXPECT_EQ(survivor(1)->SafeClips.text, "thanks");
}

TEST_F(ShiftManager, ReleaseWithXrayOnSwitchesTheViewOff) {
  build(3);
  rt.frame(kFrame);
  // The view is on for the first release only. That release switches it off, so the second
  // survivor gets no x-ray call and the reset count stays at 1.
  xray->visionactive = true;
  m->Next();
  EXPECT_EQ(survivor(0)->xenabled, 1);
  EXPECT_EQ(xray->resets, 1);
  EXPECT_FALSE(xray->visionactive);
  m->HumanOnScene = false;
  m->Next();
  EXPECT_EQ(survivor(1)->xenabled, 0);
  EXPECT_EQ(xray->resets, 1);
}

TEST_F(ShiftManager, LastReleaseEndsTheDayAndSavesTheNextDay) {
  build(3);
  rt.frame(kFrame);
  for (int i = 0; i < 3; ++i) {
    m->HumanOnScene = false;
    m->Next();
  }
  EXPECT_TRUE(m->dayend);
  EXPECT_EQ(rt.prefs().getInt("DayNum"), 4);  // saved before the verdict
  // After the third release the index is back at 0 and not at 3, so it cannot be used to tell that
  // the list is finished.
  EXPECT_EQ(m->HumanNum, 0);
  EXPECT_FALSE(m->Human_Swith->GreenObj->activeSelf());
  // The gate and mission prompts stay off for the rest of the day.
  m->CanOpenGate = true;
  rt.frame(kFrame);
  EXPECT_FALSE(m->CanOpenGate);
  EXPECT_FALSE(m->OpenGateObj->activeSelf());
  EXPECT_FALSE(m->OpenMissionObj->activeSelf());
}

TEST_F(ShiftManager, DayOneNeverEndsByReleaseAndRefusesReleasesPastItsList) {
  build(1, [](Manager& m) { m.ListHuman[1] = survivorDay(1); });
  rt.frame(kFrame);
  EXPECT_FALSE(m->DayCanEnd);
  EXPECT_EQ(intro->firstLevel, 1);
  EXPECT_TRUE(intro->GoFromTent->activeSelf());
  m->Next();
  EXPECT_FALSE(m->dayend);
  EXPECT_EQ(rt.prefs().getInt("DayNum"), 1);
  // The index has wrapped to 0 while the day is still open, so a further Next aims at the same
  // survivor again. It must be refused even once that survivor is gone.
  EXPECT_EQ(m->HumanNum, 0);
  m->Skip();
  run(1.5f);  // the survivor reports and is gone
  EXPECT_FALSE(m->ChekedObject);
  m->Next();
  EXPECT_FALSE(m->HumanOnScene);
  m->FinishDay1();
  EXPECT_TRUE(m->dayend);
  EXPECT_EQ(rt.prefs().getInt("DayNum"), 2);
}

TEST_F(ShiftManager, DayOneRefusesToReleaseASurvivorStillWalkingAway) {
  build(1, [](Manager& m) { m.ListHuman[1] = survivorDay(1); });
  rt.frame(kFrame);
  m->Next();
  m->Skip();  // walking away: the gate may open again
  ASSERT_TRUE(m->CanOpenGate);
  // The index points at survivor 0 again, and its entity still exists while it walks, so checking
  // that the entity is there would not be enough to refuse the release.
  m->Next();
  EXPECT_FALSE(m->HumanOnScene);  // once set by a second release, nothing would ever clear it
  run(1.5f);                      // it reports once and is gone
  EXPECT_FALSE(m->ChekedObject);
  EXPECT_FALSE(m->HumanOnScene);
  // Both outcomes are added up because only the number of reports matters here, not whether the
  // verdict was right.
  EXPECT_EQ(eng::log().countLine("CORRECT") + eng::log().countLine("WRONG"), 1);
}

// A damaged saved day below 1 plays day 1 in every respect, once: the next day is day 2.
TEST_F(ShiftManager, ASavedDayBelowOneIsDayOne) {
  for (int saved : {0, -3}) {
    SCOPED_TRACE(saved);
    for (eng::Entity* e : rt.roots()) e->destroy();
    rt.frame(kFrame);
    build(saved, [](Manager& m) { m.ListHuman[1] = survivorDay(1); });
    rt.frame(kFrame);
    EXPECT_EQ(m->DayNum, 1);
    EXPECT_EQ(m->gameType, ManagerGameType::Human);
    EXPECT_EQ(m->CurrentList, 1);
    EXPECT_EQ(intro->firstLevel, 1);
    m->FinishDay1();
    // Counting on from the raw -3 would save -2 and bring day 1 back again; from the corrected day
    // it is 1 + 1 = 2.
    EXPECT_EQ(rt.prefs().getInt("DayNum"), 2);
  }
}

TEST_F(ShiftManager, DayRulesAndDressing) {
  eng::Entity *day1 = nullptr, *day2 = nullptr;
  FakeDoor *door1 = nullptr, *door2 = nullptr;
  build(2, [&](Manager& m) {
    day1 = &rt.createEntity("Day1Objects");
    day2 = &hidden("Day2Objects");
    m.day1_objects = day1;
    m.day2_objects = day2;
    m.Door1 = &rt.createEntity("Door1");
    door1 = &m.Door1->addComponent<FakeDoor>();
    m.Door2 = &rt.createEntity("Door2");
    door2 = &m.Door2->addComponent<FakeDoor>();
    m.CanOpenGateAtStart = true;
  });
  // Taken before the frame that destroys the object, as the raw pointer must not be used
  // afterwards. The Ref is read one frame later, when the destruction has gone through.
  eng::Ref<eng::Entity> day1Ref = day1;
  rt.frame(kFrame);
  EXPECT_FALSE(m->CanOpenGate);  // day 2 forbids it even with CanOpenGateAtStart
  EXPECT_TRUE(intro->GoToWork_Vehicle->activeSelf());
  EXPECT_EQ(door1->opened, 1);
  EXPECT_EQ(door2->opened, 1);
  EXPECT_TRUE(day2->activeSelf());
  rt.frame(kFrame);
  EXPECT_FALSE(day1Ref);
  EXPECT_EQ(intro->firstLevel, 0);
}

TEST_F(ShiftManager, WeatherOnItsDays) {
  struct Case {
    int day;
    bool rain, fog;
  };
  // Days 23 and 59 are survivor days, 24 and 60 vehicle days, so the weather must not depend on
  // the kind of day. Day 25 checks that the rain stops after 24.
  for (const Case c : {Case{23, true, false}, Case{24, true, false}, Case{59, false, true}, Case{60, false, true},
                       Case{25, false, false}}) {
    SCOPED_TRACE(c.day);
    for (eng::Entity* e : rt.roots()) e->destroy();
    rt.frame(kFrame);
    build(c.day, [&](Manager& m) {
      m.Rain = &hidden("Rain");
      m.Fog = &hidden("Fog");
      m.ListHuman.resize(2);  // past the schedule: list 0 with drawn entries
      m.ListVehicle.resize(2);
    });
    rt.frame(kFrame);
    EXPECT_EQ(m->Rain->activeSelf(), c.rain);
    EXPECT_EQ(m->Fog->activeSelf(), c.fog);
  }
}

}  // namespace
}  // namespace gw::test
