/*
 * Exercises scene loading, template instantiation, entity lookup and transform parenting on a
 * headless runtime. Scenes and templates are registered as functions that build entities into the
 * runtime they are given, so the tests can count builds and capture a journal that Probe
 * components write to. A requested load waits for the end of a frame, whereas instantiation is
 * checked without running one. The transform test runs no frames either, since poses are read back
 * straight after each change.
 */
#include <gtest/gtest.h>

#include "probe.h"

using namespace coretest;

TEST(Scene, LoadTakesEffectAtTheEndOfTheFrameAndRebuilds) {
  Journal j;  // outlives the runtime, whose teardown still reports
  eng::Runtime rt;
  int builds = 0;
  rt.registerScene("Level", [&](eng::Runtime& r) {
    // The build number goes into the probe's name, so the journal tells the first scene's
    // callbacks (p1) from the second's (p2).
    ++builds;
    eng::Entity& root = r.createEntity("Root");
    r.createEntity("Child", &root).addComponent<Probe>(j, eng::cat("p", builds));
  });
  rt.loadSceneNow("Level");
  frames(rt, 1);
  // A Ref turns false when its entity is destroyed, which a plain pointer could not show.
  eng::Ref<eng::Entity> old(rt.find("Root"));
  ASSERT_TRUE(old);
  rt.loadScene("Level");
  EXPECT_TRUE(old) << "nothing happens before the end of the frame";
  frames(rt, 1);
  EXPECT_FALSE(old);
  EXPECT_EQ(builds, 2);
  // Root and Child of the second build; the first pair must be gone, or this would be 4.
  EXPECT_EQ(rt.entityCount(), 2u);
  EXPECT_EQ(j.count("p1.destroy"), 1);
  EXPECT_EQ(j.count("p2.create"), 1);
  ASSERT_NE(rt.find("Root/Child"), nullptr);
}

TEST(Scene, TemplateInstantiationRunsCreationAtOnce) {
  Journal j;  // outlives the runtime, whose teardown still reports
  eng::Runtime rt;
  rt.registerTemplate("Crate", [&](eng::Runtime& r) {
    eng::Entity& e = r.createEntity("Crate");
    e.addComponent<Probe>(j, "crate");
    return &e;
  });
  eng::Entity* e = rt.instantiate("Crate", {1, 2, 3}, eng::eulerToQuat({0, 90, 0}));
  ASSERT_NE(e, nullptr);
  // No frame has run yet, so start and update must be missing from the list.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"crate.create", "crate.enable"}));
  EXPECT_NEAR(glm::distance(e->transform().position(), eng::Vec3(1, 2, 3)), 0, 1e-5);
  EXPECT_EQ(rt.instantiate("Missing", {}, {}), nullptr);
}

TEST(Scene, FindByNamePathAndTagSeesOnlyActiveEntities) {
  eng::Runtime rt;
  eng::Entity& a = rt.createEntity("A");
  eng::Entity& b = rt.createEntity("B", &a);
  b.setTag("Manager");
  EXPECT_EQ(rt.find("A/B"), &b);
  EXPECT_EQ(rt.findWithTag("Manager"), &b);
  // B itself is never switched off; it drops out of the searches because its parent is inactive.
  a.setActive(false);
  EXPECT_EQ(rt.find("B"), nullptr);
  EXPECT_EQ(rt.findWithTag("Manager"), nullptr);
  EXPECT_EQ(a.find("B"), &b) << "a parent still finds its inactive children";
}

TEST(Transform, ParentingKeepsOrResetsTheWorldPose) {
  eng::Runtime rt;
  eng::Entity& parent = rt.createEntity("parent");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setRotation(eng::eulerToQuat({0, 90, 0}));
  eng::Entity& child = rt.createEntity("child");
  child.transform().setPosition({10, 0, 5});
  // With true the world pose is kept and the local one derived. The child is 5 m along +z from the
  // parent, whose 90 degree yaw turns local -x into world +z, hence a local position of (-5, 0,
  // 0).
  child.setParent(&parent, true);
  EXPECT_NEAR(glm::distance(child.transform().position(), eng::Vec3(10, 0, 5)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(child.transform().localPosition(), eng::Vec3(-5, 0, 0)), 0, 1e-4);
  // With false the local values are kept and read against the new parent, so without a parent (-5,
  // 0, 0) becomes the world position.
  child.setParent(nullptr, false);
  EXPECT_NEAR(glm::distance(child.transform().position(), eng::Vec3(-5, 0, 0)), 0, 1e-4);
  const uint64_t v = child.transform().version();
  child.setParent(&parent, false);
  parent.transform().translate({0, 1, 0}, eng::Space::World);
  EXPECT_NE(child.transform().version(), v) << "moving a parent moves its children";
  EXPECT_NEAR(glm::distance(child.transform().position(), eng::Vec3(10, 1, 5)), 0, 1e-4);
}
