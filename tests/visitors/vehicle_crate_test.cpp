// Cargo crates smashed by the hammer, and the head crabs that only night vision shows.
#include "engine/physics/rigid_body.h"
#include "tests/visitors/vehicle_fixture.h"
#include "visitors/crash_crate.h"
#include "visitors/vehicle_riders.h"

namespace vehiclestest {
namespace {

using gw::ManagerVehicleType;

// Breaks open the first loaded crate of an arrived truck and inspects what lands in the truck's
// CreatedObjects, then follows a head crab's fade under night vision. The crate helper waits for
// arrival before it applies a test's settings, so they replace whatever loading gave the crate. It
// also sets truck, which released reads, so it has to run first. Explode then spawns the items,
// and released counts those of one name whose parent is the truck.
class Crates : public Lane {
 protected:
  gw::Vehicle* truck = nullptr;

  // The first loaded crate of an arrived truck, set up by set.
  gw::CrashCrate& crate(const std::function<void(gw::CrashCrate&)>& set) {
    truck = &arrivedVehicle(ManagerVehicleType::Truck);
    // Taking the front is valid because a truck loads at least one crate on release.
    auto& c = *truck->Crates_Activated.front()->getComponent<gw::CrashCrate>();
    set(c);
    return c;
  }
  int released(const char* name) const {
    int n = 0;
    // The Ref is tested first because an item may already have been destroyed while its entry
    // stays in the list.
    for (const auto& e : truck->CreatedObjects) n += e && e->name() == name && e->parent() == &truck->entity();
    return n;
  }
};

TEST_F(Crates, InfectedItemsReplaceOrdinaryOnes) {
  gw::CrashCrate& c = crate([](gw::CrashCrate& c) {
    c.StuffNum = 4;
    c.InfectedNum = 3;
  });
  eng::Ref<eng::Entity> box = &c.entity();
  c.Explode();
  EXPECT_FALSE(c.wholeCrate->enabled());
  EXPECT_FALSE(c.boxCollider->enabled());
  EXPECT_TRUE(c.fracturedCrate->activeSelf());
  // Infected items count toward StuffNum: 3 infected and 1 ordinary make 4, not 7.
  EXPECT_EQ(truck->CreatedObjects.size(), 4u);
  EXPECT_EQ(released("InfectedFruit"), 3);
  run(0.3f);
  bool pushed = false;
  // One moving part is enough, so the results are combined with or.
  for (const auto& part : c.Parts) pushed |= glm::length(part->getComponent<eng::RigidBody>()->velocity()) > 0.5f;
  EXPECT_TRUE(pushed);
  run(1.9f);
  EXPECT_FALSE(box);  // the broken crate is gone 2 s after the hit
}

TEST_F(Crates, FrogsComeOutOfAFrogCrate) {
  gw::CrashCrate& c = crate([](gw::CrashCrate& c) { c.Froged(); });
  c.Explode();
  EXPECT_EQ(released("Frog"), 6);
  // Frogs come on top of the ordinary items, unlike infected ones, which take their place.
  EXPECT_EQ(truck->CreatedObjects.size(), static_cast<size_t>(6 + c.StuffNum));
}

TEST_F(Crates, ASpecialCrateEmptiesAtTheBottomUninfected) {
  const eng::Quat turned = eng::eulerToQuat({0, 45, 0});
  gw::CrashCrate& c = crate([&](gw::CrashCrate& c) {
    c.SpecialCrate = true;
    c.specialrotation = true;
    c.SpecialRotation = turned;
    c.StuffNum = 2;
    // Set on purpose to show that a special crate ignores it.
    c.InfectedNum = 2;
  });
  c.Explode();
  ASSERT_EQ(truck->CreatedObjects.size(), 2u);
  EXPECT_EQ(released("InfectedFruit"), 0);
  for (const auto& e : truck->CreatedObjects) {
    EXPECT_LT(glm::distance(e->transform().position(), c.BottomPoint->transform().position()), 1e-3f);
    EXPECT_LT(eng::angleBetween(e->transform().rotation(), turned), 0.5f);
  }
}

TEST_F(Crates, ReleasedItemsVanishWithTheVerdict) {
  gw::CrashCrate& c = crate([](gw::CrashCrate& c) { c.InfectedCrate(); });
  EXPECT_GE(c.InfectedNum, 1);
  EXPECT_LE(c.InfectedNum, 3);
  c.Explode();
  // A copy, so the items can still be checked if the verdict changes the truck's own list.
  std::vector<eng::Ref<eng::Entity>> items = truck->CreatedObjects;
  ASSERT_FALSE(items.empty());
  manager->Skip();
  rt.frame(kFrame);
  for (const auto& e : items) EXPECT_FALSE(e);
}

TEST_F(Lane, AHeadCrabFadesInOnlyUnderNightVision) {
  gw::Vehicle& v = arrivedVehicle(ManagerVehicleType::Moto,
                                  [](gw::Vehicle& car) { car.infected_type = gw::VehicleInfected::HeadCrab; });
  auto* crab = v.HeadCrabs.front()->getComponent<gw::HeadCrab>();
  ASSERT_TRUE(crab->effect);
  EXPECT_FALSE(crab->effect->outline);
  EXPECT_EQ(crab->effect->seeThrough(), 0);
  crab->EnableVisible();
  // Half of a fade that lasts about one second, hence the wide band around 0.5.
  run(0.5f);
  EXPECT_GT(crab->effect->seeThrough(), 0.3f);
  EXPECT_LT(crab->effect->seeThrough(), 0.7f);
  crab->DisableVisible();  // night vision off half way: hidden at once, and it stays hidden
  EXPECT_EQ(crab->effect->seeThrough(), 0);
  // Long enough for a fade still running after DisableVisible to show itself.
  run(1);
  EXPECT_EQ(crab->effect->seeThrough(), 0);
  crab->EnableVisible();
  run(1.1f);
  EXPECT_EQ(crab->effect->seeThrough(), 1);
}

}  // namespace
}  // namespace vehiclestest
