/*
 * Drives component coroutines and name-bound delayed calls through a headless runtime in steps of
 * 1/60 s, and compares counters with the number of resumptions that should have happened by then.
 * Stepper's coroutines raise `steps` after their waits, so that one shared integer shows which of
 * them got past a wait. A test first starts a coroutine or timed call, then runs frames to let
 * time pass, because nothing resumes between frames. Several tests also look at the runtime's
 * routine count, to see that stopped routines are dropped and not merely idle.
 */
#include <gtest/gtest.h>

#include "probe.h"

using namespace coretest;

namespace {

class Stepper : public eng::Component {
 public:
  int steps = 0;
  bool flag = false;
  eng::Routine Scaled(float seconds) {
    co_await eng::WaitSeconds{seconds};
    ++steps;
  }
  eng::Routine Real(float seconds) {
    co_await eng::WaitRealSeconds{seconds};
    ++steps;
  }
  eng::Routine Forever() {
    // The increment follows the wait, so `steps` counts resumptions; the start itself adds
    // nothing.
    for (;;) {
      co_await eng::NextFrame{};
      ++steps;
    }
  }
  eng::Routine UntilFlag() {
    // The closure is a local of the coroutine, so it lives in the coroutine frame and stays valid
    // while the wait is suspended.
    auto ready = [this] { return flag; };
    co_await eng::WaitUntil{ready};
    ++steps;
  }
  eng::Routine Inner() {
    co_await eng::WaitSeconds{0.1f};
    // Adds 10 where Outer adds 1, so the total tells how far the pair got: 10 means the inner one
    // ended, 11 both.
    steps += 10;
  }
  eng::Routine Outer() {
    co_await Inner();
    ++steps;
  }
};

}  // namespace

TEST(Routine, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
  eng::Runtime rt;
  auto& s = rt.createEntity("a").addComponent<Stepper>();
  s.startRoutine(s.Scaled(0.5f));
  s.startRoutine(s.Real(0.5f));
  // Both waits have begun by now. The 60 frames that follow are one real second, well past the 0.5
  // s of the real-time wait, but zero scaled time.
  rt.time().setTimeScale(0);
  frames(rt, 60);
  EXPECT_EQ(s.steps, 1) << "only the real-time wait ended while paused";
  rt.time().setTimeScale(0.001f);
  frames(rt, 600);  // 10 real seconds are 0.01 scaled seconds
  EXPECT_EQ(s.steps, 1);
  rt.time().setTimeScale(1);
  // The scaled wait needs at most 30 frames at normal speed; the 31st absorbs rounding in the
  // summed frame times.
  frames(rt, 31);
  EXPECT_EQ(s.steps, 2);
}

TEST(Routine, RunsAtOnceUpToItsFirstWaitAndResumesInALaterFrame) {
  eng::Runtime rt;
  auto& s = rt.createEntity("a").addComponent<Stepper>();
  s.startRoutine(s.Forever());
  EXPECT_EQ(s.steps, 0);
  frames(rt, 3);
  EXPECT_EQ(s.steps, 3);
}

TEST(Routine, ConditionIsTestedEachFrame) {
  eng::Runtime rt;
  auto& s = rt.createEntity("a").addComponent<Stepper>();
  s.startRoutine(s.UntilFlag());
  frames(rt, 5);
  EXPECT_EQ(s.steps, 0);
  s.flag = true;
  frames(rt, 1);
  EXPECT_EQ(s.steps, 1);
}

TEST(Routine, NestedRoutineRunsToItsEndFirst) {
  eng::Runtime rt;
  auto& s = rt.createEntity("a").addComponent<Stepper>();
  s.startRoutine(s.Outer());
  // Three frames are 0.05 s, short of Inner's 0.1 s wait. Eight are about 0.13 s, by which time
  // Inner has added 10 and Outer 1.
  frames(rt, 3);
  EXPECT_EQ(s.steps, 0);
  frames(rt, 5);
  EXPECT_EQ(s.steps, 11);
}

TEST(Routine, StopsWithItsEntityButNotWithItsComponent) {
  eng::Runtime rt;
  eng::Entity& e = rt.createEntity("a");
  auto& s = e.addComponent<Stepper>();
  s.startRoutine(s.Forever());
  s.setEnabled(false);
  frames(rt, 2);
  EXPECT_EQ(s.steps, 2) << "disabling the component leaves its routines running";
  e.setActive(false);
  frames(rt, 2);
  e.setActive(true);
  frames(rt, 2);
  EXPECT_EQ(s.steps, 2) << "deactivation stopped it for good";
  EXPECT_EQ(rt.routines().count(), 0u);

  s.startRoutine(s.Forever());
  e.destroy();
  frames(rt, 3);
  EXPECT_EQ(rt.routines().count(), 0u);
}

TEST(Routine, StartedOnAnotherComponentDiesWithThatEntity) {
  eng::Runtime rt;
  auto& starter = rt.createEntity("starter").addComponent<Stepper>();
  eng::Entity& host = rt.createEntity("host");
  auto& hostComponent = host.addComponent<Stepper>();
  // The coroutine counts on `starter`, but its life is tied to the host's entity, so destroying
  // the host ends it while `starter` lives on.
  eng::Component::startRoutineOn(hostComponent, starter.Forever());
  frames(rt, 2);
  EXPECT_EQ(starter.steps, 2);
  host.destroy();
  frames(rt, 3);
  EXPECT_EQ(starter.steps, 3) << "resumed in the frame of the destruction, then never again";
  EXPECT_EQ(rt.routines().count(), 0u);
}

TEST(Routine, StopByHandleAndByName) {
  eng::Runtime rt;
  auto& s = rt.createEntity("a").addComponent<Stepper>();
  // The name is bound to a function that makes a new coroutine, not to a coroutine already under
  // way.
  s.bindRoutine("Forever", [&s] { return s.Forever(); });
  const eng::RoutineId id = s.startRoutine(s.Forever());
  // Two copies of Forever now run, one known by handle and one by name. A frame adds 2, then 1
  // once the handle is stopped, then 0 once the name is.
  s.startRoutine("Forever");
  frames(rt, 1);
  EXPECT_EQ(s.steps, 2);
  s.stopRoutine(id);
  frames(rt, 1);
  EXPECT_EQ(s.steps, 3);
  s.stopRoutine("Forever");
  frames(rt, 1);
  EXPECT_EQ(s.steps, 3);
}

TEST(TimedCalls, DelayedRepeatingAndCancelled) {
  eng::Runtime rt;
  auto& s = rt.createEntity("a").addComponent<Stepper>();
  int once = 0, repeated = 0;
  s.bindOperation("Once", [&] { ++once; });
  s.bindOperation("Tick", [&] { ++repeated; });
  s.invoke("Once", 0.5f);
  s.invokeRepeating("Tick", 1.0f, 0.5f);
  // 29 frames are about 0.48 s, just short of the delay; the 30th reaches 0.5 s and fires the
  // call.
  frames(rt, 29);
  EXPECT_EQ(once, 0);
  EXPECT_TRUE(s.isInvoking("Once"));
  frames(rt, 1);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(s.isInvoking("Once"));
  frames(rt, 90);  // t = 2.0: ticks at 1.0, 1.5 and 2.0
  EXPECT_EQ(repeated, 3);
  s.cancelInvoke("Tick");
  // Two more seconds would have held four more ticks had the cancel not worked.
  frames(rt, 120);
  EXPECT_EQ(repeated, 3);
  EXPECT_EQ(once, 1);
}

TEST(TimedCalls, CancelledWithTheirComponent) {
  eng::Runtime rt;
  eng::Entity& e = rt.createEntity("a");
  auto& s = e.addComponent<Stepper>();
  int calls = 0;
  s.bindOperation("Tick", [&] { ++calls; });
  s.invokeRepeating("Tick", 0.1f, 0.1f);
  // Seven frames are about 0.117 s: past the first tick at 0.1 s, before the second at 0.2 s.
  frames(rt, 7);
  EXPECT_EQ(calls, 1);
  s.destroy();
  frames(rt, 60);
  EXPECT_EQ(calls, 1);
}
