/*
 * Steps subtitles, a looping radio and two lane props through a runtime in fixed frames of kFrame,
 * so durations are checked by counting frames. The tests wire objects inside rt.construct, then
 * run frames and read public fields back. Nothing waits on a real clock.
 */
#include "checkpoint/survivor_talk.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/ui/ui.h"
#include "shift_fixture.h"

namespace gw::test {
namespace {

class SubtitleTest : public ::testing::Test {
 protected:
  eng::Runtime rt;
  SubtitleSurvivor* sub = nullptr;
  eng::Entity* root = nullptr;

  void SetUp() override {
    rt.construct([&] {
      eng::Entity& canvas = rt.createEntity("Canvas");
      canvas.addComponent<eng::Canvas>();
      root = &eng::uiElement(rt, "SubRoot", canvas).entity();
      sub = &rt.createEntity("Subtitles").addComponent<SubtitleSurvivor>();
      sub->SubRoot = root;
      sub->Subtitle_Text = &eng::uiElement(rt, "Text", *root).entity().addComponent<eng::Label>();
    });
    rt.frame(kFrame);
  }
  void run(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame; plain truncation could lose one when the
    // division lands just under an integer.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.frame(kFrame);
  }
};

TEST_F(SubtitleTest, LineShowsForItsTimeAndANewLineReplacesItAtOnce) {
  EXPECT_FALSE(root->activeSelf());
  sub->PrintSubtitle("Let me in", 2, 1);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(sub->Subtitle_Text->text(), "Let me in");
  run(1.5f);
  // The second line starts at 1.5 s and lasts 1 s, so it ends at 2.5 s. The checks below fall at
  // 2.3 s and 2.6 s, on either side of that end.
  sub->PrintSubtitle("No, please", 1, 1);
  EXPECT_EQ(sub->Subtitle_Text->text(), "No, please");
  run(0.8f);  // past the end of the first line: the old clearing step never runs
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(sub->Subtitle_Text->text(), "No, please");
  run(0.3f);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(sub->Subtitle_Text->text(), "");
}

TEST_F(SubtitleTest, EmptyLineStillShowsThePanelForTheClip) {
  sub->PrintSubtitle("", 1, 1);
  run(0.9f);
  EXPECT_TRUE(root->activeSelf());
  run(0.2f);
  EXPECT_FALSE(root->activeSelf());
}

TEST(TalkRepeat, PlaysTheClipsInOrderWithAPause) {
  eng::Runtime rt;
  TalkRepeat* talk = nullptr;
  rt.construct([&] {
    eng::Entity& e = rt.createEntity("Radio");
    e.addComponent<eng::AudioSource>();
    talk = &e.addComponent<TalkRepeat>();
    // At 100 samples a second, 50, 100 and 150 samples give the three lengths.
    for (int i = 0; i < 3; ++i)  // clips of 0.5, 1 and 1.5 s
      talk->clips.push_back(eng::makeClip("clip" + std::to_string(i), 100, std::vector<float>(50 * (i + 1), 0.f)));
  });
  rt.frame(kFrame);
  ASSERT_TRUE(talk->aus);
  // Record when each clip is handed to the source.
  std::vector<std::pair<int, float>> turns{{talk->currentsound, 0}};
  // By 5.5 s the list has wrapped: the fourth turn comes at 3.9 s and a fifth near 4.7 s, so the
  // count below is a minimum.
  for (int f = 1; f * kFrame < 5.5f; ++f) {
    rt.frame(kFrame);
    if (talk->currentsound != turns.back().first) turns.emplace_back(talk->currentsound, f * kFrame);
  }
  ASSERT_GE(turns.size(), 4u);
  const int order[] = {0, 1, 2, 0};
  const float starts[] = {0, 0.8f, 2.1f, 3.9f};  // each clip's length plus 0.3 s after the one before
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(turns[i].first, order[i]);
    // A change is noticed at a frame boundary, hence the tolerance of two frames.
    EXPECT_NEAR(turns[i].second, starts[i], 2 * kFrame);
  }
  EXPECT_EQ(talk->aus->clip, talk->clips[turns.back().first]);
}

TEST(LaneProps, SwitherAndHelicopter) {
  eng::Runtime rt;
  EntranceSwither* lane = nullptr;
  eng::Entity* heli = nullptr;
  rt.construct([&] {
    lane = &rt.createEntity("Lane").addComponent<EntranceSwither>();
    lane->GreenObj = &rt.createEntity("Green");
    lane->GreenObj->setActive(false);
    heli = &rt.createEntity("Heli");
    heli->transform().setEulerAngles({0, 90, 0});  // course along +X
    heli->addComponent<Helicopter>();
  });
  lane->SwithEnable();
  EXPECT_TRUE(lane->GreenObj->activeSelf());
  lane->DisableSwith();
  EXPECT_FALSE(lane->GreenObj->activeSelf());

  // The Ref turns false once the entity is destroyed, which the raw pointer cannot show; heli is
  // read only after alive has been checked.
  eng::Ref<eng::Entity> alive = heli;
  // Two frames short of 45 s the helicopter still exists, having flown about 225 units at 5 units
  // per second. The four frames further down carry it past 45 s, where it is removed.
  for (int i = 0; i < 45 * 60 - 2; ++i) rt.frame(kFrame);
  ASSERT_TRUE(alive);
  const eng::Vec3 p = heli->transform().position();
  EXPECT_NEAR(p.x, 225, 0.2f);
  EXPECT_NEAR(p.z, 0, 1e-3);
  for (int i = 0; i < 4; ++i) rt.frame(kFrame);
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace gw::test
