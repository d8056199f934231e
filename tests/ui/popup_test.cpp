// The start-of-day introductions: on which days they come, their pages' timing, and the resume.
#include <string>

#include "engine/ui/widgets.h"
#include "interface_fixture.h"
#include "ui/small_widgets.h"

namespace uitest {
namespace {

struct PopupDay {
  int day;
  int shows;  // tools and entries whose first day it is, counted by hand from the two tables
};

class PopupDays : public InterfaceTest, public ::testing::WithParamInterface<PopupDay> {};

TEST_P(PopupDays, IntroduceWhatIsNewThatDay) {
  start(GetParam().day);
  frames(2);
  EXPECT_EQ(popup().shows(), GetParam().shows);
}

// Day 3: the X-ray, the bite and the infected organs; day 4: hammer, night vision, the infected
// passenger and the head crab; day 6: the infected fruit only; day 11 brings nothing new; days 1 and 2 never pop up
// although the first entries start on them. Each is introduced in turn.
INSTANTIATE_TEST_SUITE_P(Days, PopupDays,
                         ::testing::Values(PopupDay{1, 0}, PopupDay{2, 0}, PopupDay{3, 3}, PopupDay{4, 4},
                                           PopupDay{6, 1}, PopupDay{11, 0}),
                         [](const auto& info) { return "Day" + std::to_string(info.param.day); });

using PopupTest = InterfaceTest;

TEST_F(PopupTest, PagesComeOneSecondApartAndTheResumeButtonTwoSecondsAfter) {
  start(6);
  gw::Popup& p = popup();
  ASSERT_EQ(p.ObjectsToShow.size(), 3u);
  ASSERT_EQ(p.clips.size(), 3u);
  for (const eng::ClipHandle& c : p.clips) EXPECT_GT(c ? c->length() : 0, 0.05f) << "opening, page and end sounds";
  ASSERT_TRUE(runUntil([&] { return p.ShowPanel->activeSelf(); }));
  EXPECT_EQ(rt.time().timeScale(), 0);
  EXPECT_FALSE(rt.input().cursorLocked());
  EXPECT_TRUE(p.UIObjects[2]->activeSelf()) << "a vehicle day's header: new forbidden item";
  EXPECT_EQ(p.ObjectsSymptom[0]->getComponent<eng::Label>()->text(), "Infected fruit");
  // Frame by frame from the opening: when each page and the resume button appear.
  float opened = 0;
  float at[4] = {-1, -1, -1, -1};
  for (float t = 0; t < 8; t += kFrame) {
    for (size_t i = 0; i < 3; ++i)
      if (at[i] < 0 && p.ObjectsToShow[i]->activeSelf()) at[i] = t - opened;
    if (at[3] < 0 && p.ResumeButton->activeSelf()) at[3] = t - opened;
    rt.frame(kFrame);
  }
  const float slack = 2 * kFrame;
  EXPECT_NEAR(at[0], 2, slack);
  EXPECT_NEAR(at[1], 3, slack);
  EXPECT_NEAR(at[2], 4, slack);
  EXPECT_NEAR(at[3], 6, slack);
  EXPECT_FALSE(m->CanOpenGate) << "the gate waits for the popup";
  click(*p.ResumeButton);
  EXPECT_EQ(rt.time().timeScale(), 1);
  EXPECT_TRUE(runUntil([&] { return m->CanOpenGate; }));
}

// Day 10 brings the crowbar, then the infected frogs: the tool's own pages (name, picture, what it is
// for, how it is used) come one second apart under the new-tool header, then make way for the next.
TEST_F(PopupTest, AToolsFirstDayShowsItsPagesBeforeTheNextIntroduction) {
  start(10);
  gw::Popup& p = popup();
  ASSERT_EQ(p.shows(), 2);
  const gw::Inventory::WeaponList* crowbar = inventory().entry("Crowbar");
  ASSERT_NE(crowbar, nullptr);
  const auto& pages = crowbar->ObjectsToShow;
  ASSERT_EQ(pages.size(), 4u);
  ASSERT_TRUE(runUntil([&] { return p.ShowPanel->activeSelf(); }));
  EXPECT_TRUE(p.UIObjects[0]->activeSelf()) << "the new-tool header";
  float at[4] = {-1, -1, -1, -1};
  for (float t = 0; !p.ResumeButton->activeSelf() && t < 10; t += kFrame) {
    for (size_t i = 0; i < 4; ++i)
      if (at[i] < 0 && pages[i]->activeSelf()) at[i] = t;
    rt.frame(kFrame);
  }
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(at[i], 2.f + static_cast<float>(i), 2 * kFrame) << "page " << i;
  EXPECT_EQ(pages[0]->getComponent<eng::Label>()->text(), "Crowbar");
  const eng::Entity* picture = pages[1]->find("info");
  ASSERT_NE(picture, nullptr);
  EXPECT_NE(picture->getComponent<eng::RawImage>()->texture().object, nullptr) << "the tool's picture";
  EXPECT_NE(pages[3]->getComponent<eng::Label>()->text().find("left mouse button"), std::string::npos);
  click(*p.ResumeButton);
  EXPECT_EQ(rt.time().timeScale(), 0) << "the frogs are still to come";
  for (const auto& page : pages) EXPECT_FALSE(page->activeSelf());
  frames(2);
  EXPECT_TRUE(p.UIObjects[2]->activeSelf()) << "the new-forbidden-item header";
  EXPECT_FALSE(p.UIObjects[0]->activeSelf());
}

TEST_F(PopupTest, APopupWithNoPagesShowsTheResumeButtonAfterThreeSeconds) {
  start(11);
  gw::Popup& p = popup();
  p.ObjectsToShow.clear();
  p.daystart = true;
  p.startRoutine(p.StartShow(0));
  frames(1);
  ASSERT_TRUE(p.ShowPanel->activeSelf());
  int shownAfter = -1;
  for (int f = 0; f < 60 * 5 && shownAfter < 0; ++f) {
    if (p.ResumeButton->activeSelf()) shownAfter = f;
    rt.frame(kFrame);
  }
  EXPECT_NEAR(shownAfter * kFrame, 3, 2 * kFrame);
}

TEST_F(PopupTest, ScrollBlockerAbsorbsTapsWhileTheListGlides) {
  start(11);
  untilGateMayOpen();
  rt.input().setCursorLocked(false);  // as on a phone, where lists are tapped
  eng::Entity& canvas = *ui->Menu->parent();
  eng::ScrollRect& list = eng::widgets::scrollList(rt, canvas, "List");
  eng::rectTransformOf(list).place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
  eng::Button& item = eng::widgets::button(rt, eng::widgets::listContent(list), "Item", "Item");
  eng::rectTransformOf(item).setSizeDelta({0, 600});
  int clicks = 0;
  item.onClick().add([&] { ++clicks; });
  eng::RectTransform& cover = eng::uiElement(rt, "Blocker", list.entity());
  cover.stretch();
  auto& shade = cover.entity().addComponent<eng::Image>();
  shade.setColor({0, 0, 0, 0});
  cover.entity().addComponent<gw::ScrollBlocker>().scrollRect = &list;
  frames(1);
  list.setVelocity({0, 40});
  frames(1);
  EXPECT_TRUE(shade.raycastTarget());
  click(item.entity());
  EXPECT_EQ(clicks, 0) << "the tap landed while the list was gliding";
  list.setVelocity({0, 0});
  frames(120);
  EXPECT_FALSE(shade.raycastTarget());
  click(item.entity());
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
