// The doors' speed curve, the hinged door's shorter turn and reversal, the sliding door's axes and
// distances, the sliding door's blocker, and the liquidation door's sign.
#include "world/doors.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "tests/visitors/runtime_fixture.h"

namespace doors_test {

using visitorstest::kFrame;

// Tests hinged and sliding doors from the bare arithmetic up to a door a player walks through. The
// first tests call the speed curve, the progress step and the turn helper without a runtime. The
// fixture tests then open and close door components, run frames and sample yaw or local position
// on the way and at the end. The last group sets a sliding door in a fence and checks it against a
// character controller and the navigation mesh. Doors take about two seconds to settle, so the
// tests wait that long before they read an end position.
class Doors : public visitorstest::RuntimeFixture {
 protected:
  // The yaw is set before the component is added, so the door finds it as its closed angle.
  gw::SC_DoorScript& hinged(float yaw) {
    eng::Entity& e = rt.createEntity("Door");
    e.transform().setLocalEulerAngles({0, yaw, 0});
    return e.addComponent<gw::SC_DoorScript>();
  }
  float yawOf(const gw::SC_DoorScript& d) { return d.transform().localEulerAngles().y; }
};

TEST(DoorCurve, RunsAtFullSpeedThenSettlesWithoutPassingTheEnd) {
  const eng::Curve c = gw::doorSpeedCurve();
  EXPECT_FLOAT_EQ(c.evaluate(0), 1);
  EXPECT_FLOAT_EQ(c.evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(c.evaluate(0.8f), 1);
  EXPECT_FLOAT_EQ(c.evaluate(1), 0);
  EXPECT_GT(c.evaluate(0.85f), c.evaluate(0.95f));
  // At multiplier 2 the first 0.8 takes 0.4 s; after that the door creeps toward 1 and never passes it.
  float t = 0;
  // At 60 frames a second and multiplier 2 each frame adds 2/60, about 0.033, so 0.8 takes 24
  // frames. The tolerance of one allows for rounding in the sum.
  int frames = 0;
  while (t < 0.8f) t = gw::advanceDoorProgress(t, kFrame, 2, c), ++frames;
  EXPECT_NEAR(frames, 24, 1);
  // Ten more seconds. The speed falls to zero together with the remaining distance, so progress
  // closes in on 1 without reaching it.
  for (int i = 0; i < 600; ++i) t = gw::advanceDoorProgress(t, kFrame, 2, c);
  EXPECT_LT(t, 1);
  EXPECT_GT(t, 0.99f);
}

TEST(DoorCurve, ShorterTurnTakesTheNearWay) {
  // 440 is 80 degrees plus a full turn, and the plain difference of 90 is already the short way.
  EXPECT_FLOAT_EQ(gw::shorterTurn(350, 440), 90);
  // The plain difference is 270, more than half a turn, so a full turn comes off and leaves -90.
  EXPECT_FLOAT_EQ(gw::shorterTurn(80, 350), -90);
  // 200 - 10 = 190 is only just past half a turn, and it still flips to -170.
  EXPECT_FLOAT_EQ(gw::shorterTurn(10, 200), -170);
  EXPECT_FLOAT_EQ(gw::shorterTurn(0, 0), 0);
}

TEST_F(Doors, HingedDoorAt350OpensForwardThroughZeroTo80) {
  // Opening adds 90 degrees, so the target is 440, which reads back as 80.
  auto& door = hinged(350);
  run(0.1f);
  door.OpenGate();
  for (int i = 0; i < 120; ++i) {
    rt.frame(kFrame);
    const float y = yawOf(door);
    // Always on the short arc 350..360..80, never back through 270.
    EXPECT_TRUE(y >= 349.9f || y <= 80.1f) << "frame " << i << " yaw " << y;
  }
  EXPECT_NEAR(yawOf(door), 80, 0.5f);
  EXPECT_TRUE(door.isOpen());
  // OpenGate is a toggle: called on an open door, it closes it.
  door.OpenGate();
  run(2);
  EXPECT_NEAR(yawOf(door), 350, 0.5f);
}

TEST_F(Doors, ToggleHalfwayReversesSmoothlyFromWhereTheDoorIs) {
  auto& door = hinged(0);
  run(0.1f);
  door.OpenGate();
  run(0.25f);  // progress 0.5 at full speed
  const float halfway = yawOf(door);
  // Half of the 90 degree swing. A frame at full speed turns the door 3 degrees, so the tolerance
  // is half a frame.
  EXPECT_NEAR(halfway, 45, 1.5f);
  door.OpenGate();
  float last = halfway;
  rt.frame(kFrame);
  // One frame's step at full speed is the most the yaw may change here.
  EXPECT_NEAR(yawOf(door), halfway, 3) << "no jump at the reversal";
  for (int i = 0; i < 120; ++i) {
    // While closing, the yaw may only fall. A swing past 0 would read as nearly 360 and fail here
    // too.
    EXPECT_LE(yawOf(door), last + 1e-3f);
    last = yawOf(door);
    rt.frame(kFrame);
  }
  EXPECT_NEAR(yawOf(door), 0, 0.5f);
  EXPECT_FALSE(door.isOpen());
}

TEST_F(Doors, HingedDoorStopsBlocking) {
  eng::Entity& e = rt.createEntity("Door");
  // The collider comes first because the script switches it to a trigger as it is added; no frame
  // runs before the check.
  auto& box = e.addComponent<eng::BoxCollider>();
  e.addComponent<gw::SC_DoorScript>();
  EXPECT_TRUE(box.isTrigger());
}

// One sliding door setup. The distance is signed, and openOffset is the full displacement expected
// from the closed position.
struct SlideCase {
  const char* name;
  gw::SC_SlidingDoor::OpenDirection direction;
  float distance;
  eng::Vec3 openOffset;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }

class SlidingDoors : public Doors, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlidingDoors, SlidesTheDistanceAlongItsAxisAndBack) {
  const SlideCase& c = GetParam();
  eng::Entity& frame = rt.createEntity("Frame");
  eng::Entity& body = rt.createEntity("Body", &frame);
  // Away from the origin on all three axes, so a door that moved to the offset instead of by it
  // would fail.
  const eng::Vec3 closed{1, 2, 3};
  body.transform().setLocalPosition(closed);
  auto& door = frame.addComponent<gw::SC_SlidingDoor>();
  door.direction = c.direction;
  door.openDistance = c.distance;
  door.doorBody = &body;
  run(0.1f);
  EXPECT_EQ(body.transform().localPosition(), closed);
  door.Open();
  run(0.25f);
  const eng::Vec3 mid = body.transform().localPosition();
  // A quarter second at multiplier 2 is progress 0.5, so the body is half way: 1.5 m for the 3 m
  // door, and 1 m for the one at -2.
  EXPECT_NEAR(glm::length(mid - closed), std::abs(c.distance) * 0.5f, 0.1f);
  run(2);
  const eng::Vec3 open = body.transform().localPosition();
  // All three axes are compared, so drift off the sliding axis is caught as well.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(open[i], closed[i] + c.openOffset[i], 0.02f) << "axis " << i;
  door.Close();
  run(2);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(body.transform().localPosition()[i], closed[i], 0.02f) << "axis " << i;
}

// The lambda turns the case's name into the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Axes, SlidingDoors,
    ::testing::Values(SlideCase{"UpByDefault", gw::SC_SlidingDoor::OpenDirection::y, 3, {0, 3, 0}},
                      SlideCase{"SidewaysX", gw::SC_SlidingDoor::OpenDirection::x, 3.2f, {3.2f, 0, 0}},
                      SlideCase{"BackwardZ", gw::SC_SlidingDoor::OpenDirection::z, -2, {0, 0, -2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Doors, SlidingDoorOpenedBeforeItsFirstFrameStillKnowsItsClosedPlace) {
  eng::Entity& body = rt.createEntity("Body");
  body.transform().setLocalPosition({5, 0, 0});
  auto& door = body.addComponent<gw::SC_SlidingDoor>();
  door.doorBody = &body;
  // Called before any frame has run, so the closed place has to be known by now or Close would
  // have nothing to return to.
  door.Open();
  run(2);
  // Direction and distance are left alone here, so this also pins the defaults: 3 m up.
  EXPECT_NEAR(body.transform().localPosition().y, 3, 0.02f);
  door.Close();
  run(2);
  EXPECT_NEAR(body.transform().localPosition().y, 0, 0.02f);
}

TEST_F(Doors, SlidingDoorWithoutABodyDoesNothing) {
  eng::Entity& e = rt.createEntity("Door");
  auto& door = e.addComponent<gw::SC_SlidingDoor>();
  door.Open();
  run(1);
  // Without doorBody the door must not fall back to moving its own entity.
  EXPECT_EQ(e.transform().localPosition(), eng::Vec3(0));
}

TEST_F(Doors, LiquidationDoorShowsItsSignWhileOpen) {
  eng::Entity& e = rt.createEntity("LiquidationDoor");
  e.transform().setLocalPosition({0, 0, 0});
  eng::Entity& sign = rt.createEntity("Sign");
  sign.setActive(false);
  auto& door = e.addComponent<gw::SC_SlidingDoor>();
  door.doorBody = &e;
  door.direction = gw::SC_SlidingDoor::OpenDirection::x;
  door.openDistance = -3;
  door.LickvEnabler = true;
  // Half way along the slide: the open door at x = -3 lies below it and the closed one at 0 above,
  // which decides whether the sign shows.
  door.LickvOpenBelowX = -1.5f;
  door.LickvObj = &sign;
  run(0.2f);
  EXPECT_FALSE(sign.activeSelf());
  door.Open();
  run(2);
  EXPECT_TRUE(door.DoorIsOpen);
  EXPECT_TRUE(sign.activeSelf());
  door.Close();
  run(2);
  EXPECT_FALSE(door.DoorIsOpen);
  EXPECT_FALSE(sign.activeSelf());
}

// A fence across a 10 x 16 m floor at z = 3 with a sliding door in its 3.4-m gap.
class DoorInFence : public Doors {
 protected:
  void SetUp() override {
    rt.system<eng::NavSystem>();
    // The box is 1 m thick and centred at -0.5, which puts the walking surface at y = 0.
    solid({0, -0.5f, 3}, {10, 1, 16});
    // Spans x from -5 to -1.7. With its mirror image on the other side this leaves the gap from
    // -1.7 to 1.7 that the blocker fills.
    solid({-3.35f, 1.1f, 3}, {3.3f, 2.2f, 0.1f});
    solid({3.35f, 1.1f, 3}, {3.3f, 2.2f, 0.1f});
    eng::Entity& body = rt.createEntity("Door");
    body.transform().setPosition({0, 1.1f, 3});
    gw::addSlidingDoorBlocker(body, {3.4f, 2.2f, 0.1f});
    door = &body.addComponent<gw::SC_SlidingDoor>();
    door->doorBody = &body;
    door->direction = gw::SC_SlidingDoor::OpenDirection::x;
    // As long as the gap is wide, so the open door clears the doorway completely.
    door->openDistance = 3.4f;
    eng::Entity& p = rt.createEntity("Player");
    p.transform().setPosition({0, 1.02f, 0});
    player = &p.addComponent<eng::CharacterController>();
    run(0.1f);
  }
  void solid(eng::Vec3 at, eng::Vec3 size) {
    eng::Entity& e = rt.createEntity("Solid");
    e.transform().setPosition(at);
    e.addComponent<eng::BoxCollider>().setSize(size);
  }
  // Walks the player toward +z at 3 m/s for the given seconds.
  float walk(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      // The downward part keeps the player pressed to the floor while it walks.
      player->move({0, -5 * kFrame, 3 * kFrame});
      rt.frame(kFrame);
    }
    return player->transform().position().z;
  }
  gw::SC_SlidingDoor* door = nullptr;
  eng::CharacterController* player = nullptr;
};

TEST_F(DoorInFence, ShutDoorStopsThePlayerAndTheOpenOneLetsItThrough) {
  // Without the door, 2 s at 3 m/s would end at z = 6. The door's near face is at 2.95, and the
  // radius of 0.5 holds the player's centre at 2.45.
  EXPECT_NEAR(walk(2), 3 - 0.05f - 0.5f, 0.05f) << "held at the door by the capsule's radius";
  door->Open();
  run(2);
  EXPECT_GT(walk(1.5f), 4.5f);
  door->Close();
  run(2);
  EXPECT_GT(walk(0.5f), 5.5f) << "the door shuts behind the player";
  eng::Entity& back = player->entity();
  // Back at the starting place, so the second approach is the same as the first.
  back.transform().setPosition({0, 1.02f, 0});
  EXPECT_NEAR(walk(2), 2.45f, 0.05f) << "and blocks again once shut";
}

TEST_F(DoorInFence, SurvivorsRouteStillRunsThroughTheShutDoor) {
  eng::NavSystem& nav = rt.system<eng::NavSystem>();
  // Built once the floor, fence and door are all in place, since the path is searched on that
  // result.
  ASSERT_TRUE(nav.build());
  const eng::NavPath path = nav.findPath({0, 0, 0}, {0, 0, 6});
  EXPECT_TRUE(path.complete);
  // Two corners are just the start and the end. The fence spans the whole floor, so a complete
  // path can only lead through the doorway.
  ASSERT_EQ(path.corners.size(), 2u) << "straight through the doorway";
  EXPECT_NEAR(path.corners.back().z, 6, 0.1f);
}

}  // namespace doors_test
