// The liquidation crane's work: the cry, the motor, the explosion 4.5 s on, the report and the gate.
#include "checkpoint/crane.h"

#include <gtest/gtest.h>

#include "checkpoint/crane_model.h"
#include "checkpoint/manager.h"
#include "engine/core/core.h"

namespace gw {
namespace {

constexpr float kFrame = 1.f / 60.f;

class Condemned : public VehicleVisitor {
 public:
  // The counter lives in the test body because the car and this component are gone when the
  // reports are checked. It has to be set before FinDestroy runs, which dereferences it unchecked.
  int* reports = nullptr;
  void Scenario(int) override {}
  void ArmorEnable(bool) override {}
  void CarInfected() override {}
  void CarNOTInfected() override {}
  void FinDestroy() override { ++*reports; }
};

TEST(Crane, BlowsTheVehicleUpFourAndAHalfSecondsIntoItsWork) {
  eng::Runtime rt;
  rt.setContentDir(GW_CONTENT_DIR);
  eng::Entity& me = rt.createEntity("Manager");
  me.setActive(false);  // its shift never starts
  auto& manager = me.addComponent<Manager>();
  manager.VehicleOnScene = true;
  eng::Entity& site = rt.createEntity("Site");
  Crane& crane = buildCrane(rt, site);
  crane.manager = &manager;
  eng::Entity& car = rt.createEntity("Car");
  int reports = 0;
  car.addComponent<Condemned>().reports = &reports;
  // The Ref turns false once the car is destroyed, which is what ends the loop below; the plain
  // reference `car` cannot tell.
  eng::Ref<eng::Entity> alive = &car;
  crane.Vehicle = &car;
  EXPECT_FALSE(crane.Nooo->clip) << "the build asks for the cry ahead and does not wait for it";
  ASSERT_TRUE(crane.call("StartWork"));
  EXPECT_TRUE(crane.Nooo->isPlaying());
  ASSERT_TRUE(crane.Nooo->clip);
  EXPECT_GT(crane.Nooo->clip->frames(), 0u) << "the cry is the line spoken";
  float t = 0;
  while (alive && t < 10) {
    // Checked ahead of every frame, so the gate has to stay shut right up to the frame that
    // destroys the car.
    EXPECT_FALSE(manager.CanOpenGate);
    rt.frame(kFrame);
    t += kFrame;
  }
  // If the car never blows up, the loop stops at its 10 s cap and this fails instead of the test
  // hanging.
  EXPECT_NEAR(t, Crane::kWorkTime, 0.1f);
  EXPECT_TRUE(manager.CanOpenGate);
  EXPECT_FALSE(manager.VehicleOnScene);
  EXPECT_NE(rt.find(kCraneExplosion), nullptr);
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace gw
