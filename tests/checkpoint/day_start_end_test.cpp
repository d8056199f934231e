#include "checkpoint/day_start_end.h"

#include <gtest/gtest.h>

#include "shift_fixture.h"

namespace gw::test {
namespace {

using DayStartEndTest = ShiftTest;

TEST_F(DayStartEndTest, TitleIsTypedWhileThePlayerIsFrozen) {
  build(12, [](Manager& m) { m.ListVehicle.resize(2); });
  rt.frame(kFrame);  // the shift starts and calls DayStart(12)
  eng::Label& title = *day->Verdict_Text;
  auto* black = day->BlackScreen->getComponent<eng::Animator>();
  EXPECT_EQ(title.text(), "D");
  EXPECT_TRUE(title.entity().activeSelf());
  EXPECT_FALSE(black->enabled());
  EXPECT_FLOAT_EQ(day->Vignete->getComponent<eng::CanvasGroup>()->alpha(), 1);
  rt.frame(kFrame);
  EXPECT_FALSE(character->controller);
  EXPECT_FALSE(character->weapons);
  run(0.25f);
  EXPECT_EQ(title.text(), "Day");
  run(0.3f);  // 0.3 s after the word, the whole title
  EXPECT_EQ(title.text(), "Day 12");
  // "Day 12" is six characters: control comes back at 0.6 + 1 s, the title ends at 0.6 + 2 s.
  const float back = runUntil([&] { return character->controller; }, 3);
  EXPECT_NEAR(back + 0.55f + 2 * kFrame, 1.6f, 0.05f);
  EXPECT_TRUE(character->weapons);
  EXPECT_FALSE(title.entity().activeSelf());
  EXPECT_TRUE(black->enabled());
  EXPECT_TRUE(black->isTriggerSet("Out"));
  EXPECT_FALSE(day->startfinish);
  const float done = runUntil([&] { return day->startfinish; }, 2);
  EXPECT_NEAR(done, 1, 0.05f);
  EXPECT_TRUE(pop->daystart);
}

TEST_F(DayStartEndTest, RussianTitle) {
  build(3, [](Manager& m) { m.DayCanStart = false; });
  day->lang = LocalizationLanguage::Russian;
  day->CheckLang();
  day->DayStart(7);
  run(0.55f);
  EXPECT_EQ(day->Verdict_Text->text(), "День 7");
}

TEST_F(DayStartEndTest, GateOpensAfterTheTitleAndThePopup) {
  build(3);
  ui->PopupShowObj->setActive(true);
  run(3);  // "Day 3": the title is done at 2.5 s
  EXPECT_TRUE(day->startfinish);
  EXPECT_FALSE(m->CanOpenGate);
  EXPECT_FALSE(m->OpenGateObj->activeSelf());
  ui->PopupShowObj->setActive(false);
  const float wait = runUntil([&] { return m->CanOpenGate; }, 1);
  EXPECT_NEAR(wait, 0.1f, 0.04f);
  rt.frame(kFrame);
  EXPECT_TRUE(m->OpenGateObj->activeSelf());
  EXPECT_TRUE(m->OpenMissionObj->activeSelf());
}

TEST_F(DayStartEndTest, DayEndWaitsForTheLastVisitorAndItsDisplay) {
  build(3, [](Manager& m) { m.ListHuman[2] = survivorDay(1); });
  run(3);
  ASSERT_TRUE(m->CanOpenGate);
  m->Next();
  EXPECT_TRUE(m->dayend);
  run(30);  // waiting at the inspection point: the day does not end
  EXPECT_EQ(gameLoads, 0);
  m->Skip();
  run(1.5f);  // reported and gone; its display is on screen
  EXPECT_FALSE(m->ChekedObject);
  EXPECT_TRUE(m->Verdict_Install);
  auto* black = day->BlackScreen->getComponent<eng::Animator>();
  const float fade = runUntil([&] { return black->isTriggerSet("In"); }, 10);
  // The display releases its place 4 s after the report, then one more second.
  EXPECT_NEAR(fade + 0.5f, 5, 0.1f);
  run(0.9f);
  EXPECT_EQ(gameLoads, 0);
  run(0.2f);
  EXPECT_EQ(gameLoads, 1);
}

TEST_F(DayStartEndTest, LastVerdictQueuedBehindAnotherStillCountsBeforeTheReload) {
  build(3, [](Manager& m) { m.ListHuman[2] = survivorDay(2); });
  run(3);
  m->Next();
  m->Skip();  // reports after 1 s; its display holds the place for 4 s
  run(1.2f);
  ASSERT_TRUE(m->Verdict_Install);
  m->Next();  // the last survivor: the day end starts waiting
  m->Skip();  // reports 1 s later and waits for the place
  const float reload = runUntil([&] { return gameLoads > 0; }, 20);
  // Its display shows when the first releases the place (2.8 s from here) and scores 4 s later.
  EXPECT_GT(reload, 6.8f);
  EXPECT_EQ(rt.prefs().getInt("Tag"), 2);
}

TEST_F(DayStartEndTest, DayTwoEndsOnlyAfterTheTalk) {
  eng::Entity* talk = nullptr;
  build(2, [&](Manager& m) {
    m.ListVehicle[1] = vehicleDay(1);
    talk = &hidden("TalkSimon");
  });
  day->TalkedSimonObjects = {talk};
  rt.frame(kFrame);
  m->Next();
  m->Skip();
  ASSERT_GT(runUntil([&] { return bool(m->Verdict_Install); }, 3), 0);
  ASSERT_GT(runUntil([&] { return !m->Verdict_Install; }, 5), 0);
  run(20.5f);
  EXPECT_TRUE(talk->activeSelf());
  EXPECT_FALSE(day->BlackScreen->getComponent<eng::Animator>()->isTriggerSet("In"));
  run(10);
  EXPECT_EQ(gameLoads, 0);
  day->talkedsimon = true;
  run(1.2f);
  EXPECT_EQ(gameLoads, 1);
}

}  // namespace
}  // namespace gw::test
