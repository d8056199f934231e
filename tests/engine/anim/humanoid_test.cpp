/*
 * Builds a humanoid figure in a fresh runtime for each test, changes it through its animator,
 * face, look or rig, and reads the result back from the named joints. Settings such as a bool or a
 * trigger are followed by frames of 1/60 s, which carry them into the pose, so the frame counts
 * below are times in disguise. Calls of the footstep operation are counted by a listener on the
 * figure itself.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "fixture.h"

using namespace animtest;

namespace {

// Members are initialised in the order they are declared, so the runtime has to stay first: the
// figure is built in it, and the animator and face are then looked up on the figure. Both lookups
// are dereferenced at once, which requires both components on the root entity.
struct Figure : ::testing::Test {
  eng::Runtime rt;
  eng::Entity& guy = eng::buildHumanoid(rt);
  eng::Animator& anim = *guy.getComponent<eng::Animator>();
  eng::ShapeWeights& face = *guy.getComponent<eng::ShapeWeights>();

  // The name must exist below the figure, as the result of the search is dereferenced without a
  // check.
  eng::Transform& joint(const char* name) const { return guy.findDeep(name)->transform(); }
  // Measured as a difference from 0 so that a swing compares as a signed number: the walk test
  // reads forward as negative and back as positive.
  float lean(const char* name) const { return eng::deltaAngle(0, joint(name).localEulerAngles().x); }
};

}  // namespace

TEST_F(Figure, HasTheJointsFaceAndVisibleParts) {
  for (const char* name : {"Hips", "Spine", "Head", "UpperArm_L", "LowerArm_R", "Hand_L", "UpperLeg_R", "LowerLeg_L",
                           "Foot_R", "Eye_L", "Pupil_R", "Brow_L", "Mouth", "MouthCorner_R"})
    EXPECT_NE(guy.findDeep(name), nullptr) << name;
  EXPECT_GT(guy.getComponentsInChildren<eng::MeshRenderer>().size(), 25u);
  for (const char* shape : {"Surprise", "Smile", "Angry", "Sad", "Blink", "MouthOpen"})
    EXPECT_GE(face.indexOf(shape), 0) << shape;
  // The head joint sits below the crown, so 0.4 is added to estimate the full height; the joint
  // itself must therefore lie between 1.2 and 1.7.
  const float top = joint("Head").position().y + 0.4f;
  EXPECT_GT(top, 1.6f);
  EXPECT_LT(top, 2.1f);
  EXPECT_NEAR(joint("Foot_L").position().y, 0.04f, 0.02f) << "stands on the ground";
}

TEST_F(Figure, TemplateBuildsAtThePose) {
  eng::registerHumanoidTemplate(rt);
  eng::Entity* other = rt.instantiate(eng::kHumanoidTemplate, {3, 0, 4}, eng::eulerToQuat({0, 90, 0}));
  ASSERT_NE(other, nullptr);
  EXPECT_NEAR(glm::distance(other->transform().position(), eng::Vec3(3, 0, 4)), 0, 1e-5f);
  EXPECT_NE(other->getComponent<eng::PoseDriver>(), nullptr);
  // The figure stands at z = 4, so the hand has to be more than 0.2 to the -Z side of it.
  EXPECT_LT(other->findDeep("Hand_R")->transform().position().z, 3.8f) << "turned a quarter: its right side faces -Z";
}

TEST_F(Figure, WalkSwingsTheLegsAndStepsAtEachFootFall) {
  auto& calls = guy.addComponent<Calls>();
  calls.listen("Footstep");
  eng::addFootstepEvents(anim);
  anim.setBool("Walk", true);
  float forward = 0, back = 0;
  // 120 frames make two seconds. The extremes are gathered after each frame because the leg passes
  // through them at moments the test does not know.
  for (int i = 0; i < 120; ++i) {
    frames(rt, 1);
    forward = std::min(forward, lean("UpperLeg_L"));
    back = std::max(back, lean("UpperLeg_L"));
  }
  EXPECT_EQ(anim.currentState(), "Walk");
  EXPECT_LT(forward, -20) << "the left leg swings forward";
  EXPECT_GT(back, 20) << "and back";
  EXPECT_EQ(calls.count["Footstep"], 4) << "two steps per stride, two strides in two seconds";
}

TEST_F(Figure, GestureRaisesTheArmAndReturnsToIdle) {
  frames(rt, 5);
  anim.setTrigger("HandsUp");
  // 75 frames are 1.25 s after the trigger, when the gesture must still be held; the 90 that
  // follow bring it to 2.75 s, by when it must have ended by itself.
  frames(rt, 75);
  EXPECT_EQ(anim.currentState(), "HandsUp");
  EXPECT_GT(joint("Hand_R").position().y, joint("Head").position().y) << "hands above the head";
  EXPECT_GT(face.shownWeight("Surprise"), 50);
  frames(rt, 90);
  EXPECT_EQ(anim.currentState(), "Idle");
  EXPECT_LT(joint("Hand_R").position().y, joint("Hips").position().y);
  EXPECT_LT(face.shownWeight("Surprise"), 1);
}

TEST_F(Figure, SwitchedOffControllerHoldsThePose) {
  anim.setBool("Walk", true);
  frames(rt, 20);
  // Taken before the controller is switched off. "Walk" stays true, so a controller that still ran
  // would move the leg during the next 30 frames.
  const eng::Quat held = joint("UpperLeg_L").localRotation();
  anim.setEnabled(false);
  frames(rt, 30);
  EXPECT_EQ(joint("UpperLeg_L").localRotation(), held);
}

TEST_F(Figure, TalkMovesTheMouth) {
  const float closed = guy.findDeep("Mouth")->transform().localScale().y;
  face.playFaceAnimation("Talk", 1, 2);
  float widest = closed;
  // The 60 frames span the one second asked for, and the widest opening is kept since the mouth
  // moves during it. Two more frames then step past the end.
  for (int i = 0; i < 60; ++i) {
    frames(rt, 1);
    widest = std::max(widest, guy.findDeep("Mouth")->transform().localScale().y);
  }
  EXPECT_GT(widest, closed * 3);
  frames(rt, 2);
  EXPECT_FLOAT_EQ(guy.findDeep("Mouth")->transform().localScale().y, closed);
}

TEST_F(Figure, LookTintsTheSkinAndRandomizesBySeed) {
  auto& look = *guy.getComponent<eng::CharacterLook>();
  const eng::Color green{0.3f, 0.8f, 0.3f, 1};
  look.setSkinTint(green);
  auto* headMesh = guy.findDeep("Head_Mesh");
  EXPECT_EQ(headMesh->getComponent<eng::RigPart>()->color(), green);
  EXPECT_EQ(headMesh->getComponent<eng::MeshRenderer>()->tint, green) << "the renderer follows the part";
  EXPECT_NE(guy.findDeep("Spine_Mesh")->getComponent<eng::RigPart>()->color(), green) << "clothes keep their colour";

  auto lookWithSeed = [](uint64_t seed) {
    eng::Runtime r;
    // Seeded before the figure is built, so numbers drawn during the build repeat as well as those
    // drawn by randomize().
    r.random().seed(seed);
    eng::Entity& g = eng::buildHumanoid(r);
    g.getComponent<eng::CharacterLook>()->randomize();
    // make_pair stores the colours by value, which matters because the runtime and its figure are
    // destroyed when the lambda returns.
    return std::make_pair(g.getComponent<eng::CharacterLook>()->skinColor(),
                          g.findDeep("Spine_Mesh")->getComponent<eng::RigPart>()->color());
  };
  EXPECT_EQ(lookWithSeed(7), lookWithSeed(7));
}

TEST_F(Figure, HandRigReachesForItsTarget) {
  auto* rig = guy.findDeep("HandRig")->getComponent<eng::Rig>();
  auto& builder = *guy.getComponent<eng::RigBuilder>();
  // Clearing first leaves this rig as the one layer, and build() follows once the layer is in.
  builder.clear();
  builder.addLayer(*rig);
  builder.build();
  frames(rt, 3);
  // Read after the frames, because the target is part of the figure and could move along with it.
  const eng::Vec3 target = joint("HandTarget_R").position();
  EXPECT_LT(glm::distance(joint("Hand_R").position(), target), 0.01f);
}
