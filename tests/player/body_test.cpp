// Rigid bodies the player must not push, the hands' holder, and the slope reaction.
#include "fixture.h"

namespace playertest {
namespace {

class PropTest : public PlayerFixture {};

TEST_F(PropTest, CheckPlayerHoldsABodyWhileThePlayerTouchesIt) {
  eng::Entity& crate = box("Crate", {0, 0.5f, 1.2f}, {1, 1, 1});
  auto& rb = crate.addComponent<eng::RigidBody>();
  rb.setMass(5);
  auto& check = crate.addComponent<gw::CheckPlayer>();
  check.rb = &rb;
  run(0.5f);
  const eng::Vec3 at = crate.transform().position();
  rt.input().pressKey(eng::Key::W);
  run(1.5f);
  EXPECT_TRUE(rb.isKinematic());
  EXPECT_LT(glm::distance(crate.transform().position(), at), 0.01f);
  rt.input().releaseKey(eng::Key::W);
  rt.input().pressKey(eng::Key::S);
  run(1);
  EXPECT_FALSE(rb.isKinematic());
  EXPECT_EQ(rb.constraints(), eng::kFreezePositionY | eng::kFreezePositionZ | eng::kFreezeRotation);
}

TEST_F(PropTest, ItemChangeCyclesItsItemsWithTheWheelWithinItsDelay) {
  auto* items = player->getComponent<gw::ItemChange>();
  eng::Entity& a = rt.createEntity("A", player);
  eng::Entity& b = rt.createEntity("B", player);
  items->Items = {&a, &b};
  items->ItemIdInt = 0;
  items->onStart();  // as at the scene's start, with the two items
  rt.frame(kFrame);
  EXPECT_TRUE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  rt.input().scroll(-1);  // below the first wraps to the last
  rt.frame(kFrame);
  EXPECT_TRUE(b.activeSelf());
  rt.input().scroll(1);  // inside the delay: the index moves, the held item does not
  rt.frame(kFrame);
  EXPECT_EQ(items->ItemIdInt, 0);
  EXPECT_TRUE(b.activeSelf());
}

TEST_F(PropTest, SlopeHandlerStopsTheMoveOnSurfacesTooSteepToClimb) {
  auto& slope = player->addComponent<gw::CharacterSlopeHandler>();
  rt.input().pressKey(eng::Key::W);
  run(1);
  ASSERT_EQ(slope.characterController.get(), cc);
  eng::ControllerHit gentle;
  gentle.normal = glm::normalize(eng::Vec3(0, 0.8f, -0.6f));  // 37 degrees
  slope.onControllerHit(gentle);
  EXPECT_GT(glm::length(cc->velocity()), 2.5f);
  eng::ControllerHit steep;
  steep.normal = glm::normalize(eng::Vec3(0, 0.6f, -0.8f));  // 53 degrees
  slope.onControllerHit(steep);
  EXPECT_EQ(cc->velocity(), eng::Vec3(0));  // a zero-length move replaced the last one
}

}  // namespace
}  // namespace playertest
