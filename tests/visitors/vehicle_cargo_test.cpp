// What a vehicle carries: the templates against the model table, crates loaded on release, the
// cargo infection, prepared scenarios, armour plates and the weighted pick.
#include <algorithm>

#include "checkpoint/schedule_loader.h"
#include "engine/physics/rigid_body.h"
#include "tests/visitors/vehicle_fixture.h"
#include "visitors/armor.h"
#include "visitors/crash_crate.h"
#include "visitors/vehicle_riders.h"

namespace vehiclestest {
namespace {

using gw::ManagerVehicleType;
using gw::VehicleInfected;

// Checks what a vehicle holds at three stages: hidden as the pool leaves it, one frame after
// release, and after arrival at the inspection point. Infection, scenario and armour are set in
// the callback that pooled runs before it hides the vehicle, because the cargo is filled in the
// first frame after release. That frame moves crates from Crates to Crates_Activated and shows the
// riders of the chosen kind. The tests read the result as counts, through shown for active
// entities and infectedCrates for loaded crates holding infected items or frogs.
int infectedCrates(const gw::Vehicle& v) {
  int n = 0;
  for (const auto& c : v.Crates_Activated) {
    auto* crate = c->getComponent<gw::CrashCrate>();
    // The condition adds 0 or 1, so a crate with both infected items and frogs still counts once.
    n += crate->InfectedNum > 0 || crate->frog;
  }
  return n;
}

// Every row of the model table has a template that offers what the row promises.
TEST_F(Lane, EveryModelOfTheTableHasItsTemplate) {
  const gw::ScheduleLoad load = gw::loadSchedule(GW_CONTENT_DIR);
  ASSERT_TRUE(load.ok()) << load.error;
  ASSERT_EQ(load.schedule.Vehicle_Type.size(), 15u);
  for (const gw::VehicleList& row : load.schedule.Vehicle_Type) {
    SCOPED_TRACE(row.Prefab);
    EXPECT_EQ(gw::vehicleTemplateName(row.VehicleType), row.Prefab);
    // The vehicle is never released in this test, so all the checks below describe the template
    // before any cargo is loaded.
    gw::Vehicle& v = pooled(row.VehicleType);
    EXPECT_TRUE(v.entity().compareTag("Vehicle"));
    // Something has to carry the vehicle: wheels, fans or an animal. An animal is also the one
    // case without an engine sound.
    EXPECT_FALSE(v.Wheels.empty() && v.Fans.empty() && !v.Animal);
    EXPECT_TRUE(v.DriverObj);
    EXPECT_EQ(v.Animal, !v.engineSound);
    // Infected fruit and frogs both travel in crates, so both kinds point at the same list.
    const std::pair<VehicleInfected, const std::vector<eng::Ref<eng::Entity>>*> places[] = {
        {VehicleInfected::Green, &v.Greens},
        {VehicleInfected::Zombie, &v.Zombies},
        {VehicleInfected::HeadCrab, &v.HeadCrabs},
        {VehicleInfected::InfectedFruit, &v.Crates},
        {VehicleInfected::Frogs, &v.Crates}};
    // The check runs one way only: a kind the row offers needs a hiding place, but a template may
    // have places its row does not use.
    for (const auto& [kind, list] : places)
      if (row.canHide(kind)) {
        EXPECT_FALSE(list->empty()) << static_cast<int>(kind);
      }
    for (const auto* list : {&v.Greens, &v.Zombies, &v.HeadCrabs, &v.Crates, &v.Armored}) EXPECT_EQ(shown(*list), 0);
    EXPECT_EQ(row.armor, !v.Armored.empty());
    // Has to stop the test on a mismatch, since the loop below indexes scenariouslist by the row's
    // count. Order matters too, because entries are compared by position.
    ASSERT_EQ(v.scenariouslist.size(), row.scenarios.size());
    for (size_t i = 0; i < row.scenarios.size(); ++i) {
      EXPECT_EQ(v.scenariouslist[i].name, row.scenarios[i].name);
      EXPECT_EQ(v.scenariouslist[i].inf_type, row.scenarios[i].inf_type);
      for (const auto& e : v.scenariouslist[i].object_to_enable) EXPECT_FALSE(e->activeSelf());
    }
  }
}

TEST_F(Lane, CratesAreLoadedOnRelease) {
  struct Case {
    ManagerVehicleType type;
    int slots;
  };
  // The slot counts cover no cargo, a single slot that must be filled, and three slots where the
  // number loaded can vary.
  for (const Case c : {Case{ManagerVehicleType::Muscle, 0}, Case{ManagerVehicleType::MotoIntro, 1},
                       Case{ManagerVehicleType::Truck, 3}}) {
    // Repeats because the number of loaded crates may differ from one vehicle to the next.
    for (int round = 0; round < 4; ++round) {
      gw::Vehicle& v = released(pooled(c.type));
      ASSERT_EQ(static_cast<int>(v.Crates.size()), c.slots);
      rt.frame(kFrame);
      if (c.slots == 0) {
        EXPECT_EQ(v.CratesNum, 0);
      } else {
        EXPECT_GE(v.CratesNum, 1);
        EXPECT_LE(v.CratesNum, c.slots);
      }
      EXPECT_EQ(static_cast<int>(v.Crates_Activated.size()), v.CratesNum);
      EXPECT_EQ(shown(v.Crates_Activated), v.CratesNum);
      // Loading moves a crate from one list to the other: a truck that loads 2 of its 3 crates
      // keeps 1 in Crates and has 2 in Crates_Activated.
      EXPECT_EQ(static_cast<int>(v.Crates.size()), c.slots - v.CratesNum);
      v.entity().destroy();
    }
  }
}

TEST_F(Lane, TheInfectionIsHiddenInTheCargoByKind) {
  // Walks the enum by value, so it relies on the kinds being contiguous from 0 with HeadCrab the
  // highest. A kind added after HeadCrab needs a new upper bound here.
  for (int k = 0; k <= static_cast<int>(VehicleInfected::HeadCrab); ++k) {
    const auto kind = static_cast<VehicleInfected>(k);
    SCOPED_TRACE(k);
    gw::Vehicle& v = released(pooled(ManagerVehicleType::Regular, [&](gw::Vehicle& car) { car.infected_type = kind; }));
    rt.frame(kFrame);
    // The comparison yields 0 or 1, so exactly one rider shows for its own kind and none for
    // another. With Green, Greens must show 1 while Zombies and HeadCrabs show 0.
    EXPECT_EQ(shown(v.Greens), kind == VehicleInfected::Green);
    EXPECT_EQ(shown(v.Zombies), kind == VehicleInfected::Zombie);
    EXPECT_EQ(shown(v.HeadCrabs), kind == VehicleInfected::HeadCrab);
    EXPECT_EQ(infectedCrates(v), kind == VehicleInfected::InfectedFruit || kind == VehicleInfected::Frogs);
    for (const auto& c : v.Crates_Activated) {
      const int n = c->getComponent<gw::CrashCrate>()->InfectedNum;
      // A frog crate is marked by its flag, so 0 is valid here even when the vehicle is infected.
      EXPECT_TRUE(n == 0 || (n >= 1 && n <= 3));
    }
    v.entity().destroy();
  }
}

TEST_F(Lane, AScenarioSetsTheInfectionAndSkipsTheCargoInfection) {
  gw::Vehicle& child = released(pooled(ManagerVehicleType::Regular, [](gw::Vehicle& car) { car.Scenario(1); }));
  rt.frame(kFrame);
  EXPECT_EQ(child.infected_type, VehicleInfected::Zombie);
  EXPECT_TRUE(child.itsscenario);
  EXPECT_TRUE(child.scenariouslist[1].object_to_enable[0]->activeSelf());
  // The infection sits in the scenario's own object, so no cargo zombie may appear although
  // infected_type says Zombie.
  EXPECT_EQ(shown(child.Zombies), 0);
  // A healthy scenario over an infected entry: the scenario wins and nothing is hidden in the cargo.
  gw::Vehicle& granny = released(pooled(ManagerVehicleType::Regular, [](gw::Vehicle& car) {
    // The order matters: the infection is set first so that Scenario(0) has something to
    // overwrite.
    car.infected_type = VehicleInfected::Green;
    car.Scenario(0);
  }));
  rt.frame(kFrame);
  EXPECT_EQ(granny.infected_type, VehicleInfected::None);
  EXPECT_EQ(shown(granny.Greens) + shown(granny.Zombies) + shown(granny.HeadCrabs) + infectedCrates(granny), 0);
}

TEST_F(Lane, TheTrailerLendsItsPartsToTheRig) {
  gw::Vehicle& rig = pooled(ManagerVehicleType::BigRig);
  auto* trailer = rig.entity().getComponentInChildren<gw::Trailer>(true);
  ASSERT_NE(trailer, nullptr);
  for (const auto& [own, lent] : {std::pair{&rig.Wheels, &trailer->Wheels},
                                  {&rig.Greens, &trailer->Greens},
                                  {&rig.HeadCrabs, &trailer->HeadCrabs}}) {
    // Without this an empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(lent->empty());
    for (const auto& e : *lent) EXPECT_NE(std::find(own->begin(), own->end(), e), own->end());
  }
  EXPECT_EQ(shown(trailer->Greens) + shown(trailer->HeadCrabs), 0);
}

TEST_F(Lane, ArmourPlatesShowAndFallOffWhenKnocked) {
  gw::Vehicle& v = arrivedVehicle(ManagerVehicleType::Regular, [](gw::Vehicle& car) { car.ArmorEnable(true); });
  ASSERT_EQ(shown(v.Armored), static_cast<int>(v.Armored.size()));
  for (const auto& e : v.Armored) {
    // A Ref of its own turns false once the plate is destroyed, which the last check of the loop
    // relies on.
    eng::Ref<eng::Entity> plate = e;
    const bool door = plate->getComponent<gw::Door>() != nullptr;
    const eng::Vec3 before = plate->transform().position();
    plate->getComponent<gw::Armor>()->Apart();
    EXPECT_EQ(plate->layer(), 13);
    EXPECT_FALSE(plate->getComponent<eng::RigidBody>()->isKinematic());
    run(0.5f);
    const eng::Vec3 moved = plate->transform().position() - before;
    EXPECT_LT(moved.y, -0.1f);
    if (door) {
      EXPECT_GT(moved.z, 0.05f);  // flung along the world's forward axis
    }
    // Together with the half second above this is 2.1 s after Apart, by which time the plate must
    // have removed itself.
    run(1.6f);
    EXPECT_FALSE(plate);
  }
}

TEST_F(Lane, TheWeightedPickNeverPicksAWeightOfZero) {
  gw::Vehicle& v = arrivedVehicle(ManagerVehicleType::Regular);
  // With weights 0, 5 and 0 the whole range belongs to the zombie, so twenty picks in a row must
  // agree.
  v.items = {{"green", 0}, {"zombie", 5}, {"frog", 0}};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(v.GetWeightedRandomItem(), "zombie");
  // The pick does more than return a name: it also shows a rider of that kind.
  EXPECT_GE(shown(v.Zombies), 1);
  // A list whose weights sum to zero must give the same result as an empty list.
  v.items = {{"green", 0}};
  EXPECT_EQ(v.GetWeightedRandomItem(), "");
  v.items.clear();
  EXPECT_EQ(v.GetWeightedRandomItem(), "");
}

}  // namespace
}  // namespace vehiclestest
