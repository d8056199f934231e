/*
 * Checks rigid bodies by their effects: each test places bodies, applies forces or changes
 * settings, steps frames and reads positions and velocities back. Forces are followed by at least
 * one frame before anything is read, because the simulation step turns them into motion. Expected
 * values come from simple arithmetic on box sizes, masses and impulses, with tolerances for
 * contact and integration error. Tests of pushes switch gravity off or freeze axes, so that the
 * measured motion comes from the push alone.
 */
#include <gtest/gtest.h>

#include "fixture.h"

using namespace phystest;
using eng::Vec3;

TEST(Bodies, FallingBoxComesToRestOnTheFloor) {
  eng::Runtime rt;
  floor(rt);
  eng::RigidBody& b = body(rt, "crate", {0, 5, 0});
  frames(rt, 20);
  EXPECT_LT(b.transform().position().y, 4.5f) << "falls under gravity, pose written back";
  EXPECT_LT(b.velocity().y, -1.f);
  frames(rt, 300);
  // The centre of a 1 m crate on a floor at y = 0 is at half its height.
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.03f) << "rests on the floor's top face";
  EXPECT_NEAR(glm::length(b.velocity()), 0.f, 0.05f);
  EXPECT_NEAR(b.transform().position().x, 0.f, 0.01f);
}

TEST(Bodies, KinematicAndGravityFreeBodiesDoNotFall) {
  eng::Runtime rt;
  eng::RigidBody& kinematic = body(rt, "kinematic", {0, 5, 0});
  kinematic.setKinematic(true);
  eng::RigidBody& floating = body(rt, "floating", {5, 5, 0});
  floating.setUseGravity(false);
  frames(rt, 60);
  EXPECT_FLOAT_EQ(kinematic.transform().position().y, 5.f);
  EXPECT_FLOAT_EQ(floating.transform().position().y, 5.f);
  kinematic.addForce({0, 1000, 0}, eng::ForceMode::Impulse);
  frames(rt, 10);
  EXPECT_FLOAT_EQ(kinematic.transform().position().y, 5.f) << "kinematic bodies ignore forces";
  kinematic.transform().setPosition({0, 7, 0});
  frames(rt, 1);
  EXPECT_FLOAT_EQ(kinematic.transform().position().y, 7.f) << "and follow their transform";
  // Had the impulse above been stored while the body was kinematic, it would now fly up and not
  // fall from 7.
  kinematic.setKinematic(false);
  frames(rt, 30);
  EXPECT_LT(kinematic.transform().position().y, 6.5f) << "dynamic again: it falls";
}

TEST(Bodies, ConstraintsFreezeTheirAxes) {
  eng::Runtime rt;
  eng::RigidBody& b = body(rt, "b", {0, 5, 0});
  b.setConstraints(eng::kFreezePositionY | eng::kFreezePositionZ | eng::kFreezeRotation);
  // Applied at a corner and along all three axes, so an unconstrained body would rise, drift in z
  // and spin; the free x axis alone may respond.
  b.addForceAtPosition({300, 300, 300}, {0.5f, 5.5f, 0.5f}, eng::ForceMode::Impulse);
  frames(rt, 30);
  const Vec3 p = b.transform().position();
  EXPECT_GT(p.x, 1.f) << "x stays free";
  EXPECT_FLOAT_EQ(p.y, 5.f) << "no fall, no push up";
  EXPECT_FLOAT_EQ(p.z, 0.f);
  EXPECT_LT(eng::angleBetween(b.transform().rotation(), eng::Quat(1, 0, 0, 0)), 1e-3f) << "no turn";
  // The body is still moving along x here, so freezing has to cancel the speed it has as well as
  // block the new impulse.
  b.setConstraints(eng::kFreezeAll);
  const Vec3 held = b.transform().position();
  b.addForce({0, 500, 0}, eng::ForceMode::Impulse);
  frames(rt, 10);
  EXPECT_LT(glm::length(b.transform().position() - held), 1e-4f) << "freezing all stops it where it is";
}

TEST(Bodies, ImpulsesPushAlongTheirDirection) {
  eng::Runtime rt;
  eng::RigidBody& b = body(rt, "b", {0, 0, 0});
  b.setUseGravity(false);
  b.setMass(2);
  // With a mass of 2, the impulse (4, 0, -2) gives a velocity of (2, 0, -1).
  b.addForce({4, 0, -2}, eng::ForceMode::Impulse);
  frames(rt, 2);
  EXPECT_NEAR(b.velocity().x, 2.f, 1e-3f) << "velocity change = impulse / mass";
  EXPECT_NEAR(b.velocity().z, -1.f, 1e-3f);
  // Added to the -1 already there, 3 gives 2; divided by the mass it would give 0.5.
  b.addForce({0, 0, 3}, eng::ForceMode::VelocityChange);
  frames(rt, 2);
  EXPECT_NEAR(b.velocity().z, 2.f, 1e-3f) << "velocity change ignores mass";
}

TEST(Bodies, ExplosionPushesAwayFromItsCentreWithFallOff) {
  eng::Runtime rt;
  eng::RigidBody& nearBody = body(rt, "near", {2, 0, 0});
  eng::RigidBody& farBody = body(rt, "far", {0, 0, -5});
  eng::RigidBody& outside = body(rt, "outside", {12, 0, 0});
  for (eng::RigidBody* b : {&nearBody, &farBody, &outside}) {
    b->setUseGravity(false);
    // Strength 20 at the origin falls to zero at radius 10, measured to the nearest face. The near
    // box at 1.5 m gets 20 * 0.85 = 17 and the far one at 4.5 m gets 11, while the third starts at
    // 11.5 m, out of range.
    b->addExplosionForce(20, {0, 0, 0}, 10, 0, eng::ForceMode::Impulse);
  }
  frames(rt, 2);
  EXPECT_GT(nearBody.velocity().x, 0.f) << "pushed away along +x";
  EXPECT_LT(farBody.velocity().z, 0.f) << "pushed away along -z";
  EXPECT_GT(glm::length(nearBody.velocity()), glm::length(farBody.velocity())) << "falls off with distance";
  EXPECT_NEAR(glm::length(nearBody.velocity()), 20 * (1 - 1.5f / 10), 0.5f) << "linear fall-off from the near face";
  EXPECT_EQ(glm::length(outside.velocity()), 0.f) << "nothing beyond the radius";
}

TEST(Bodies, BodyAddedAtRunTimeTakesOverItsStaticCollider) {
  eng::Runtime rt;
  eng::Entity& shelf = box(rt, "shelf", {0, 3, 0}, Vec3(1));
  eng::Entity& lamp = box(rt, "lamp", {0, 6, 0}, Vec3(1));
  lamp.addComponent<eng::RigidBody>();
  // The lamp settles first, at 3.5 for the shelf's top plus 0.5 for half its own height.
  frames(rt, 120);
  EXPECT_NEAR(lamp.transform().position().y, 4.f, 0.05f) << "the lamp rests on the static shelf";
  // The shelf's collider existed before the body, so it has to move from the static world to the
  // new body. The lamp may be asleep on it by now and has to wake when its support goes.
  eng::RigidBody& falling = shelf.addComponent<eng::RigidBody>();
  EXPECT_EQ(shelf.getComponent<eng::BoxCollider>()->attachedRigidBody(), &falling);
  frames(rt, 60);
  EXPECT_LT(shelf.transform().position().y, 1.f) << "the shelf falls, no longer static";
  EXPECT_LT(lamp.transform().position().y, 2.5f) << "and the woken lamp follows it";
}

TEST(Bodies, MeshColliderHoldsABodyAndAnswersRays) {
  eng::Runtime rt;
  auto quad = std::make_shared<eng::TriangleMesh>();
  quad->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  // This winding gives both triangles a normal along +y, the side the crate lands on and the ray
  // comes from.
  quad->indices = {0, 2, 1, 0, 3, 2};
  eng::Entity& ground = rt.createEntity("ground");
  ground.transform().setPosition({0, 1, 0});
  ground.addComponent<eng::MeshCollider>().setMesh(quad);
  eng::RigidBody& b = body(rt, "crate", {0, 4, 0});
  frames(rt, 180);
  EXPECT_NEAR(b.transform().position().y, 1.5f, 0.05f);
  // Cast at (3, 3), clear of the crate in the middle, so the first thing below is the raised quad
  // at y = 1.
  auto hit = world(rt).raycast({3, 5, 3}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->entity, &ground);
  EXPECT_NEAR(hit->point.y, 1.f, 1e-3f);
}
