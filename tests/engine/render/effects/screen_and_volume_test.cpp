/*
 * Checks the screen fade, night vision, see-through volumes, target indicators, highlights, path
 * lines and icon shots without a GPU. Components are set up on the fixture's runtime, then either
 * queried directly or gathered by the effects system into the requests a renderer would draw from.
 * Expected values follow from the fixture's camera at the origin looking along +Z on a 1920x1080
 * screen. Frames are stepped only where time matters, as for fades, rerouting and icon cameras.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/effects/effects_fixture.h"

namespace eng::test {
namespace {

class ScreenEffects : public EffectsFixture {};

TEST_F(ScreenEffects, FadeRunsInUnscaledTimeAndNightVisionSwitches) {
  ScreenFade& fade = rt.createEntity("Fade").addComponent<ScreenFade>();
  rt.time().setTimeScale(0);  // fades run in paused menus too
  fade.fadeOut(1);
  // Half of a one-second fade is 30 frames. The 40 that follow run past its end, so the amount
  // must stop at exactly 1 and not overshoot.
  frame(30);
  EXPECT_NEAR(fade.amount(), 0.5f, 1e-3f);
  EXPECT_TRUE(fade.fading());
  frame(40);
  EXPECT_FLOAT_EQ(fade.amount(), 1);
  EXPECT_FALSE(fade.fading());
  // A duration of 0 lands on the target at once, with no frame in between.
  fade.fadeTo(0.25f, 0);
  EXPECT_FLOAT_EQ(fade.amount(), 0.25f);

  auto& effects = rt.system<EffectsSystem>();
  Entity& goggles = rt.createEntity("Goggles");
  NightVision& nv = goggles.addComponent<NightVision>();
  // The active goggles are looked up from live state: the answer changes right after a switch or
  // an entity toggle, with no frame run. Both the component's switch and its entity must be on.
  EXPECT_EQ(effects.activeNightVision(), nullptr);
  nv.setOn(true);
  EXPECT_EQ(effects.activeNightVision(), &nv);
  goggles.setActive(false);
  EXPECT_EQ(effects.activeNightVision(), nullptr);
  goggles.setActive(true);
  nv.setOn(false);
  EXPECT_EQ(effects.activeNightVision(), nullptr);
}

TEST_F(ScreenEffects, SeeThroughOpensStrongMaterialsInsideVolumesNearTheCamera) {
  struct Case {
    const char* name;
    float strength;
    Vec3 object;
    Vec3 camera;
    float opacity;
  };
  // The volume sits at (0, 0, 5), radius 1.5, camera distance 6, lowest opacity 0.2.
  const Case cases[] = {
      {"strength 0 never opens", 0, {0, 0, 5}, {0, 0, 0}, 1},
      {"full strength inside", 1, {0, 0, 5}, {0, 0, 0}, 0.2f},
      {"half strength blends", 0.5f, {0, 0, 5}, {0, 0, 0}, 0.6f},
      {"bounds reaching into the radius", 1, {0, 0, 7}, {0, 0, 0}, 0.2f},  // box face at 6.5
      {"object outside the radius", 1, {0, 0, 9}, {0, 0, 0}, 1},
      {"camera too far away", 1, {0, 0, 5}, {0, 0, -2}, 1},
  };
  Entity& v = rt.createEntity("Volume");
  v.transform().setPosition({0, 0, 5});
  SeeThroughVolume& volume = v.addComponent<SeeThroughVolume>();
  // Only the opacity is set here; the radius and camera distance in the cases are the component's
  // defaults.
  volume.minOpacity = 0.2f;
  auto& effects = rt.system<EffectsSystem>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeshRenderer& r = boxAt(c.object);
    r.material()->setFloat(SeeThroughVolume::kStrengthProperty, c.strength);
    camera->transform().setPosition(c.camera);
    // Strength blends from opaque toward the lowest opacity: at 0.5 it is 1 - 0.5 * (1 - 0.2) =
    // 0.6. The reach is measured to the box, not its centre: at z = 7 the near face is at 6.5,
    // just 1.5 from the volume, while at z = 9 it is 3.5 away. A camera at z = -2 is 7 from the
    // volume, past its 6.
    EXPECT_NEAR(effects.seeThroughOpacity(r, 0), c.opacity, 1e-4f);
    r.entity().setActive(false);
  }
  v.setActive(false);  // a switched-off volume opens nothing
  MeshRenderer& r = boxAt({0, 0, 5});
  r.material()->setFloat(SeeThroughVolume::kStrengthProperty, 1);
  camera->transform().setPosition(Vec3(0));
  EXPECT_FLOAT_EQ(effects.seeThroughOpacity(r, 0), 1);
}

TEST_F(ScreenEffects, IndicatorMarksTargetsInViewAndPointsToOthersFromTheEdge) {
  struct Case {
    const char* name;
    Vec3 target;
    bool onScreen;
    Vec2 position;
    float angle;
  };
  // Off-screen marks are held this many pixels inside the edge, so the right side gives x = 1920 -
  // 50 = 1870. Screen y grows upward, and angles are in degrees with 0 to the right and 90 up; a
  // mark on a visible target points down at it, at -90.
  const float m = 50;
  const Case cases[] = {
      {"straight ahead", {0, 0, 10}, true, {960, 540}, -90},
      {"far right", {100, 0, 10}, false, {1920 - m, 540}, 0},
      {"far left", {-100, 0, 10}, false, {m, 540}, 180},
      {"high above", {0, 100, 10}, false, {960, 1080 - m}, 90},
      {"behind and to the right", {5, 0, -10}, false, {1920 - m, 540}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The target behind the camera is the delicate case: dividing by its negative depth would
    // mirror it to the left, yet the arrow must say right. Angles are compared as plain numbers,
    // so far left must come out as 180 and not -180.
    const IndicatorPlacement p = placeIndicator(*camera, c.target, m);
    EXPECT_EQ(p.onScreen, c.onScreen);
    EXPECT_NEAR(p.position.x, c.position.x, 0.5f);
    EXPECT_NEAR(p.position.y, c.position.y, 0.5f);
    EXPECT_NEAR(p.angle, c.angle, 0.5f);
  }
}

TEST_F(ScreenEffects, HighlightAsksForAPassOnlyWhenItHasSomethingToDraw) {
  Entity& e = rt.createEntity("Target");
  e.transform().setPosition({0, 0, 5});
  e.addComponent<MeshRenderer>(meshes::box(Vec3(1)), makeMaterial({1, 1, 1, 1}));
  Entity& part = rt.createEntity("Lid", &e);
  // The lid is 0.5 high and rests on the box's top at 0.5, so its centre is at 0.75.
  part.transform().setLocalPosition({0, 0.75f, 0});
  part.addComponent<MeshRenderer>(meshes::box({1, 0.5f, 1}), makeMaterial({1, 1, 1, 1}));
  Highlight& h = e.addComponent<Highlight>();
  h.outline = false;
  h.seeThroughOpacity = 0.5f;

  Rect2D r;
  // The rectangle depends on the parts and the camera alone; it is available even while the
  // highlight has nothing to draw.
  ASSERT_TRUE(h.screenRect(*camera, r));
  EXPECT_NEAR(r.x + r.width / 2, 960, 0.5f);
  EXPECT_LT(r.width, 1920);

  HighlightPass pass;
  EXPECT_FALSE(h.pass(*camera, pass));  // no outline, intensity 0: nothing to draw
  h.setSeeThrough(2);
  // Intensity is clamped to 1.
  EXPECT_FLOAT_EQ(h.seeThrough(), 1);
  h.setSeeThrough(0.5f);
  ASSERT_TRUE(h.pass(*camera, pass));
  ASSERT_EQ(pass.parts.size(), 2u);  // the object and its child
  // Column 3 of a model matrix is its translation: the child's part carries its world position,
  // parent included.
  EXPECT_EQ(Vec3(pass.parts[1].model[3]), Vec3(0, 0.75f, 5));
  // The fill's alpha is the product of the colour's own alpha, the highlight's opacity of 0.5 and
  // the current intensity of 0.5.
  EXPECT_FLOAT_EQ(pass.fill.a, h.seeThroughColor.a * 0.5f * 0.5f);
  EXPECT_FLOAT_EQ(pass.seeThrough, 0.5f);
  EXPECT_EQ(pass.outline.a, 0);
  EXPECT_EQ(pass.viewport, camera->pixelRect());
  // A target on the camera's axis must land at the middle of clip space, which shows that the pass
  // carries this camera's matrix.
  const Vec4 centre = pass.viewProjection * Vec4(0, 0, 5, 1);
  EXPECT_NEAR(centre.x / centre.w, 0, 1e-4f);

  h.outline = true;
  h.setSeeThrough(0);
  // The same pass object is used again on purpose: its old parts must be replaced, or there would
  // be four. The outline alone is now reason enough for a pass, with a fill of zero alpha.
  ASSERT_TRUE(h.pass(*camera, pass));
  EXPECT_EQ(pass.parts.size(), 2u);  // refilled, not appended
  EXPECT_EQ(pass.outline, h.outlineColor);
  EXPECT_EQ(pass.fill.a, 0);
  e.transform().setPosition({0, 0, -5});
  EXPECT_FALSE(h.screenRect(*camera, r));
  EXPECT_FALSE(h.pass(*camera, pass));  // behind the camera
}

TEST_F(ScreenEffects, SeeThroughOpensPixelsInFrontOfTheSphereWithASoftRim) {
  // A sphere at (0, 0, 5), radius 1, half of it soft; the camera at the origin looks along +Z.
  const std::vector<SeeThroughSphere> spheres{{{0, 0, 5}, 1, 6, 0.2f, 0.5f}};
  struct Case {
    const char* name;
    float strength;
    Vec3 point;
    Vec3 camera;
    float opacity;
  };
  const Case cases[] = {
      {"strength 0 never opens", 0, {0, 0, 3}, {0, 0, 0}, 1},
      {"centre of the circle", 1, {0, 0, 3}, {0, 0, 0}, 0.2f},
      {"half strength blends", 0.5f, {0, 0, 3}, {0, 0, 0}, 0.6f},
      {"inside the solid core", 1, {0.2f, 0, 3}, {0, 0, 0}, 0.2f},        // 0.33 m off the ray at the centre
      {"in the middle of the rim", 1, {0.4552f, 0, 3}, {0, 0, 0}, 0.6f},  // 0.75 m off
      {"outside the circle", 1, {0.9f, 0, 3}, {0, 0, 0}, 1},
      {"behind the centre", 1, {0, 0, 6}, {0, 0, 0}, 1},
      {"camera too far away", 1, {0, 0, 3}, {0, 0, -2}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // What counts is the distance of the sphere's centre from the ray through the point, measured
    // square to the ray. For x = 0.4552 at z = 3 that is 5 * 0.1517 / sqrt(1 + 0.1517^2) = 0.75.
    // With half of the radius soft, the rim runs from 0.5 to 1, so this is halfway: 0.2 + 0.5 *
    // 0.8 = 0.6. For x = 0.9 the distance is about 1.44, outside. Only points nearer than the
    // centre open, and only with the camera within 6.
    EXPECT_NEAR(seeThroughOpacityAt(c.strength, c.point, c.camera, spheres), c.opacity, 2e-3f);
  }
  const std::vector<SeeThroughSphere> two{spheres[0], {{0, 0, 5}, 1, 6, 0.05f, 0.5f}};
  // Overlapping spheres do not multiply, which would give 0.2 * 0.05 = 0.01; the lowest opacity is
  // taken, here from the second in the list.
  EXPECT_NEAR(seeThroughOpacityAt(1, {0, 0, 3}, Vec3(0), two), 0.05f, 1e-4f);  // the most open wins
}

TEST_F(ScreenEffects, FrameRequestsFollowTheLiveEffects) {
  auto& effects = rt.system<EffectsSystem>();
  FrameEffects idle;
  effects.collect(idle);
  EXPECT_FALSE(idle.post.on);
  EXPECT_FALSE(idle.needsOffscreen());  // no effect on: the frame draws straight to the screen
  EXPECT_TRUE(idle.spheres.empty());
  EXPECT_TRUE(idle.highlights.empty());

  Entity& target = boxAt({0, 0, 5}).entity();
  target.addComponent<Highlight>();
  FrameEffects highlighted;
  effects.collect(highlighted);
  EXPECT_TRUE(highlighted.needsOffscreen());  // outlines test against the scene's depth
  // Switched off so that the next request holds night vision alone; with the highlight live it
  // would need the off-screen picture anyway.
  target.setActive(false);

  NightVision& nv = rt.createEntity("Goggles").addComponent<NightVision>();
  nv.setOn(true);
  FrameEffects goggles;
  effects.collect(goggles);
  EXPECT_TRUE(goggles.post.on);
  EXPECT_FALSE(goggles.needsOffscreen());  // the look is shaded into the surfaces
  nv.gain = 4;
  nv.fade = 0.25f;
  // Two volumes more than a frame can carry: the list must stop at the limit and not grow with the
  // scene. They stand 1 m apart along +X, so the entry at index 1 is the one at x = 1.
  for (int i = 0; i < kMaxSeeThroughSpheres + 2; ++i) {
    Entity& v = rt.createEntity("Volume");
    v.transform().setPosition({float(i), 0, 5});
    v.addComponent<SeeThroughVolume>().radius = 2;
  }
  target.setActive(true);
  FrameEffects on;
  effects.collect(on);
  EXPECT_TRUE(on.needsOffscreen());
  EXPECT_FLOAT_EQ(on.post.gain, 4);
  EXPECT_FLOAT_EQ(on.post.fade, 0.25f);
  ASSERT_EQ(on.spheres.size(), size_t(kMaxSeeThroughSpheres));
  EXPECT_EQ(on.spheres[1].centre, Vec3(1, 0, 5));
  EXPECT_FLOAT_EQ(on.spheres[1].radius, 2);
  EXPECT_EQ(on.highlights.size(), 1u);
}

TEST_F(ScreenEffects, PathLineIsARibbonThroughItsPoints) {
  PathLine& line = rt.createEntity("Route").addComponent<PathLine>();
  line.width = 0.5f;
  line.setPoints({{0, 0, 0}, {0, 0, 4}, {3, 0, 4}});
  // The segments measure 4 and 3. Each of the three points gives a pair of vertices across the
  // path, 6 in all, and each of the two segments two triangles, 12 indices.
  EXPECT_FLOAT_EQ(line.length(), 7);
  const Mesh& m = *line.mesh();
  ASSERT_EQ(m.vertices.size(), 6u);
  EXPECT_EQ(m.indices.size(), 12u);
  EXPECT_NEAR(glm::length(m.vertices[0].position - m.vertices[1].position), 0.5f, 1e-4f);
  EXPECT_NEAR(m.vertices[0].position.y, line.lift, 1e-5f);
  // The first segment runs along +Z, so its width lies along X: half of 0.5 to each side of the
  // point. The ribbon is also raised by the line's lift.
  EXPECT_NEAR(m.vertices[0].position.x, -0.25f, 1e-4f);  // across the first segment
  line.clear();
  EXPECT_TRUE(line.mesh()->indices.empty());
}

TEST_F(ScreenEffects, PathLineFollowsASourceAlongTheRoutersRoute) {
  PathLine& line = rt.createEntity("Route").addComponent<PathLine>();
  Entity& player = rt.createEntity("Player");
  line.follow(player, {10, 0, 0});
  EXPECT_EQ(line.points(), (std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}}));  // no router: straight

  int asked = 0;
  // Setting a router does not ask it for a route; the count is still 0 until the destination
  // changes, which asks at once and without a frame.
  line.setRouter([&](const Vec3& a, const Vec3& b) {
    ++asked;
    return std::vector<Vec3>{a, {a.x, 0, 5}, b};
  });
  line.repathInterval = 0.5f;
  player.transform().setPosition({2, 0, 0});
  line.setDestination({10, 0, 8});
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(line.points().back(), Vec3(10, 0, 8));
  player.transform().setPosition({4, 0, 0});
  // 15 frames are about 0.25 s, short of the 0.5 s interval, so the route still starts where the
  // player stood when it was asked for. The next 20 bring it to about 0.58 s: one more request,
  // from the new position.
  frame(15);
  EXPECT_EQ(line.points().front(), Vec3(2, 0, 0));  // not yet asked again
  frame(20);
  EXPECT_EQ(line.points().front(), Vec3(4, 0, 0));
  EXPECT_EQ(asked, 2);

  player.destroy();
  frame(60);
  // Losing the followed entity ends the following but does not clear the line.
  EXPECT_FALSE(line.following());
  EXPECT_EQ(line.points().size(), 3u);  // the last route stays drawn
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST_F(EffectsFixture, IconStudioFramesTheModelOnItsOwnStageAndStillIconsShootOnce) {
  IconShot shot{meshes::box({2, 1, 0.5f}), {makeMaterial({1, 1, 1, 1})}};
  shot.width = 96;
  auto& studio = rt.system<IconStudio>();
  // The same shot twice gives two pictures, each with its own camera and stage; results are not
  // shared between calls.
  RenderTexturePtr first = studio.shoot(shot);
  RenderTexturePtr second = studio.shoot(shot);
  EXPECT_EQ(first->width(), 96);
  EXPECT_NE(first, second);

  std::vector<Camera*> iconCams;
  // Icon cameras are told from the main camera by drawing into a texture.
  for (Camera* c : rt.system<RenderSystem>().cameras())
    if (c->targetTexture) iconCams.push_back(c);
  ASSERT_EQ(iconCams.size(), 2u);
  EXPECT_GE(glm::length(iconCams[0]->transform().position() - iconCams[1]->transform().position()),
            IconStudio::kStageSpacing - 1e-3f);
  // Every vertex of the model is in the picture, and the main camera is far out of reach.
  const MeshRenderer* model = nullptr;
  // A stage's camera and model share a parent, which is how the model that belongs to the first
  // camera is found.
  for (MeshRenderer* r : rt.findComponents<MeshRenderer>())
    if (r->entity().parent() == iconCams[0]->entity().parent()) model = r;
  ASSERT_NE(model, nullptr);
  const Bounds b = model->worldBounds();
  for (const Vertex& vert : model->mesh->vertices) {
    // In viewport space x and y run from 0 to 1 across the picture and z is the depth, so each
    // vertex is checked against all four sides and both clip planes.
    const Vec3 v = iconCams[0]->worldToViewportPoint(model->transform().transformPoint(vert.position));
    EXPECT_GT(v.z, iconCams[0]->nearClip);
    EXPECT_LT(v.z, iconCams[0]->farClip);
    EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << v.x << " " << v.y;
  }
  EXPECT_GT(glm::length(b.center() - camera->transform().position()), camera->farClip);

  // Nothing is drawn here, so a frame passing is not enough to switch an icon camera off. Its
  // texture must first record a rendered frame; the next frame then disables that camera alone,
  // and the second, whose picture is still owed, stays on.
  frame();
  EXPECT_TRUE(iconCams[0]->enabled());
  first->setRenderedFrame(1);  // what drawing the picture records
  frame();
  EXPECT_FALSE(iconCams[0]->enabled());
  EXPECT_TRUE(iconCams[1]->enabled());
}

}  // namespace
}  // namespace eng::test
