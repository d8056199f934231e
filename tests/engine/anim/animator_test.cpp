/*
 * Drives eng::Animator through small state graphs and checks its transitions, parameters, clock,
 * events and bound properties. Parameters are set between frames and transitions are taken when
 * the next frame runs, so most checks follow a call to frames. play and reset are the exceptions:
 * they change the state at once. Frame counts are chosen against state lengths in seconds, at 60
 * frames a second.
 */
#include <gtest/gtest.h>

#include "fixture.h"

using namespace animtest;

namespace {

// Idle <-> Walk on the bool "Walk"; "Wave" from any state on its trigger, back to Idle at its end.
struct Graph : ::testing::Test {
  eng::Runtime rt;
  // The runtime has to be declared first: members are initialised in declaration order, and these
  // references are all obtained through it.
  eng::Entity& e = rt.createEntity("figure");
  eng::Animator& a = e.addComponent<eng::Animator>();
  Calls& calls = e.addComponent<Calls>();

  void SetUp() override {
    // The state added first is the one the animator starts in and the one reset returns to.
    a.addState("Idle", 2, true);
    a.addState("Walk", 1, true);
    a.addState("Wave", 0.5f);
    a.addTransition("Idle", "Walk").when("Walk", true);
    a.addTransition("Walk", "Idle").when("Walk", false);
    // An empty source name makes the transition available from any state.
    a.addTransition("", "Wave").when("Wave");
    a.addExit("Wave", "Idle");
  }
};

}  // namespace

TEST_F(Graph, TriggerIsConsumedByOneTransition) {
  frames(rt, 1);
  EXPECT_EQ(a.currentState(), "Idle");
  a.setTrigger("Wave");
  frames(rt, 1);
  EXPECT_EQ(a.currentState(), "Wave");
  EXPECT_FALSE(a.isTriggerSet("Wave")) << "the transition consumed the trigger";
  frames(rt, 40);  // the wave (0.5 s) ends and returns to Idle
  EXPECT_EQ(a.currentState(), "Idle");
  frames(rt, 30);
  EXPECT_EQ(a.currentState(), "Idle") << "a consumed trigger does not fire again";
}

TEST_F(Graph, ResetTriggerCancelsIt) {
  a.setTrigger("Wave");
  a.resetTrigger("Wave");
  frames(rt, 2);
  EXPECT_EQ(a.currentState(), "Idle");
}

TEST_F(Graph, BoolTransitionsFollowTheValue) {
  a.setBool("Walk", true);
  frames(rt, 1);
  EXPECT_EQ(a.currentState(), "Walk");
  frames(rt, 30);
  EXPECT_EQ(a.currentState(), "Walk") << "a bool holds the state while it stays true";
  a.setBool("Walk", false);
  frames(rt, 1);
  EXPECT_EQ(a.currentState(), "Idle");
  EXPECT_FALSE(a.getBool("Walk"));
}

TEST_F(Graph, PlayEntersAStateDirectlyAtATime) {
  // Without this the Walk to Idle transition would take the figure out of Walk on the next frame.
  a.setBool("Walk", true);
  EXPECT_TRUE(a.play("Walk", 0.5f));
  EXPECT_EQ(a.currentState(), "Walk");
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
  EXPECT_FLOAT_EQ(a.blendWeight(), 1.f) << "play does not cross-fade";
  // Half a second in a one-second state adds 0.5 to the starting 0.5; the result is 1.0, not
  // wrapped back to 0.
  frames(rt, 30);
  EXPECT_NEAR(a.normalizedTime(), 1.0f, 1e-4f) << "normalised time counts passes";
  EXPECT_FALSE(a.play("Missing"));
  EXPECT_EQ(a.currentState(), "Walk");
}

TEST_F(Graph, SwitchedOffControllerFreezes) {
  a.setBool("Walk", true);
  a.play("Walk");
  a.state("Walk")->events = {{0.5f, "Step"}};
  calls.listen("Step");
  // Twelve frames are 0.2 s, still before the event at 0.5. The 120 frames below would pass it
  // twice if the clock kept running.
  frames(rt, 12);
  const float before = a.normalizedTime();
  a.setEnabled(false);
  a.setBool("Walk", false);
  frames(rt, 120);
  EXPECT_EQ(a.currentState(), "Walk");
  EXPECT_FLOAT_EQ(a.normalizedTime(), before);
  EXPECT_EQ(calls.count["Step"], 0) << "no event while switched off";
  a.setEnabled(true);
  // The bool cleared while the animator was off is kept, and its transition is taken on the first
  // frame after switching on.
  frames(rt, 1);
  EXPECT_EQ(a.currentState(), "Idle") << "it resumes from where it froze";
}

TEST_F(Graph, SpeedScalesTime) {
  a.setBool("Walk", true);
  a.play("Walk");
  a.setSpeed(2);
  // 15 frames are 0.25 s, doubled by the speed to half of the one-second state.
  frames(rt, 15);
  EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-4f);
}

TEST_F(Graph, ResetReturnsToTheDefaultStateWithClearedParameters) {
  a.setBool("Walk", true);
  frames(rt, 10);
  // No frame follows, so the state, the bool and the time must be reset inside the call.
  a.reset();
  EXPECT_EQ(a.currentState(), "Idle");
  EXPECT_FALSE(a.getBool("Walk"));
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.f);
}

TEST(AnimatorConditions, FloatAndIntComparisons) {
  eng::Runtime rt;
  auto& a = rt.createEntity("e").addComponent<eng::Animator>();
  a.addState("Stand", 1, true);
  a.addState("Run", 1, true);
  a.addState("Fall", 1, true);
  a.addTransition("Stand", "Run").when("Speed", eng::CondOp::Greater, 3);
  a.addTransition("", "Fall").when("Hits", eng::CondOp::Equals, 2);
  a.setFloat("Speed", 3);
  frames(rt, 1);
  EXPECT_EQ(a.currentState(), "Stand") << "greater is strict";
  a.setFloat("Speed", 3.5f);
  frames(rt, 1);
  EXPECT_EQ(a.currentState(), "Run");
  a.setInteger("Hits", 2);
  frames(rt, 1);
  EXPECT_EQ(a.currentState(), "Fall");
  // Hits is still 2, so the condition holds on every one of these frames. A state time of exactly
  // five frames shows that Fall was entered once and not restarted.
  frames(rt, 5);
  EXPECT_EQ(a.currentState(), "Fall") << "from-any does not restart the state it leads to";
  EXPECT_FLOAT_EQ(a.stateTime(), 5 * kFrame);
}

// Events fire once per pass at their moment, on every component of the entity that has the
// operation, and the firing event's arguments are readable during the call.
TEST(AnimatorEvents, FireOncePerPassAtTheirTime) {
  struct Case {
    bool loop;
    float at;        // normalised time of the event
    int frameCount;  // frames played from the state's start
    int expected;
  };
  const Case cases[] = {
      {false, 0.5f, 59, 1},  // once in a one-second state, and no more after it has ended
      {false, 0.0f, 1, 1},   // an event at the start fires on entry
      {false, 1.0f, 61, 1},  // an event at the end fires as the pass completes
      {true, 0.5f, 155, 3},  // looping: once per pass (0.5 s, 1.5 s, 2.5 s)
      {true, 0.0f, 150, 3},  // looping from the start: 0 s, 1 s, 2 s
  };
  for (const Case& c : cases) {
    eng::Runtime rt;
    eng::Entity& e = rt.createEntity("e");
    auto& a = e.addComponent<eng::Animator>();
    auto& first = e.addComponent<Calls>();
    auto& second = e.addComponent<Calls>();
    first.listen("Hit");
    second.listen("Hit");
    // The state is one second long, so normalised event times equal seconds. The event is attached
    // before the first frame, otherwise one at 0 would be missed.
    a.addState("S", 1, c.loop).events = {{c.at, "Hit"}};
    frames(rt, c.frameCount);
    EXPECT_EQ(first.count["Hit"], c.expected) << "loop " << c.loop << " at " << c.at;
    EXPECT_EQ(second.count["Hit"], c.expected) << "every receiver is called";
  }
}

TEST(AnimatorEvents, EventComesAtItsMomentAndCarriesArguments) {
  eng::Runtime rt;
  eng::Entity& e = rt.createEntity("e");
  auto& a = e.addComponent<eng::Animator>();
  auto& calls = e.addComponent<Calls>();
  int argument = -1;
  // The firing event is read inside the callback because the pointer is null again once the call
  // is over, as the last check shows.
  calls.bindOperation("PlayRandomSound", [&] { argument = a.firingEvent()->intParameter; });
  calls.listen("Drop");
  eng::AnimEvent sound{0.25f, "PlayRandomSound"};
  sound.intParameter = 2;
  // In a two-second state 0.25 means 0.5 s and 0.5 means 1 s. 59 frames stop just short of the
  // second event and 61 are past it.
  a.addState("Throw", 2).events = {sound, {0.5f, "Drop"}};
  frames(rt, 59);
  EXPECT_EQ(calls.count["Drop"], 0);
  EXPECT_EQ(argument, 2);
  frames(rt, 2);
  EXPECT_EQ(calls.count["Drop"], 1);
  EXPECT_NEAR(calls.last["Drop"], 1.0f, kFrame + 1e-4f);
  EXPECT_EQ(a.firingEvent(), nullptr);
}

TEST(AnimatorEvents, EventThatChangesStateStopsTheOldStatesEvents) {
  eng::Runtime rt;
  eng::Entity& e = rt.createEntity("e");
  auto& a = e.addComponent<eng::Animator>();
  auto& calls = e.addComponent<Calls>();
  calls.listen("Late");
  calls.bindOperation("Leave", [&] { a.play("Other"); });
  // Both events fall due in the same frame, and Leave comes first in the list. Its call to play
  // must keep Late from firing, though its time has been reached.
  a.addState("S", 1).events = {{0.1f, "Leave"}, {0.1f, "Late"}};
  a.addState("Other", 1, true);
  frames(rt, 10);
  EXPECT_EQ(a.currentState(), "Other");
  EXPECT_EQ(calls.count["Late"], 0);
}

// A full-screen fade: states carry keyframes of a bound property (the overlay's alpha).
TEST(AnimatorClips, StateKeyframesDriveABoundPropertyAndHoldWhenSwitchedOff) {
  eng::Runtime rt;
  auto& a = rt.createEntity("BlackScreen").addComponent<eng::Animator>();
  float alpha = -1;
  a.bindProperty("alpha", [&](float v) { alpha = v; });
  a.addState("Black", 1, true).clip.property("alpha", {{0, 1}, {1, 1}});
  eng::AnimState& out = a.addState("Out", 1);
  out.clip.length = 1;
  out.clip.property("alpha", {{0, 1}, {1, 0}}, false);
  a.addTransition("", "Out").when("Out");
  frames(rt, 1);
  EXPECT_FLOAT_EQ(alpha, 1);
  a.setTrigger("Out");
  // One frame takes the transition and 30 more make half a second, so alpha is halfway from 1 to
  // 0. The tolerance is a little over one frame's change, 1/60.
  frames(rt, 31);
  EXPECT_NEAR(alpha, 0.5f, 0.02f);
  a.setEnabled(false);
  // Half a second is what the fade still needs, so it would reach 0 here if it were running.
  frames(rt, 30);
  EXPECT_NEAR(alpha, 0.5f, 0.02f) << "the overlay holds its look";
  a.setEnabled(true);
  frames(rt, 40);
  EXPECT_FLOAT_EQ(alpha, 0);
}
