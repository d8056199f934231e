// The scripted guard on a vehicle day of the shift fixture: it opens the gate and judges each vehicle
// by its cargo through the manager's verdict operations.
#include "checkpoint/auto_guard.h"

#include "shift_fixture.h"

namespace gw::test {
namespace {

// A fixture vehicle that reaches the inspection point the frame it is released; what it shows
// shows once `shown` is set.
class ArrivingVehicle : public FakeVehicle {
 public:
  bool shown = true;
  bool signShown() const override { return shown; }
  void onUpdate() override {
    if (Drive && !arrived_) manager->CanOpenTab = true;
    arrived_ = arrived_ || Drive;
  }

 private:
  bool arrived_ = false;
};

class AutoGuardTest : public ShiftTest {
 protected:
  AutoGuard* guard = nullptr;

  void SetUp() override {
    ShiftTest::SetUp();
    rt.registerTemplate("Car", [](eng::Runtime& r) {
      eng::Entity& e = r.createEntity("Car");
      e.addComponent<ArrivingVehicle>();
      return &e;
    });
  }

  // Day 4: a clean vehicle, then one carrying a scenario's infected cargo.
  void startVehicleDay(AutoGuard::Mode mode) {
    build(4, [](Manager& m) {
      DayListVehicle day;
      day.dayListVehicle.push_back({ManagerVehicleType::Regular});
      SpawnListVehicle infected{ManagerVehicleType::Regular};
      infected.istScenario = true;
      day.dayListVehicle.push_back(infected);
      m.ListVehicle = {vehicleDay(1), vehicleDay(2), day};
    });
    guard = AutoGuard::attach(rt, mode);
    ASSERT_NE(guard, nullptr);
    rt.frame(kFrame);
  }
  FakeVehicle* vehicle(int index) const { return m->VehiclePoolList.at(index)->getComponent<FakeVehicle>(); }
};

TEST_F(AutoGuardTest, ParsesTheCommandLineModes) {
  EXPECT_EQ(AutoGuard::parseMode("right"), AutoGuard::Mode::Right);
  EXPECT_EQ(AutoGuard::parseMode("wrong"), AutoGuard::Mode::Wrong);
  EXPECT_EQ(AutoGuard::parseMode("random"), AutoGuard::Mode::Random);
  EXPECT_EQ(AutoGuard::parseMode("Right"), std::nullopt);
}

TEST_F(AutoGuardTest, RightLetsTheCleanVehicleThroughAndLiquidatesTheInfected) {
  startVehicleDay(AutoGuard::Mode::Right);
  FakeVehicle* infected = vehicle(1);
  // The clean one drives off by itself once let through and reports; then the infected one comes.
  ASSERT_GE(runUntil([&] { return infected->liquidations > 0; }, 40), 0);
  EXPECT_EQ(eng::log().countLine("CORRECT"), 1);
  EXPECT_EQ(infected->liquidations, 1);
  EXPECT_EQ(guard->gatesOpened, 2);
  EXPECT_EQ(guard->verdictsGiven, 2);
}

TEST_F(AutoGuardTest, WrongSendsTheCleanVehicleToTheCraneAndJudgesItOnce) {
  startVehicleDay(AutoGuard::Mode::Wrong);
  FakeVehicle* clean = vehicle(0);
  ASSERT_GE(runUntil([&] { return clean->liquidations > 0; }, 20), 0);
  // With no crane in the fixture the vehicle stays on the hook: the guard does not judge it again.
  run(10);
  EXPECT_EQ(clean->liquidations, 1);
  EXPECT_EQ(guard->verdictsGiven, 1);
  EXPECT_EQ(guard->gatesOpened, 1);
}

TEST_F(AutoGuardTest, PausesBeforeOpeningTheGate) {
  startVehicleDay(AutoGuard::Mode::Right);
  ASSERT_GE(runUntil([&] { return m->CanOpenGate; }, 20), 0);
  run(AutoGuard::kPauseMin * 0.9f);
  EXPECT_EQ(guard->gatesOpened, 0);
  run(AutoGuard::kPauseMax - AutoGuard::kPauseMin * 0.9f + 0.1f);
  EXPECT_EQ(guard->gatesOpened, 1);
}

TEST_F(AutoGuardTest, JudgesOnlyOnceTheVisitorHasShownWhatItShows) {
  startVehicleDay(AutoGuard::Mode::Right);
  auto* first = static_cast<ArrivingVehicle*>(vehicle(0));
  first->shown = false;
  ASSERT_GE(runUntil([&] { return m->CanOpenTab; }, 20), 0);
  run(AutoGuard::kInspectMax + 5);
  EXPECT_EQ(guard->verdictsGiven, 0);
  first->shown = true;
  run(AutoGuard::kInspectMin * 0.9f);
  EXPECT_EQ(guard->verdictsGiven, 0);
  run(AutoGuard::kInspectMax);
  EXPECT_EQ(guard->verdictsGiven, 1);
}

}  // namespace
}  // namespace gw::test
