/*
 * Builds a small walled yard from box colliders, lets the navigation system make a mesh of it, and
 * checks path queries and walking agents against the known layout. The Yard fixture creates the
 * navigation system before it loads the scene, so each test starts with a mesh in place. Tests
 * then add an agent, run a frame, set a destination and step frames until `arrived` holds. Loops
 * that wait for arrival are capped at 900 frames, 15 simulated seconds, so an agent that gets
 * stuck fails a check and does not hang the run.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"

using eng::Vec3;

namespace {

// The position is the centre of the box, so a block 1 m high at y = -0.5 has its top at 0, and a
// wall 2 m high at y = 1 stands on that.
void box(eng::Runtime& rt, const Vec3& pos, const Vec3& size) {
  eng::Entity& e = rt.createEntity("block");
  e.transform().setPosition(pos);
  e.addComponent<eng::BoxCollider>().setSize(size);
}

// A 30 x 30 m yard (top at y = 0) with a wall across the middle, open at both ends, and a closed
// pen in the far corner.
void yard(eng::Runtime& rt) {
  box(rt, {0, -0.5f, 0}, {30, 1, 30});
  // Covers x from -8 to 8 and z from -0.5 to 0.5. The yard reaches 15 m each way, which leaves a 7
  // m gap at either end.
  box(rt, {0, 1, 0}, {16, 2, 1});
  const Vec3 pen{10, 1, 10};
  box(rt, pen + Vec3(0, 0, 3.5f), {8, 2, 1});
  box(rt, pen + Vec3(0, 0, -3.5f), {8, 2, 1});
  box(rt, pen + Vec3(3.5f, 0, 0), {1, 2, 8});
  box(rt, pen + Vec3(-3.5f, 0, 0), {1, 2, 8});
}

struct Yard : testing::Test {
  eng::Runtime rt;
  void SetUp() override {
    rt.system<eng::NavSystem>();  // as a scene with agents in it would have
    rt.registerScene("Yard", [](eng::Runtime& r) { yard(r); });
    rt.loadSceneNow("Yard");
  }
  eng::NavSystem& nav() { return rt.system<eng::NavSystem>(); }
  eng::NavAgent& agent(const Vec3& at) {
    eng::Entity& e = rt.createEntity("walker");
    e.transform().setPosition(at);
    return e.addComponent<eng::NavAgent>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(1.f / 60.f);
  }
};

// Distance along the ground (the navmesh surface sits within a cell height of the floor).
float across(const Vec3& a, const Vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// The arrival test the game's walkers use.
bool arrived(const eng::NavAgent& a) {
  // A pending path counts as not arrived, so a goal that was just set is not mistaken for one
  // reached. While a path is held the agent must also have come to rest; without one, the distance
  // alone decides.
  return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance() && (!a.hasPath() || a.velocity() == Vec3(0));
}

}  // namespace

TEST_F(Yard, NavmeshIsBuiltWhenTheSceneIsBuilt) {
  ASSERT_TRUE(nav().built());
  auto p = nav().nearestPoint({3, 1.5f, -5});
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->y, 0.f, 0.25f) << "snapped down to the ground";
  EXPECT_FALSE(nav().nearestPoint({3, 40, -5}));
  const eng::NavPath around = nav().findPath({0, 0, -5}, {0, 0, 5});
  EXPECT_TRUE(around.complete);
  ASSERT_GE(around.corners.size(), 3u) << "bends around the wall's end";
  // Corner 0 is the start, so corner 1 is the first bend; it must lie beyond the wall's end at |x|
  // = 8.
  EXPECT_GT(std::abs(around.corners[1].x), 8.f);
  EXPECT_FALSE(nav().findPath({0, 0, -5}, {10, 0, 10}).complete) << "the pen is closed";
  EXPECT_FALSE(nav().findPath({0, 0, -5}, {0, 1, 0}).complete) << "a point inside the wall is only neared";
  EXPECT_FALSE(nav().findPath({0, 0, -5}, {0, 0, 18}).complete) << "a point off the yard is only neared";
  EXPECT_TRUE(nav().findPath({0, 0, -5}, {0, 1.5f, 5}).complete) << "a marker above the floor it marks";
}

TEST_F(Yard, RebuildOnRequestSeesNewObstacles) {
  eng::NavAgent& a = agent({0, 0, -5});
  frames(1);
  // Spans x from -15 to -8, exactly the gap between the yard's edge and the wall.
  box(rt, {-11.5f, 1, 0}, {7, 2, 1});  // closes the wall's left end
  // Added before the rebuild, so that the build meets a collider standing on the ground at the
  // agent's own place.
  a.entity().addComponent<eng::CapsuleCollider>().setCenter({0, 1, 0});
  ASSERT_TRUE(nav().build());
  // The reach is just 0.15 m, so a hole cut around the agent would make this lookup fail.
  EXPECT_TRUE(nav().nearestPoint(a.transform().position() + Vec3(0, 0.1f, 0), 0.15f))
      << "an agent's own collider leaves no hole in the mesh";
  const eng::NavPath path = nav().findPath({0, 0, -5}, {0, 0, 5});
  ASSERT_TRUE(path.complete);
  EXPECT_GT(path.corners[1].x, 8.f) << "only the right end is open now";
  frames(1);
  EXPECT_TRUE(a.isOnNavMesh()) << "agents carry on over the new mesh";
}

TEST_F(Yard, AgentWalksAroundTheWallAndStaysArrived) {
  eng::NavAgent& a = agent({0, 0, -5});
  frames(1);
  ASSERT_TRUE(a.isOnNavMesh());
  ASSERT_TRUE(a.setDestination({0, 0, 5}));
  EXPECT_TRUE(a.pathPending());
  EXPECT_FALSE(arrived(a));
  bool crossedWall = false;
  int frame = 0;
  for (; frame < 900 && !arrived(a); ++frame) {
    frames(1);
    const Vec3 p = a.transform().position();
    // The bounds are the wall's footprint. Once set, the flag stays set, so a single frame inside
    // is enough to fail the test.
    crossedWall = crossedWall || (std::abs(p.z) < 0.5f && std::abs(p.x) < 8);
  }
  ASSERT_TRUE(arrived(a)) << "remaining " << a.remainingDistance();
  EXPECT_FALSE(crossedWall) << "never walked through the wall";
  // 20 m at 3.5 m/s take about 343 frames, while the straight line through the wall is 10 m and
  // would take half as many.
  EXPECT_GT(frame, 60 * 20 / 3.5f) << "took the long way round (over 20 m)";
  EXPECT_LT(across(a.transform().position(), Vec3(0, 0, 5)), 0.1f);
  EXPECT_NEAR(a.transform().position().y, 0.f, 0.01f) << "stands on the floor, not on the navmesh above it";
  for (int i = 0; i < 120; ++i) {
    // Asking again for a goal already reached must not disturb the arrived state, not even for one
    // frame.
    a.setDestination({0, 0, 5});  // asked again every frame, as walkers do
    frames(1);
    ASSERT_TRUE(arrived(a)) << "frame " << i << " after arrival";
  }
  EXPECT_EQ(a.velocity(), Vec3(0));
  const Vec3 facing = a.transform().forward();
  EXPECT_GT(facing.z, 0.3f) << "turned toward its last motion";
}

TEST_F(Yard, StoppingDistanceAndStandingAtOwnPosition) {
  // At x = -12 the way north runs straight through the left gap, so the stopping distance is
  // tested without any bends.
  eng::NavAgent& a = agent({-12, 0, -10});
  a.setStoppingDistance(3);
  frames(1);
  a.setDestination({-12, 0, 5});
  int frame = 0;
  for (; frame < 900 && !arrived(a); ++frame) frames(1);
  ASSERT_TRUE(arrived(a));
  EXPECT_LE(a.remainingDistance(), 3.f);
  EXPECT_GT(across(a.transform().position(), Vec3(-12, 0, 5)), 1.5f) << "stopped short of the goal";
  frames(60);
  EXPECT_TRUE(arrived(a)) << "and stays arrived";

  eng::NavAgent& b = agent({5, 0, -8});
  frames(1);
  // No frame runs between the request and the check, so arrival has to be known straight away.
  b.setDestination(b.transform().position());
  EXPECT_TRUE(arrived(b)) << "a goal where it stands is reached at once";
}

TEST_F(Yard, UnreachableDestinationLeadsToTheNearestReachablePoint) {
  eng::NavAgent& a = agent({0, 0, 8});
  frames(1);
  // The request is accepted although the pen is closed; the agent then settles for a point it can
  // reach.
  ASSERT_TRUE(a.setDestination({10, 0, 10}));
  for (int i = 0; i < 900 && !arrived(a); ++i) frames(1);
  ASSERT_TRUE(arrived(a));
  const Vec3 p = a.transform().position();
  EXPECT_FALSE(std::abs(p.x - 10) < 3.5f && std::abs(p.z - 10) < 3.5f) << "stayed outside the pen";
  // The pen's outer corners are about 5.7 m from its centre, so 6.5 m allows less than a metre of
  // clearance even there.
  EXPECT_LT(across(p, Vec3(10, 0, 10)), 6.5f) << "beside the pen (it started 10 m away)";
  EXPECT_LT(across(a.destination(), p), 0.3f) << "its destination became the reachable point";
}

TEST_F(Yard, StoppedAgentHoldsAndResumes) {
  eng::NavAgent& a = agent({-12, 0, -10});
  frames(1);
  a.setDestination({-12, 0, 10});
  // One second is too short for the 20 m route, so the agent is stopped while still under way.
  frames(60);
  a.setIsStopped(true);
  frames(60);
  // Sampled a second after the stop, when any braking is over, so the later comparison can be
  // exact.
  const Vec3 held = a.transform().position();
  EXPECT_EQ(a.velocity(), Vec3(0));
  frames(30);
  EXPECT_EQ(a.transform().position(), held);
  a.setIsStopped(false);
  for (int i = 0; i < 900 && !arrived(a); ++i) frames(1);
  EXPECT_LT(across(a.transform().position(), Vec3(-12, 0, 10)), 0.1f);
}

TEST_F(Yard, AgentSwitchedOffAndOnResumesItsPath) {
  for (bool wholeEntity : {false, true}) {
    SCOPED_TRACE(wholeEntity ? "entity deactivated" : "component disabled");
    eng::NavAgent& a = agent({-12, 0, -10});
    frames(1);
    a.setDestination({-12, 0, 10});
    frames(60);
    // One switch for both cases: the whole entity goes off and on, or just the agent component.
    auto setOn = [&](bool on) { wholeEntity ? a.entity().setActive(on) : a.setEnabled(on); };
    setOn(false);
    frames(10);
    setOn(true);
    a.setDestination({-12, 0, 10});  // asked again, as walkers do every frame
    for (int i = 0; i < 900 && !arrived(a); ++i) frames(1);
    EXPECT_LT(across(a.transform().position(), Vec3(-12, 0, 10)), 0.1f);
    // Both passes share one runtime and one starting point, so the first walker has to go before
    // the second is placed.
    a.entity().destroy();
    frames(1);
  }
}
