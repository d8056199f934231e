// Gate trigger zones and player triggers, driven by the trigger callbacks the physics delivers.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/effects/path_line.h"
#include "tests/visitors/runtime_fixture.h"
#include "visitors/vehicle.h"
#include "world/doors.h"
#include "world/trigger_player.h"
#include "world/trigger_zone.h"

namespace zones_test {

using visitorstest::kFrame;

// The tests call the enter and exit callbacks themselves instead of moving bodies into each other,
// so entries and exits happen exactly in the order of the calls.
class Zones : public visitorstest::RuntimeFixture {
 protected:
  eng::Entity& tagged(const char* tag) {
    eng::Entity& e = rt.createEntity(tag);
    e.setTag(tag);
    return e;
  }
};

// The first accepted entry sets the latch, triggered, and an exit clears it. While it is set, a
// further entry must leave the hinged door alone. Hinged doors toggle on an entry, while sliding
// doors open on an entry and close on an exit.
TEST_F(Zones, SecondSurvivorBeforeTheFirstLeftMovesNoDoor) {
  auto& hinge = rt.createEntity("Leaf").addComponent<gw::SC_DoorScript>();
  eng::Entity& slideBody = rt.createEntity("Slide");
  auto& slide = slideBody.addComponent<gw::SC_SlidingDoor>();
  slide.doorBody = &slideBody;
  auto& zone = rt.createEntity("Zone").addComponent<gw::TriggerZone>();
  zone.Gate = zone.Slide = true;
  zone.Gates = {&hinge.entity(), &slideBody};
  run(0.1f);
  eng::Entity& first = tagged("Character");
  eng::Entity& second = tagged("Character");
  zone.onTriggerEnter(first);
  EXPECT_TRUE(zone.triggered);
  EXPECT_TRUE(hinge.isOpen());
  EXPECT_TRUE(slide.isOpen());
  run(0.2f);
  // No time runs between this sample and the comparison below, so a different value could come
  // only from the second entry.
  const float progress = hinge.progress();
  zone.onTriggerEnter(second);
  EXPECT_TRUE(hinge.isOpen()) << "the latch keeps the hinged doors as they are";
  EXPECT_FLOAT_EQ(hinge.progress(), progress) << "and does not restart their motion";
  EXPECT_TRUE(slide.isOpen());
  // The first leaves: latch cleared, sliding doors close; the next entry toggles the gate again.
  zone.onTriggerExit(first);
  EXPECT_FALSE(zone.triggered);
  EXPECT_FALSE(slide.isOpen());
  // The exit closed only the sliding door, so the hinged one is still open and this toggle shuts
  // it.
  zone.onTriggerEnter(second);
  EXPECT_FALSE(hinge.isOpen());
}

TEST_F(Zones, VehicleRecordsTheZoneThatOpenedForIt) {
  auto& hinge = rt.createEntity("Leaf").addComponent<gw::SC_DoorScript>();
  auto& zone = rt.createEntity("Zone").addComponent<gw::TriggerZone>();
  zone.Gate = true;
  zone.Gates = {&hinge.entity()};
  eng::Entity& car = rt.createEntity("Car");
  auto& vehicle = car.addComponent<gw::Vehicle>();
  // The tagged collider is a child of the car while Vehicle sits on the car itself, so the zone
  // has to look above the collider to record lasttrigger.
  eng::Entity& volume = rt.createEntity("GateVolume", &car);
  volume.setTag("Vehicle");
  run(0.1f);
  zone.onTriggerEnter(volume);
  EXPECT_TRUE(hinge.isOpen());
  EXPECT_TRUE(zone.triggered);
  EXPECT_EQ(vehicle.lasttrigger.get(), &zone.entity());
  // The player and untagged colliders do not open gates.
  zone.ResetTrig();
  zone.onTriggerEnter(tagged("Player"));
  zone.onTriggerEnter(rt.createEntity("Crate"));
  EXPECT_FALSE(zone.triggered);
  EXPECT_TRUE(hinge.isOpen());
}

TEST_F(Zones, NoEntrySignShowsWhileThePlayerIsInside) {
  eng::Entity& sign = rt.createEntity("NoEntry");
  sign.setActive(false);
  auto& zone = rt.createEntity("Zone").addComponent<gw::TriggerZone>();
  zone.NoEnter = true;
  zone.NoEnterObj = &sign;
  eng::Entity& player = tagged("Player");
  zone.onTriggerEnter(tagged("Character"));
  EXPECT_FALSE(sign.activeSelf());
  zone.onTriggerEnter(player);
  EXPECT_TRUE(sign.activeSelf());
  zone.onTriggerExit(player);
  EXPECT_FALSE(sign.activeSelf());
}

// Counts the calls, so a test can tell one firing from two and see that the other intro steps
// stayed untouched.
class FakeIntro : public gw::IntroLink {
 public:
  int runMan = 0, atWork = 0, atWork2 = 0;
  void FirstLevel() override {}
  void RunMan() override { ++runMan; }
  void AtWork() override { ++atWork; }
  void AtWork2() override { ++atWork2; }
};

TEST_F(Zones, PlayerTriggerLeadsThePlayerThereAndFiresOnceForThePlayerOnly) {
  auto& intro = rt.createEntity("Intro").addComponent<FakeIntro>();
  eng::Entity& player = tagged("Player");
  player.transform().setPosition({0, 0, 0});
  eng::Entity& way = rt.createEntity("GoFromTent");
  way.transform().setPosition({10, 0, 4});
  eng::Entity& path = rt.createEntity("Path", &way);
  // Path and navigator start inactive, so finding them active later proves that the trigger
  // switched them on.
  path.setActive(false);
  auto& line = path.addComponent<eng::PathLine>();
  eng::Entity& navigator = rt.createEntity("Navigator");
  navigator.setActive(false);
  auto& trigger = way.addComponent<gw::TriggerPlayer>();
  trigger.RunMan = true;
  trigger.intro = &intro;
  trigger.Path = &path;
  trigger.CanvasNavigator = &navigator;
  run(0.5f);
  EXPECT_TRUE(path.activeSelf());
  EXPECT_TRUE(navigator.activeSelf());
  EXPECT_TRUE(line.following());
  ASSERT_GE(line.points().size(), 2u);
  EXPECT_NEAR(glm::distance(line.points().back(), eng::Vec3(10, 0, 4)), 0, 0.01f);

  trigger.onTriggerEnter(tagged("Companion"));
  EXPECT_EQ(intro.runMan, 0);
  EXPECT_FALSE(trigger.fired());
  trigger.onTriggerEnter(player);
  // No frame runs between the two entries, so the trigger still exists and has to refuse the
  // second one itself.
  trigger.onTriggerEnter(player);
  EXPECT_EQ(intro.runMan, 1);
  // These counters only go up, so a zero sum means that neither was called.
  EXPECT_EQ(intro.atWork + intro.atWork2, 0);
  EXPECT_FALSE(navigator.activeSelf());
  EXPECT_FALSE(line.following());
  // A frame runs before the lookup, which leaves time for a removal that is deferred.
  run(kFrame);
  EXPECT_EQ(rt.find("GoFromTent"), nullptr) << "the trigger removes itself";
}

}  // namespace zones_test
