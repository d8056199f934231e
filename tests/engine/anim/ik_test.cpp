/*
 * Checks that two-bone inverse kinematics brings a hand to a target, using bare entities instead
 * of a whole figure. The builder on the body holds a rig layer, and the constraint on that rig
 * turns the shoulder and elbow when a frame runs. Tests move the target or change a weight, step
 * frames and measure world positions. The constraint and the rig each have a weight, and both
 * affect how far the arm follows.
 */
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "fixture.h"

using namespace animtest;

namespace {

// A straight two-bone arm hanging from the origin: shoulder, elbow 1 m down, hand 2 m down.
struct Arm : ::testing::Test {
  // Declaration order matters: each child takes the address of a parent declared above it. The
  // target and hint have no parent, so moving the arm does not carry them along.
  eng::Runtime rt;
  eng::Entity& body = rt.createEntity("body");
  eng::Entity& shoulder = rt.createEntity("shoulder", &body);
  eng::Entity& elbow = rt.createEntity("elbow", &shoulder);
  eng::Entity& hand = rt.createEntity("hand", &elbow);
  eng::Entity& target = rt.createEntity("target");
  eng::Entity& hint = rt.createEntity("hint");
  eng::Entity& rigEntity = rt.createEntity("rig", &body);
  eng::Rig& rig = rigEntity.addComponent<eng::Rig>();
  eng::TwoBoneIKConstraint& ik = rigEntity.addComponent<eng::TwoBoneIKConstraint>();
  eng::RigBuilder& builder = body.addComponent<eng::RigBuilder>();

  void SetUp() override {
    elbow.transform().setLocalPosition({0, -1, 0});
    hand.transform().setLocalPosition({0, -1, 0});
    // The bones and target are assigned before the layer is added and built. The hint stays unset
    // here, and one test supplies it.
    ik.root = &shoulder;
    ik.mid = &elbow;
    ik.tip = &hand;
    ik.target = &target;
    builder.addLayer(rig);
    builder.build();
  }
  eng::Vec3 handAt() const { return hand.transform().position(); }
};

}  // namespace

TEST_F(Arm, ReachesAReachableTarget) {
  // The goals lie about 1.41, 0.99 and 1.4 m from the shoulder, all within the arm's reach of 2 m.
  for (eng::Vec3 goal : {eng::Vec3(1, -1, 0), eng::Vec3(0.3f, -0.5f, 0.8f), eng::Vec3(-1.2f, 0.4f, -0.6f)}) {
    target.transform().setPosition(goal);
    frames(rt, 1);
    EXPECT_LT(glm::distance(handAt(), goal), 1e-3f) << goal.x << "," << goal.y << "," << goal.z;
    EXPECT_NEAR(glm::distance(elbow.transform().position(), eng::Vec3(0)), 1, 1e-4f) << "bones keep their length";
  }
}

TEST_F(Arm, TurnsTheHandToTheTarget) {
  target.transform().setPosition({1, -1, 0});
  target.transform().setEulerAngles({0, 90, 0});
  frames(rt, 1);
  EXPECT_LT(eng::angleBetween(hand.transform().rotation(), target.transform().rotation()), 0.1f);
}

TEST_F(Arm, UnreachableTargetStretchesTowardIt) {
  // At 5 m the target is out of reach, so the arm should lie straight along X with the hand at its
  // full 2 m.
  target.transform().setPosition({5, 0, 0});
  frames(rt, 1);
  EXPECT_LT(glm::distance(handAt(), eng::Vec3(2, 0, 0)), 1e-2f);
}

TEST_F(Arm, BendsTowardTheHint) {
  ik.hint = &hint;
  // With the hand 1.5 m below the shoulder, two 1 m bones put the elbow sqrt(1 - 0.75²), about
  // 0.66 m, off the line between them. A z above 0.5 means most of that bend points at the hint.
  hint.transform().setPosition({0, -1, 1});
  target.transform().setPosition({0, -1.5f, 0});
  frames(rt, 1);
  EXPECT_LT(glm::distance(handAt(), target.transform().position()), 1e-3f);
  EXPECT_GT(elbow.transform().position().z, 0.5f);
}

TEST_F(Arm, WeightBlendsFromTheAnimatedPoseWithoutAccumulating) {
  const eng::Vec3 rest = handAt();
  const eng::Vec3 goal(1, -1, 0);
  target.transform().setPosition(goal);
  ik.weight = 0;
  frames(rt, 1);
  EXPECT_LT(glm::distance(handAt(), rest), 1e-5f) << "weight 0 leaves the pose";
  ik.weight = 1;
  // The constraint is at full weight, so the half strength comes from the rig alone. The hand must
  // end up well away from both ends, which are about 1.41 m apart.
  rig.weight = 0.5f;
  frames(rt, 1);
  const eng::Vec3 half = handAt();
  EXPECT_GT(glm::distance(half, rest), 0.2f);
  EXPECT_GT(glm::distance(half, goal), 0.2f);
  // If each frame blended from the previous result instead of the animated pose, the hand would
  // close in on the goal over these frames.
  frames(rt, 30);
  EXPECT_LT(glm::distance(handAt(), half), 1e-4f) << "an unchanged pose does not creep toward the target";
  rig.weight = 1;
  frames(rt, 1);
  EXPECT_LT(glm::distance(handAt(), goal), 1e-3f);
}

TEST_F(Arm, ClearedBuilderLeavesThePose) {
  // This drops the layer added in SetUp. The target is then put within reach, so a hand that stays
  // down shows that nothing solves the arm any more.
  builder.clear();
  target.transform().setPosition({1, -1, 0});
  frames(rt, 1);
  EXPECT_LT(glm::distance(handAt(), eng::Vec3(0, -2, 0)), 1e-5f);
}
