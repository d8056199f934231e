/*
 * Pins down when component hooks run as entities are created, activated, disabled and destroyed,
 * and how fixed steps follow the clock. Probe components write their hook calls into a Journal,
 * and the tests compare its lines after stepping the runtime with frames(). The Journal is
 * declared before the runtime because locals are destroyed in reverse order.
 */
#include <gtest/gtest.h>

#include "probe.h"

using namespace coretest;
using Lines = std::vector<std::string>;

TEST(Lifecycle, OrderFromCreationToDestruction) {
  Journal j;  // outlives the runtime, whose teardown still reports
  eng::Runtime rt;
  eng::Entity& e = rt.createEntity("a");
  e.addComponent<Probe>(j, "p");
  EXPECT_EQ(j.lines, (Lines{"p.create", "p.enable"})) << "created and enabled inside addComponent";
  frames(rt, 2);
  EXPECT_EQ(j.lines, (Lines{"p.create", "p.enable", "p.start", "p.update", "p.update"}));
  j.lines.clear();
  e.destroy();
  EXPECT_TRUE(j.lines.empty()) << "destruction waits for the end of the frame";
  frames(rt, 1);
  // The doomed component still gets this frame's update before it is disabled and destroyed.
  EXPECT_EQ(j.lines, (Lines{"p.update", "p.disable", "p.destroy"}));
}

TEST(Lifecycle, ComponentUnderInactiveParentWaitsForActivation) {
  Journal j;  // outlives the runtime, whose teardown still reports
  eng::Runtime rt;
  eng::Entity& parent = rt.createEntity("parent");
  parent.setActive(false);
  eng::Entity& child = rt.createEntity("child", &parent);
  child.addComponent<Probe>(j, "p");
  frames(rt, 3);
  EXPECT_TRUE(j.lines.empty());
  // Activation runs the held-back create and enable inside this call; start waits for the next
  // frame.
  parent.setActive(true);
  EXPECT_EQ(j.lines, (Lines{"p.create", "p.enable"}));
  frames(rt, 1);
  EXPECT_EQ(j.lines, (Lines{"p.create", "p.enable", "p.start", "p.update"}));
  j.lines.clear();
  parent.setActive(false);
  parent.setActive(true);
  frames(rt, 1);
  EXPECT_EQ(j.lines, (Lines{"p.disable", "p.enable", "p.update"})) << "created and started only once";
}

TEST(Lifecycle, DisabledComponentIsCreatedButNotStartedUntilEnabled) {
  Journal j;  // outlives the runtime, whose teardown still reports
  eng::Runtime rt;
  eng::Entity& e = rt.createEntity("a");
  // Inside construct the hooks wait, so the component is already disabled when they run. A plain
  // addComponent would have enabled it at once.
  rt.construct([&] { e.addComponent<Probe>(j, "p").setEnabled(false); });
  frames(rt, 2);
  EXPECT_EQ(j.lines, (Lines{"p.create"}));
  e.getComponent<Probe>()->setEnabled(true);
  frames(rt, 1);
  EXPECT_EQ(j.lines, (Lines{"p.create", "p.enable", "p.start", "p.update"}));
}

TEST(Lifecycle, ConstructionDefersCreationUntilTheTreeIsConfigured) {
  eng::Runtime rt;
  struct Reader : eng::Component {
    int seen = -1;
    int value = 0;
    void onCreate() override { seen = value; }
  };
  Reader* r = nullptr;
  rt.construct([&] {
    r = &rt.createEntity("a").addComponent<Reader>();
    // Set after addComponent has returned: without construct, onCreate would already have copied 0
    // into seen.
    r->value = 42;
  });
  EXPECT_EQ(r->seen, 42);
}

TEST(Lifecycle, DestroyAfterDelayAndWeakReferences) {
  Journal j;  // outlives the runtime, whose teardown still reports
  eng::Runtime rt;
  eng::Entity& parent = rt.createEntity("parent");
  eng::Entity& child = rt.createEntity("child", &parent);
  eng::Ref<eng::Entity> parentRef(&parent), childRef(&child);
  eng::Ref<Probe> probe(&child.addComponent<Probe>(j, "p"));
  parent.destroy(0.5f);
  frames(rt, 29);  // 0.483 s
  EXPECT_TRUE(parentRef && childRef && probe);
  // The thirtieth frame of 1/60 s reaches the 0.5 s delay.
  frames(rt, 1);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_FALSE(probe);
  EXPECT_EQ(j.count("p.destroy"), 1);
  EXPECT_EQ(rt.entityCount(), 0u);
}

TEST(Lifecycle, DestroyingAComponentLeavesTheEntity) {
  Journal j;  // outlives the runtime, whose teardown still reports
  eng::Runtime rt;
  eng::Entity& e = rt.createEntity("a");
  eng::Ref<Probe> p(&e.addComponent<Probe>(j, "p"));
  p->destroy();
  frames(rt, 1);
  // The weak reference reads as null once its component is gone, while the entity stays findable
  // by name.
  EXPECT_FALSE(p);
  EXPECT_EQ(e.components().size(), 0u);
  EXPECT_EQ(rt.find("a"), &e);
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
  eng::Runtime rt;
  struct Counter : eng::Component {
    int fixed = 0;
    void onFixedUpdate() override { ++fixed; }
  };
  auto& c = rt.createEntity("a").addComponent<Counter>();
  frames(rt, 60);  // one second: 50 fixed steps of 0.02 s
  EXPECT_NEAR(c.fixed, 50, 1);
  rt.time().setTimeScale(0);
  const int before = c.fixed;
  frames(rt, 60);
  EXPECT_EQ(c.fixed, before);
  rt.time().setTimeScale(1);
  // 0.333 s / 0.02 s is 16.7, so 16 whole steps; time left over from earlier frames may add one,
  // hence the tolerance.
  rt.frame(1.0f);  // a long frame counts as 1/3 s: about 16 steps at once
  EXPECT_NEAR(c.fixed - before, 16, 1);
  EXPECT_FLOAT_EQ(rt.time().unscaledDeltaTime(), eng::Time::kMaxFrame);
}

namespace {
// The override is private, yet a virtual call through the base class still reaches it. Finding
// hooks by naming the member on the derived type would miss it.
class HiddenUpdate : public eng::Component {
 public:
  int updates = 0;

 private:
  void onUpdate() override { ++updates; }
};
class LateOnly : public eng::Component {
 public:
  int late = 0;
  void onLateUpdate() override { ++late; }
};
// Declares no hook of its own, so it is updated only if inherited overrides are noticed.
class DerivedFromLate : public LateOnly {};
}  // namespace

TEST(Lifecycle, PerFrameHooksRunForEveryKindOfOverride) {
  eng::Runtime rt;
  auto& hidden = rt.createEntity("a").addComponent<HiddenUpdate>();
  auto& derived = rt.createEntity("b").addComponent<DerivedFromLate>();
  coretest::frames(rt, 3);
  EXPECT_EQ(derived.late, 3) << "an override in a base class counts";
  // Removing one updating component must not disturb the updates of the other. The reference
  // hidden dangles after the next frame and is not used again.
  rt.destroy(hidden.entity());
  coretest::frames(rt, 2);
  EXPECT_EQ(derived.late, 5);
  EXPECT_EQ(rt.entityCount(), 1u);
}

TEST(Lifecycle, PrivateOverrideStillUpdates) {
  eng::Runtime rt;
  auto& hidden = rt.createEntity("a").addComponent<HiddenUpdate>();
  coretest::frames(rt, 2);
  EXPECT_EQ(hidden.updates, 2);
}
