// Lifetimes at the edges: routines and children started while an entity is switched off or torn
// down, scene loads asked for during an unload, and the cap on simulated time per frame.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "probe.h"

using namespace coretest;

namespace {

// Counts the steps of a routine that it starts from the lifecycle callback named in `from`. The
// counter lives outside the component, so a routine that outlives its owner is seen (and, under
// AddressSanitizer, its resumption on freed memory is caught).
class Starter : public eng::Component {
 public:
  Starter(std::shared_ptr<int> steps, std::string from) : steps_(std::move(steps)), from_(std::move(from)) {}
  void onDisable() override {
    if (from_ == "disable") startRoutine(Tick());
  }
  void onDestroy() override {
    if (from_ == "destroy") startRoutine(Tick());
  }
  eng::Routine Tick() {
    for (;;) {
      ++*steps_;
      co_await eng::NextFrame{};
    }
  }

 private:
  std::shared_ptr<int> steps_;
  std::string from_;
};

struct RoutineCase {
  const char* name;
  const char* from;                                    // callback that starts the routine, or "" for the test body
  void (*act)(eng::Runtime&, eng::Entity&, Starter&);  // what switches the owner off
  friend void PrintTo(const RoutineCase& c, std::ostream* os) { *os << c.name; }
};

const RoutineCase kRoutineCases[] = {
    {"FromDestroyOfTheEntity", "destroy", [](eng::Runtime&, eng::Entity& e, Starter&) { e.destroy(); }},
    {"FromDestroyOfTheComponent", "destroy", [](eng::Runtime&, eng::Entity&, Starter& s) { s.destroy(); }},
    {"FromDisableWhileDeactivating", "disable", [](eng::Runtime&, eng::Entity& e, Starter&) { e.setActive(false); }},
    {"FromDisableWhileDestroying", "disable", [](eng::Runtime&, eng::Entity& e, Starter&) { e.destroy(); }},
    {"OnAnInactiveEntity", "",
     [](eng::Runtime&, eng::Entity& e, Starter& s) {
       e.setActive(false);
       s.startRoutine(s.Tick());
     }},
};

class RoutineOnDyingOwner : public testing::TestWithParam<RoutineCase> {};

}  // namespace

TEST_P(RoutineOnDyingOwner, NeverRuns) {
  auto steps = std::make_shared<int>(0);
  eng::Runtime rt;
  eng::Entity& e = rt.createEntity("owner");
  auto& s = e.addComponent<Starter>(steps, GetParam().from);
  frames(rt, 1);
  GetParam().act(rt, e, s);
  frames(rt, 5);
  EXPECT_EQ(*steps, 0) << "a routine ran on a component that was switched off or destroyed";
  EXPECT_EQ(rt.routines().count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Routine, RoutineOnDyingOwner, testing::ValuesIn(kRoutineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Teardown, ChildSpawnedOnDeathGoesWithTheDyingTree) {
  Journal j;  // outlives the runtime, whose teardown still reports
  eng::Runtime rt;
  eng::Ref<eng::Entity> spawned;
  struct Spawner : eng::Component {
    Journal* j = nullptr;
    eng::Ref<eng::Entity>* out = nullptr;
    void onDestroy() override {
      eng::Entity& fx = runtime().createEntity("Effect", &entity());
      fx.addComponent<Probe>(*j, "fx");
      *out = eng::Ref<eng::Entity>(&fx);
    }
  };
  eng::Entity& root = rt.createEntity("Root");
  eng::Entity& body = rt.createEntity("Body", &root);
  auto& sp = body.addComponent<Spawner>();
  sp.j = &j;
  sp.out = &spawned;
  frames(rt, 1);
  root.destroy();
  frames(rt, 3);
  EXPECT_FALSE(spawned) << "the child of a destroyed entity outlived it";
  EXPECT_EQ(rt.entityCount(), 0u);
  EXPECT_EQ(j.count("fx.update"), 0);
}

TEST(Teardown, TemplateParentedToADyingEntityGoesWithIt) {
  eng::Runtime rt;
  rt.registerTemplate("Spark", [](eng::Runtime& r) { return &r.createEntity("Spark"); });
  eng::Ref<eng::Entity> spark;
  struct Spawner : eng::Component {
    eng::Ref<eng::Entity>* out = nullptr;
    void onDestroy() override {
      *out = eng::Ref<eng::Entity>(runtime().instantiate("Spark", {0, 0, 0}, {1, 0, 0, 0}, &entity()));
    }
  };
  eng::Entity& body = rt.createEntity("Body");
  body.addComponent<Spawner>().out = &spark;
  frames(rt, 1);
  body.destroy();
  frames(rt, 3);
  EXPECT_FALSE(spark);
  EXPECT_EQ(rt.entityCount(), 0u);
}

TEST(Scene, LoadAskedForDuringTheUnloadBuildsOnce) {
  eng::Runtime rt;
  int builds = 0;
  struct Redirect : eng::Component {
    void onDestroy() override { runtime().loadScene("Level"); }
  };
  rt.registerScene("Level", [&](eng::Runtime& r) {
    ++builds;
    r.createEntity("Root").addComponent<Redirect>();
  });
  rt.loadSceneNow("Level");
  ASSERT_EQ(builds, 1);
  rt.loadScene("Level");
  frames(rt, 3);
  EXPECT_EQ(builds, 2) << "the load asked for during the unload is the one under way";
  EXPECT_EQ(rt.entityCount(), 1u);
}

TEST(Time, ScaledTimePerFrameIsCappedSoASlowFrameCannotSnowball) {
  eng::Runtime rt;
  struct Counter : eng::Component {
    int fixed = 0;
    void onFixedUpdate() override { ++fixed; }
  };
  auto& c = rt.createEntity("a").addComponent<Counter>();
  rt.time().setTimeScale(10);
  frames(rt, 1);
  const int before = c.fixed;
  const double t0 = rt.time().time();
  rt.frame(0.5f);  // a slow frame at ten times speed: 1/3 s of simulated time at most
  EXPECT_NEAR(c.fixed - before, 16, 1);
  EXPECT_NEAR(rt.time().time() - t0, eng::Time::kMaxFrame, 1e-5);
  EXPECT_FLOAT_EQ(rt.time().deltaTime(), eng::Time::kMaxFrame);
  rt.frame(1.f / 60.f);  // an ordinary frame keeps the full speed-up
  EXPECT_NEAR(rt.time().deltaTime(), 10.f / 60.f, 1e-5);
}
