// Holding the world picture under a pausing overlay: when the kept image is shown, and what draws
// it again (no GPU needed: the rule runs on the keys the render system builds for each frame).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/core.h"
#include "engine/render/render.h"

using namespace eng;

namespace {

using Action = HeldPicture::Action;

struct HeldWorldPicture : ::testing::Test {
  Runtime rt;
  RenderSystem& render = rt.system<RenderSystem>();
  Vec2 screen{1280, 720};
  Camera* main = nullptr;
  Camera* feed = nullptr;  // a monitor's camera: draws into a texture, not the screen

  void SetUp() override {
    Entity& e = rt.createEntity("Main");
    e.transform().setPosition({0, 1.7f, 0});
    main = &e.addComponent<Camera>();
    Entity& m = rt.createEntity("Feed");
    feed = &m.addComponent<Camera>();
    feed->targetTexture = std::make_shared<RenderTexture>(64, 64);
  }
  HeldPictureKey key() const { return render.pictureKey(screen); }
};

TEST_F(HeldWorldPicture, KeptWhileRequestedAndLiveAgainOnRelease) {
  HeldPicture held;
  EXPECT_EQ(held.frame(key(), true), Action::Live) << "not requested: always live";
  EXPECT_EQ(held.frame(key(), true), Action::Live);
  held.request(true);
  EXPECT_EQ(held.frame(key(), true), Action::Capture) << "the first held frame draws the picture and keeps it";
  EXPECT_EQ(held.frame(key(), true), Action::Show);
  EXPECT_EQ(held.frame(key(), true), Action::Show);
  held.request(false);
  EXPECT_EQ(held.frame(key(), true), Action::Live) << "released: live from the next frame";
  held.request(true);
  EXPECT_EQ(held.frame(key(), true), Action::Capture) << "a new request keeps a new picture, not the old one";
  EXPECT_EQ(held.frame(key(), false), Action::Live) << "under a black screen nothing is drawn or kept";
  EXPECT_EQ(held.frame(key(), true), Action::Capture);
  held.invalidate();
  EXPECT_EQ(held.frame(key(), true), Action::Capture);
  EXPECT_EQ(held.frame(key(), true), Action::Show);
}

// Each change to what the picture is drawn from draws it again at once, and the new picture is then
// held; a render-texture camera's changes do not touch the screen's picture.
struct Change {
  std::string name;
  std::function<void(HeldWorldPicture&)> apply;
  bool redraws = true;
};

TEST_F(HeldWorldPicture, AnythingThePictureIsDrawnFromDrawsItAgain) {
  const std::vector<Change> changes = {
      {"WindowResized",
       [](HeldWorldPicture& f) {
         f.screen = {1024, 600};
       }},
      {"ScaleLowered", [](HeldWorldPicture& f) { f.render.setResolutionScale(0.6f); }},
      {"ScaleBackToFull", [](HeldWorldPicture& f) { f.render.setResolutionScale(1); }},
      {"FieldOfView", [](HeldWorldPicture& f) { f.main->fieldOfView = 75; }},
      {"CameraTurned",
       [](HeldWorldPicture& f) {
         f.main->transform().lookAt({3, 1, 5});
       }},
      {"XrayCameraOn",
       [](HeldWorldPicture& f) {
         Entity& x = f.rt.createEntity("Xray");
         Camera& c = x.addComponent<Camera>();
         c.depth = 1, c.cullingMask = 1u << 9, c.clearMode = ClearMode::Nothing;
       }},
      {"CullingMask", [](HeldWorldPicture& f) { f.main->cullingMask = 1; }},
      {"NightVisionOn", [](HeldWorldPicture& f) { f.render.frameEffects().post.on = true; }},
      {"Brightness", [](HeldWorldPicture& f) { f.render.frameEffects().vignette.brightness = 0.5f; }},
      {"Highlight", [](HeldWorldPicture& f) { f.render.frameEffects().highlights.emplace_back(); }},
      {"SeeThroughSphere", [](HeldWorldPicture& f) { f.render.frameEffects().spheres.emplace_back(); }},
      {"MonitorFeedMoved",
       [](HeldWorldPicture& f) {
         f.feed->transform().setPosition({5, 0, 5});
       },
       false},
      {"MonitorFeedFieldOfView", [](HeldWorldPicture& f) { f.feed->fieldOfView = 30; }, false},
  };
  HeldPicture held;
  held.request(true);
  ASSERT_EQ(held.frame(key(), true), Action::Capture);
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    ASSERT_EQ(held.frame(key(), true), Action::Show);
    change.apply(*this);
    EXPECT_EQ(held.frame(key(), true), change.redraws ? Action::Capture : Action::Show);
    EXPECT_EQ(held.frame(key(), true), Action::Show) << "the new picture is held in turn";
  }
  // The frame's effects are emptied at the end of each frame: back to the plain picture, drawn again.
  render.endFrame();
  EXPECT_EQ(held.frame(key(), true), Action::Capture);
}

TEST_F(HeldWorldPicture, TheRenderSystemsRequestEndsWithTheSceneAndFreezesTheDynamicScale) {
  render.setDynamicResolution(true);
  for (int i = 0; i < 100; ++i) render.frameWorked(0.030f);
  const float live = render.resolutionScale();
  ASSERT_LT(live, 1.f);
  render.holdWorldPicture(true);
  EXPECT_TRUE(render.worldPictureHeld());
  // Frames showing the kept picture cost next to nothing; they must not raise the scale (each step
  // would draw the picture again, and the first live frame after the pause would run at a scale
  // the live view cannot hold).
  for (int i = 0; i < 2000; ++i) render.frameWorked(0.002f);
  EXPECT_FLOAT_EQ(render.resolutionScale(), live);
  render.sceneUnloaded();
  EXPECT_FALSE(render.worldPictureHeld()) << "a scene load releases the hold";
  render.holdWorldPicture(true);
  render.holdWorldPicture(false);
  EXPECT_FALSE(render.worldPictureHeld());
  for (int i = 0; i < 2000; ++i) render.frameWorked(0.002f);
  EXPECT_FLOAT_EQ(render.resolutionScale(), 1.f) << "released: the scale follows the frames again";
}

}  // namespace
