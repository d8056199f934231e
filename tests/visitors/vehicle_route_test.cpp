// A vehicle's way through the checkpoint: the drive to the inspection point, let through to the
// clear point, or lifted by the crane and blown up.
#include <cmath>

#include "checkpoint/crane_model.h"
#include "engine/anim/ik.h"
#include "tests/visitors/vehicle_fixture.h"
#include "visitors/vehicle_riders.h"

namespace vehiclestest {
namespace {

using gw::ManagerVehicleType;
using gw::VehicleInfected;

// Drives a released vehicle along -x to the inspection point and then through either verdict.
// CanOpenTab turning true marks the arrival, and a verdict may only follow it. Skip sends the
// vehicle on to the clear point, while Lickiv hands it to the crane, which lifts it and blows it
// up. Both ways end with the vehicle destroyed and one line logged, so the tests watch it through
// a Ref.
TEST_F(Lane, DrivesToTheInspectionPointAndStopsThere) {
  gw::Vehicle& v = released(pooled(ManagerVehicleType::Regular));
  rt.frame(kFrame);
  ASSERT_TRUE(v.DriveCollider);
  EXPECT_TRUE(v.DriveCollider->enabled());
  const eng::Vec3 start = v.transform().position();
  const float wheelBefore = v.Wheels[0]->transform().localEulerAngles().x;
  run(0.5f);
  EXPECT_LT(v.transform().position().x, start.x);
  // The vehicle drives toward -x, so its velocity is negative and the limit applies to its
  // magnitude.
  EXPECT_LE(std::abs(v.velocity.x), v.maxSpeed + 1e-3f);
  EXPECT_NE(v.Wheels[0]->transform().localEulerAngles().x, wheelBefore);
  EXPECT_FALSE(manager->CanOpenTab);
  ASSERT_TRUE(runUntil([&] { return manager->CanOpenTab; }, 20));
  EXPECT_TRUE(v.arrived);
  EXPECT_LT(std::abs(v.transform().position().x - kCheckX), gw::Vehicle::kArriveDistance);
  EXPECT_FLOAT_EQ(v.transform().position().z, start.z);  // the lane keeps its own depth and height
  EXPECT_FLOAT_EQ(v.transform().position().y, start.y);
  EXPECT_FALSE(v.entity().getComponent<eng::BoxCollider>()->enabled());
  // Two more seconds would reveal a vehicle that reports its arrival but keeps rolling.
  run(2);
  EXPECT_LT(std::abs(v.transform().position().x - kCheckX), gw::Vehicle::kArriveDistance);
}

TEST_F(Lane, LetThroughDrivesToTheClearPointAndReports) {
  struct Case {
    VehicleInfected infection;
    const char* logged;
  };
  for (const Case c : {Case{VehicleInfected::None, "CORRECT"}, Case{VehicleInfected::Green, "WRONG"}}) {
    eng::log().startCapture();
    gw::Vehicle& v =
        arrivedVehicle(ManagerVehicleType::Regular, [&](gw::Vehicle& car) { car.infected_type = c.infection; });
    eng::Entity& zone = rt.createEntity("GateZone");
    // Marked as triggered by hand, so that the last check can prove the departing vehicle clears
    // it.
    zone.addComponent<gw::GateZoneLink>().triggered = true;
    v.lasttrigger = &zone;
    eng::Ref<eng::Entity> car = &v.entity();
    manager->Skip();
    // Gate, tab and scene flags change with the verdict itself, before the vehicle has moved on.
    EXPECT_TRUE(manager->CanOpenGate);
    EXPECT_FALSE(manager->CanOpenTab);
    EXPECT_FALSE(manager->VehicleOnScene);
    EXPECT_EQ(v.entity().layer(), 13);
    ASSERT_TRUE(runUntil([&] { return !car; }, 30)) << "never reached the clear point";
    EXPECT_EQ(eng::log().countLine(c.logged), 1);
    EXPECT_FALSE(zone.getComponent<gw::GateZoneLink>()->triggered);
  }
}

TEST_F(Lane, WithoutAGateZoneTheVehicleStillReports) {
  gw::Vehicle& v = arrivedVehicle(ManagerVehicleType::Moto);
  eng::Ref<eng::Entity> car = &v.entity();
  // Calls the vehicle directly and leaves lasttrigger unset, so neither the drive nor the report
  // may depend on a zone.
  v.CarNOTInfected();
  ASSERT_TRUE(runUntil([&] { return !car; }, 30));
  EXPECT_EQ(eng::log().countLine("CORRECT"), 1);
}

TEST_F(Lane, CondemnedVehicleIsLiftedAndBlownUpAboutFourAndAHalfSecondsLater) {
  gw::Vehicle& v = arrivedVehicle(ManagerVehicleType::Regular,
                                  [](gw::Vehicle& car) { car.infected_type = VehicleInfected::Zombie; });
  eng::Ref<eng::Entity> car = &v.entity();
  auto* driver = v.DriverObj->getComponent<gw::Driver>();
  // Cleared first, so that a true value later can only come from the end of the liquidation.
  manager->CanOpenGate = false;
  manager->Lickiv();
  EXPECT_FALSE(manager->CanOpenTab);
  EXPECT_TRUE(crane->Vehicle == &v.entity());
  // The animator may already have consumed the trigger, so being in the resulting state counts as
  // well.
  EXPECT_TRUE(driver->anim->isTriggerSet("Destroy") || driver->anim->isInState("HandsUp"));
  // At weight 0 the constraint no longer pulls the hand to its target, which leaves the arms to
  // the animation.
  for (const auto& hand : {driver->Hand1, driver->Hand2})
    EXPECT_EQ(hand->getComponent<eng::TwoBoneIKConstraint>()->weight, 0);
  run(1.1f);
  EXPECT_FALSE(v.Drive);
  // From here the vehicle hangs under the crane's root and rises with it.
  EXPECT_TRUE(v.entity().parent() == crane->CraneRoot.get());
  const float hung = v.transform().position().y;
  run(3.1f);  // 4.2 s after the verdict: still hanging, higher up, the gate still closed
  ASSERT_TRUE(car);
  EXPECT_GT(v.transform().position().y, hung);
  EXPECT_FALSE(manager->CanOpenGate);
  EXPECT_TRUE(manager->VehicleOnScene);
  EXPECT_EQ(eng::log().countLine("CORRECT"), 0);
  // Now 1.1 + 3.1 + 0.5 = 4.7 s after the verdict, so the explosion has to fall between 4.2 and
  // 4.7 s.
  run(0.5f);
  EXPECT_FALSE(car);
  EXPECT_TRUE(manager->CanOpenGate);
  EXPECT_FALSE(manager->VehicleOnScene);
  EXPECT_EQ(eng::log().countLine("CORRECT"), 1);
  EXPECT_NE(rt.find(gw::kCraneExplosion), nullptr);
}

}  // namespace
}  // namespace vehiclestest
