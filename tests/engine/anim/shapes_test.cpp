/*
 * Checks how named shapes and timed face animations move and scale a part, using a single mouth
 * under a head. Weights are set or animations started on the head's component, and the next frame
 * applies them to the mouth's transform. Set weights persist, while an animation's share
 * disappears when it ends or is stopped.
 */
#include <gtest/gtest.h>

#include "fixture.h"

using namespace animtest;

namespace {

// A face with a mouth that the shape "MouthOpen" stretches and "Smile" raises.
struct Face : ::testing::Test {
  eng::Runtime rt;
  eng::Entity& head = rt.createEntity("head");
  eng::Entity& mouth = rt.createEntity("Mouth", &head);
  eng::ShapeWeights& shapes = head.addComponent<eng::ShapeWeights>();

  void SetUp() override {
    mouth.transform().setLocalPosition({0, 0.1f, 0.2f});
    // The last vector is added to the scale in proportion to the weight, so 100 takes the mouth's
    // height from 1 to 3.
    shapes.addShape({"MouthOpen", {{"Mouth", eng::Vec3(0), eng::Vec3(0), {0, 2, 0}}}});
    shapes.addShape({"Smile", {{"Mouth", {0, 0.02f, 0}, eng::Vec3(0), eng::Vec3(0)}}});
    shapes.addFaceAnimation({"Talk", {{"MouthOpen", 100, 4}}});
  }
  float mouthHeight() const { return mouth.transform().localScale().y; }
};

}  // namespace

TEST_F(Face, WeightsMovePartsInProportion) {
  shapes.setWeight("MouthOpen", 50);
  shapes.setWeight(shapes.indexOf("Smile"), 100);
  frames(rt, 1);
  // Half weight gives 1 + 2 * 0.5 = 2, and the full smile lifts the mouth from 0.1 to 0.12.
  EXPECT_FLOAT_EQ(mouthHeight(), 2);
  EXPECT_NEAR(mouth.transform().localPosition().y, 0.12f, 1e-6f);
  EXPECT_FLOAT_EQ(shapes.weight("MouthOpen"), 50);
  // The plain sum would be 1 - 2 * 2 = -3, which would mirror the part, so the scale is held at 0.
  shapes.setWeight("MouthOpen", -200);
  frames(rt, 1);
  EXPECT_FLOAT_EQ(mouthHeight(), 0) << "a part shrinks to nothing, never inside out";
  // Setting an unknown shape is harmless, and its weight reads as 0.
  shapes.setWeight("Missing", 10);
  EXPECT_FLOAT_EQ(shapes.weight("Missing"), 0);
}

TEST_F(Face, FaceAnimationReturnsToNeutralAfterItsDuration) {
  shapes.setWeight("Smile", 30);
  frames(rt, 1);
  const eng::Vec3 neutral = mouth.transform().localPosition();
  shapes.playFaceAnimation("Smile", 1, 1.5f);  // a shape without an animation of its name plays itself
  shapes.playFaceAnimation("Talk", 1, 2);
  // Half of the one-second duration, so both animations are still running; the 31 frames after it
  // go one past the end.
  frames(rt, 30);
  EXPECT_GT(shapes.shownWeight("Smile"), 100);
  EXPECT_GT(mouth.transform().localPosition().y, neutral.y);
  EXPECT_EQ(shapes.faceAnimationCount(), 2u);
  frames(rt, 31);
  EXPECT_EQ(shapes.faceAnimationCount(), 0u);
  EXPECT_FLOAT_EQ(shapes.shownWeight("Smile"), 30) << "back to the set weight";
  EXPECT_FLOAT_EQ(mouthHeight(), 1);
  EXPECT_NEAR(mouth.transform().localPosition().y, neutral.y, 1e-6f);
}

TEST_F(Face, StopEndsEveryFaceAnimationAtOnce) {
  shapes.playFaceAnimation("Talk", 5, 2);
  shapes.playFaceAnimation("MouthOpen", 5, 1);
  frames(rt, 20);
  EXPECT_GT(mouthHeight(), 1);
  // Only 20 frames of the five seconds have run, so the animations could not have ended by
  // themselves. The frame after the stop poses the mouth again.
  shapes.stopFaceAnimations();
  frames(rt, 1);
  EXPECT_FALSE(shapes.playingFaceAnimation("Talk"));
  EXPECT_FLOAT_EQ(mouthHeight(), 1);
}
