/*
 * Follows a verdict from the manager's judgement to its display, the score change and the saved
 * "Tag" value. Verdict and Verdict_Vehicle log the result at once, while the display types its
 * word, shows its lines and sends the tag to the score panel, and the score changes late in that
 * sequence. Tests therefore run frames before they read TagNum. Saved values are set after build
 * but before the first frame, when the manager picks them up.
 */
#include "checkpoint/verdict.h"

#include <gtest/gtest.h>

#include <climits>

#include "shift_fixture.h"

namespace gw::test {
namespace {

class VerdictTest : public ShiftTest {
 protected:
  // Null when no display is up, so callers assert on it before use.
  gw::Verdict* display() const {
    return m->Verdict_Install ? m->Verdict_Install->getComponent<gw::Verdict>() : nullptr;
  }
};

TEST_F(VerdictTest, JudgementAndScore) {
  struct Case {
    HumanInfected infection;
    bool lickivation;
    const char* line;
    int tags;
  };
  // A verdict is right when lickivation is true for an infected visitor or false for a healthy
  // one. Starting from 3 tags, right gives 4 and wrong gives 2.
  const Case cases[] = {
      {HumanInfected::Bite, true, "CORRECT", 4},
      {HumanInfected::None, false, "CORRECT", 4},
      {HumanInfected::Bite, false, "WRONG", 2},
      {HumanInfected::None, true, "WRONG", 2},
  };
  build(3);
  rt.frame(kFrame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    eng::log().startCapture();
    m->TagNum = 3;
    m->Verdict(c.infection, c.lickivation);
    EXPECT_EQ(eng::log().countLine(c.line), 1);
    // Long enough for the whole display: the score moves between 3.1 s and 4.1 s, and the next
    // case needs the place free.
    run(5.5f);
    EXPECT_EQ(m->TagNum, c.tags);
    EXPECT_EQ(rt.prefs().getInt("Tag"), c.tags);
    EXPECT_EQ(m->TagNumInfo->text(), std::to_string(c.tags));
    EXPECT_FALSE(m->Verdict_Install);
  }
  // Vehicles are judged the same way.
  eng::log().startCapture();
  // No frame runs between these calls and the counts, so both log lines must be written during the
  // calls themselves.
  m->Verdict_Vehicle(VehicleInfected::HeadCrab, true);
  m->Verdict_Vehicle(VehicleInfected::None, true);
  EXPECT_EQ(eng::log().countLine("CORRECT"), 1);
  EXPECT_EQ(eng::log().countLine("WRONG"), 1);
}

TEST_F(VerdictTest, ScoreNeverFallsBelowZeroAndIsStillWritten) {
  build(3);
  rt.frame(kFrame);
  EXPECT_TRUE(rt.prefs().has("Tag"));  // created at the start of the shift
  EXPECT_EQ(m->TagNum, 0);
  // With the key removed, its return shows that the score was saved although its value stayed 0.
  rt.prefs().deleteKey("Tag");
  m->Verdict(HumanInfected::Mutant, false);
  run(5.5f);
  EXPECT_EQ(m->TagNum, 0);
  ASSERT_TRUE(rt.prefs().has("Tag"));
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(rt.prefs().getInt("Tag", -1), 0);
}

TEST_F(VerdictTest, DisplaysOfCloseVerdictsQueue) {
  build(3);
  rt.frame(kFrame);
  m->Verdict(HumanInfected::None, false);
  run(0.5f);
  m->Verdict(HumanInfected::None, true);
  rt.frame(kFrame);
  ASSERT_NE(display(), nullptr);
  // Kept to tell the second display from the first by address; it is not dereferenced.
  eng::Entity* first = m->Verdict_Install.get();
  const float wait = runUntil([&] { return m->Verdict_Install && m->Verdict_Install.get() != first; }, 6);
  EXPECT_NEAR(wait, 3.5f, 0.05f);  // 4 s after the first display, which came 0.5 s earlier
  EXPECT_FALSE(display()->corrected);
  run(5);
  EXPECT_EQ(m->TagNum, 0);  // +1, then -1
}

TEST_F(VerdictTest, DisplayTimeLine) {
  build(3);
  rt.frame(kFrame);
  m->Verdict(HumanInfected::Bite, true);
  rt.frame(kFrame);
  gw::Verdict* v = display();
  ASSERT_NE(v, nullptr);
  // This reference outlives the manager's own: at 4.1 s Verdict_Install is already empty while the
  // entity still exists, and by 5.1 s it is gone.
  eng::Ref<eng::Entity> shown = m->Verdict_Install;
  EXPECT_EQ(v->Verdict_Text->text(), "C");  // the first letter at once
  EXPECT_EQ(v->Verdict_Text->color(), kVerdictRight);
  EXPECT_EQ(v->NumInfo->text(), "+ 1");
  EXPECT_EQ(v->VerdictInfo->entity().getComponent<eng::Label>()->text(), "human infected");
  EXPECT_EQ(shown->transform().localScale(), eng::Vec3(0.65525f));
  EXPECT_EQ(shown->parent(), m->Verdict_Place.get());
  EXPECT_FALSE(v->VerdictInfo->entity().activeSelf());
  EXPECT_FALSE(v->TagObj->entity().activeSelf());
  run(0.7f);
  EXPECT_EQ(v->Verdict_Text->text(), "CORRECT");
  run(0.4f);  // 1.1 s
  EXPECT_TRUE(v->VerdictInfo->entity().activeSelf());
  EXPECT_FALSE(v->TagObj->entity().activeSelf());
  run(1);  // 2.1 s
  EXPECT_TRUE(v->TagObj->entity().activeSelf());
  EXPECT_FALSE(v->InfoGo);
  const float infoY = v->VerdictInfo->anchoredPosition().y;
  run(1);  // 3.1 s: the info line flies up, the tag leaves for the panel
  EXPECT_TRUE(v->InfoGo);
  EXPECT_GT(v->VerdictInfo->anchoredPosition().y, infoY + 50);
  EXPECT_EQ(v->TagObj->entity().parent(), m->TagManager.get());
  EXPECT_TRUE(m->TagManager->getComponent<TagUI>()->Show);
  // The tag is still on its way, so the score must not have changed yet.
  EXPECT_EQ(m->TagNum, 0);
  run(1);  // 4.1 s
  EXPECT_EQ(m->TagNum, 1);
  EXPECT_FALSE(m->Verdict_Install);
  EXPECT_TRUE(shown);
  run(1);  // 5.1 s
  EXPECT_FALSE(shown);
  EXPECT_FALSE(m->TagManager->getComponent<TagUI>()->Show);
}

TEST_F(VerdictTest, RussianVehicleDisplay) {
  build(4, [](Manager& m) { m.lang = LocalizationLanguage::Russian; });
  rt.frame(kFrame);
  m->Verdict_Vehicle(VehicleInfected::None, true);
  rt.frame(kFrame);
  gw::Verdict* v = display();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->vehicle);
  EXPECT_EQ(eng::log().countLine("rud"), 1);
  EXPECT_EQ(v->Verdict_Text->color(), kVerdictWrong);
  EXPECT_EQ(v->NumInfo->text(), "- 1");
  EXPECT_EQ(v->VerdictInfo->entity().getComponent<eng::Label>()->text(), "машина чиста");
  // One step per Cyrillic letter, never half a letter.
  EXPECT_EQ(v->Verdict_Text->text(), "О");
  // The first letter comes at once and the rest about 0.1 s apart, so 0.25 s shows three. Cyrillic
  // letters take two bytes in UTF-8, so stepping by bytes would split them.
  run(0.25f);
  EXPECT_EQ(v->Verdict_Text->text(), "ОШИ");
  run(0.4f);
  EXPECT_EQ(v->Verdict_Text->text(), "ОШИБКА");
}

TEST_F(VerdictTest, ScorePanelSlidesInAndBack) {
  build(3);
  rt.frame(kFrame);
  TagUI* panel = m->TagManager->getComponent<TagUI>();
  auto* rect = m->TagManager->getComponent<eng::RectTransform>();
  panel->Show = true;
  rt.frame(kFrame);
  // smoothSpeed 5 at 60 frames per second: 1/12 of the remaining way per frame.
  EXPECT_NEAR(rect->anchoredPosition().x, -219.f / 12, 0.01f);
  // After 180 such steps practically nothing of the way is left, well within the half unit
  // allowed.
  run(3);
  EXPECT_NEAR(rect->anchoredPosition().x, -219, 0.5f);
  panel->Show = false;
  run(3);
  EXPECT_NEAR(rect->anchoredPosition().x, 0, 0.5f);
}

TEST_F(VerdictTest, MissionMarkerFollowsTheScore) {
  // Mission 2 costs 3 tags; the marker shows at the start only when they are owned.
  for (const int owned : {3, 2}) {
    SCOPED_TRACE(owned);
    // Both rounds share one runtime, so the previous shift is destroyed and a frame run before the
    // next is built.
    for (eng::Entity* e : rt.roots()) e->destroy();
    rt.frame(kFrame);
    build(5, [&](Manager&) {
      missions->costs = {0, 0, 3};
      missions->MissionNum = 2;
    });
    rt.prefs().setInt("Tag", owned);
    rt.frame(kFrame);
    EXPECT_EQ(m->CanStartObj->activeSelf(), owned >= 3);
  }
  // The last round left 2 tags. One more reaches the price of 3, taking it back drops below, and
  // adding 5 to 2 saves 7.
  m->PlusTag(1);
  EXPECT_TRUE(m->CanStartObj->activeSelf());
  m->MinusTag(1);
  EXPECT_FALSE(m->CanStartObj->activeSelf());
  m->PlusTag(5);
  EXPECT_EQ(rt.prefs().getInt("Tag"), 7);
}

// Saved counters at the limit of an int stay there instead of wrapping into negative numbers.
TEST_F(VerdictTest, DayAndTagCountersSaturate) {
  build(INT_MAX);
  rt.prefs().setInt("Tag", INT_MAX - 1);
  rt.frame(kFrame);
  m->PlusTag(5);
  EXPECT_EQ(m->TagNum, INT_MAX);
  EXPECT_EQ(rt.prefs().getInt("Tag"), INT_MAX);
  // Taking away INT_MIN would add 2^31, which no int can hold, and negating INT_MIN overflows too.
  m->MinusTag(INT_MIN);
  EXPECT_EQ(m->TagNum, INT_MAX) << "a negative price cannot overflow either";
  m->MinusTag(INT_MAX);
  EXPECT_EQ(rt.prefs().getInt("Tag"), 0);
  // The shift was built on day INT_MAX, so moving on to the next day has to leave the number where
  // it is.
  m->FinishDay1();
  EXPECT_EQ(rt.prefs().getInt("DayNum"), INT_MAX);
}

}  // namespace
}  // namespace gw::test
