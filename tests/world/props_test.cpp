// The self-running props: their speeds, their timers, the slicing trap's release and the animal's
// one worm.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "tests/visitors/runtime_fixture.h"
#include "world/ambient_props.h"
#include "world/animal.h"

namespace props_test {

using visitorstest::kFrame;

// Runs small props in a bare runtime and checks what they do on their own over time. Movers are
// measured by distance or angle after a known time. Timed props are sampled just before and just
// after their delay, which brackets the moment they act. Props that spawn something get a template
// that counts its calls, so the tests can tell one release from several. The last test checks
// which rooms stay active at a given mission number.
class Props : public visitorstest::RuntimeFixture {
 protected:
};

TEST_F(Props, RunningFigureAndScarecrowKeepTheirPace) {
  eng::Entity& man = rt.createEntity("RunMan");
  man.transform().setEulerAngles({0, 90, 0});  // facing +x
  man.addComponent<gw::RunMan>();
  eng::Entity& crow = rt.createEntity("Scarecrow");
  crow.addComponent<gw::Scarecrow>();
  run(2);
  // 7 m in 2 s is a pace of 3.5 m/s. The scarecrow's 100 degrees below are 50 degrees a second.
  EXPECT_NEAR(man.transform().position().x, 7, 0.1f);
  EXPECT_NEAR(man.transform().position().z, 0, 1e-3f);
  EXPECT_NEAR(crow.transform().eulerAngles().y, 100, 1);
}

TEST_F(Props, TargetsSpinUntilStopped) {
  eng::Entity& target = rt.createEntity("Target");
  auto& spin = target.addComponent<gw::TargetRotator>();
  run(0.1f);
  const eng::Quat before = target.transform().rotation();
  rt.frame(kFrame);
  // At 1700 degrees a second one frame turns about 28.3 degrees. Only a single frame is measured,
  // because the angle between two rotations cannot exceed 180.
  EXPECT_NEAR(eng::angleBetween(before, target.transform().rotation()), 1700 / 60.f, 0.5f);
  ASSERT_TRUE(target.getComponent<gw::TargetRotator>()->call("Stopit"));
  EXPECT_FALSE(spin.rotate);
  const eng::Quat stopped = target.transform().rotation();
  run(0.5f);
  EXPECT_LT(eng::angleBetween(stopped, target.transform().rotation()), 1e-3f);
}

TEST_F(Props, TimedPropsRunFromTheirFirstFrame) {
  eng::Entity& box = rt.createEntity("JackBox");
  auto& jack = box.addComponent<gw::JackBox>();
  jack.jackaus = &box.addComponent<eng::AudioSource>();
  eng::Entity& show = rt.createEntity("Fireworks");
  show.setActive(false);
  // The timer sits on its own active stand, since the show it switches on starts out inactive.
  rt.createEntity("FireworkStand").addComponent<gw::Fireworkds>().FireWorkPref = &show;
  run(1.9f);
  EXPECT_FALSE(show.activeSelf());
  EXPECT_TRUE(jack.isInvoking("JackSound"));
  // Now at 2.1 s, so the fireworks must start between 1.9 and 2.1 s.
  run(0.2f);
  EXPECT_TRUE(show.activeSelf());
  run(6);
  EXPECT_FALSE(jack.isInvoking("JackSound"));
}

TEST_F(Props, DynamiteGoesOffAfterFiveSeconds) {
  int explosions = 0;
  // The lambda holds a reference to the local counter, so the template may only be used while this
  // test runs.
  rt.registerTemplate("Boom", [&](eng::Runtime& r) {
    ++explosions;
    return &r.createEntity("Boom");
  });
  eng::Entity& stick = rt.createEntity("Dynamite");
  auto& d = stick.addComponent<gw::Dynamite>();
  d.ExpPoint = &stick;
  d.ExpParticle = "Boom";
  run(4.9f);
  EXPECT_EQ(explosions, 0);
  // Crosses the five second mark, from 4.9 to 5.1 s. The stick must be gone by then as well.
  run(0.2f);
  EXPECT_EQ(explosions, 1);
  EXPECT_EQ(rt.find("Dynamite"), nullptr);
}

TEST_F(Props, SlicingTrapWaitsForThePlateToFall) {
  rt.system<eng::PhysicsWorld>();
  eng::Entity& plate = rt.createEntity("Plate");
  plate.addComponent<eng::BoxCollider>();
  auto& body = plate.addComponent<eng::RigidBody>();
  // Without gravity the plate hangs still, which is the state the trap waits in.
  body.setUseGravity(false);
  eng::Entity& table = rt.createEntity("DeathTable");
  eng::Entity& blocker = rt.createEntity("Blocker");
  auto& trap = rt.createEntity("Blade").addComponent<gw::SwingHead>();
  trap.waitrigid = &body;
  trap.deathtable = &table;
  trap.blocker = &blocker;
  run(3);
  EXPECT_TRUE(table.activeSelf());
  EXPECT_TRUE(blocker.activeSelf());
  body.setUseGravity(true);
  run(0.1f);
  EXPECT_FALSE(table.activeSelf());
  // The release has two steps: the table goes at once, while the blocker stays until later.
  EXPECT_TRUE(blocker.activeSelf());
  EXPECT_TRUE(trap.isInvoking("Whoosh"));
  run(1.5f);
  EXPECT_FALSE(blocker.activeSelf());
}

TEST_F(Props, AnimalShotTwiceReleasesOneWorm) {
  int worms = 0;
  rt.registerTemplate("Worm", [&](eng::Runtime& r) {
    ++worms;
    return &r.createEntity("Worm");
  });
  eng::Entity& boar = rt.createEntity("Animal");
  auto& anim = boar.addComponent<eng::Animator>();
  anim.addState("idle");
  auto& animal = boar.addComponent<gw::Animal>();
  animal.Worm = "Worm";
  animal.SpawnPoint = &boar;
  run(0.1f);
  animal.Shot();
  // The second shot arrives before the first one's worm is out and must not schedule another.
  animal.Shot();
  EXPECT_TRUE(anim.getBool("isDead"));
  run(1.9f);
  EXPECT_EQ(worms, 0);
  run(0.2f);
  // A shot after the release must not start a new one either. The 3 s that follow exceed the
  // roughly 2 s delay, so a second worm would be counted.
  animal.Shot();
  run(3);
  EXPECT_EQ(worms, 1);
}

TEST_F(Props, RoomsExistFromTheirMission) {
  // Implements the abstract link with empty answers just so it can be created; the rooms are
  // compared with MissionNum.
  struct Missions : gw::MissionManagerLink {
    std::optional<int> missionCost(int) const override { return std::nullopt; }
    void OpenMission() override {}
  };
  auto& missions = rt.createEntity("MissionManager").addComponent<Missions>();
  missions.MissionNum = 4;
  eng::Entity& early = rt.createEntity("Kitchen");
  eng::Entity& later = rt.createEntity("Pool");
  auto& a = early.addComponent<gw::RoomOptimizer>();
  a.missionmanager = &missions;
  // Equal to the current mission, so the room stays. The other one needs mission 5 and is switched
  // off at 4.
  a.AvailableAtMission = 4;
  auto& b = later.addComponent<gw::RoomOptimizer>();
  b.missionmanager = &missions;
  b.AvailableAtMission = 5;
  run(0.1f);
  EXPECT_TRUE(early.activeSelf());
  EXPECT_FALSE(later.activeSelf());
}

}  // namespace props_test
