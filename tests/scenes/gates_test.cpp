// The checkpoint's gates in the real "Game" scene: each one swings open for the visitor walking or
// driving up and shuts behind it, and the second day opens the vehicle lane's sliding doors.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "world/doors.h"
#include "world/trigger_zone.h"

namespace gates_test {

using scenetest::kFrame;

class Gates : public scenetest::GameSceneTest, public ::testing::WithParamInterface<int> {
 protected:
  Gates() : GameSceneTest(GetParam(), 7) {}
  gw::SC_DoorScript* leaf(const char* name) {
    eng::Entity* e = rt.find(std::string("World/") + name);
    return e ? e->getComponent<gw::SC_DoorScript>() : nullptr;
  }
};

TEST_P(Gates, OpenForTheFirstVisitorAndShutBehindIt) {
  start(gw::AutoGuard::Mode::Right);
  const bool vehicles = GetParam() % 2 == 0;
  gw::SC_DoorScript* gate = leaf(vehicles ? "VehicleEntryGate Leaf A" : "SurvivorGate Leaf A");
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(gate->isOpen());
  bool opened = false, shutAgain = false;
  for (float t = 0; t < 120 && !shutAgain; t += kFrame) {
    rt.frame(kFrame);
    opened = opened || gate->isOpen();
    shutAgain = opened && !gate->isOpen();
  }
  EXPECT_TRUE(opened) << "the first visitor opens the gate";
  EXPECT_TRUE(shutAgain) << "and it shuts behind it";
}

INSTANTIATE_TEST_SUITE_P(Days, Gates, ::testing::Values(3, 4),
                         [](const auto& info) { return info.param == 3 ? "Survivors" : "Vehicles"; });

class SecondDay : public scenetest::GameSceneTest {
 protected:
  SecondDay() : GameSceneTest(2, 7) {}
};

TEST_F(SecondDay, OpensTheVehicleLaneDoors) {
  gw::Manager& m = start(gw::AutoGuard::Mode::Right);
  ASSERT_TRUE(m.Door1);
  ASSERT_TRUE(m.Door2);
  for (int i = 0; i < 180; ++i) rt.frame(kFrame);
  EXPECT_TRUE(m.Door1->getComponent<gw::SC_SlidingDoor>()->isOpen());
  EXPECT_TRUE(m.Door2->getComponent<gw::SC_SlidingDoor>()->isOpen());
  // The two halves part: 1.7 m each way from 839.0 and 840.6 (content/layout/world.json).
  EXPECT_NEAR(m.Door1->transform().position().x, 837.3f, 0.03f);
  EXPECT_NEAR(m.Door2->transform().position().x, 842.3f, 0.03f);
}

}  // namespace gates_test
