#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/core.h"
#include "engine/render/render.h"

using namespace eng;

namespace {

Camera& makeCamera(Runtime& rt, Vec3 position, Vec3 target) {
  Entity& e = rt.createEntity("Camera");
  e.transform().setPosition(position);
  e.transform().lookAt(target);
  return e.addComponent<Camera>();
}

MeshRenderer& makeBox(Runtime& rt, const char* name, Vec3 position, int layer) {
  Entity& e = rt.createEntity(name);
  e.setLayer(layer);
  e.transform().setPosition(position);
  return e.addComponent<MeshRenderer>(meshes::box({1, 1, 1}), makeMaterial({1, 1, 1, 1}));
}

bool sees(RenderSystem& rs, const Camera& c, const MeshRenderer& r) {
  const auto v = rs.visibleTo(c);
  return std::find(v.begin(), v.end(), &r) != v.end();
}

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Cameras, CullingMaskViewAndEnabledStateDecideWhatIsDrawn) {
  Runtime rt;
  auto& rs = rt.system<RenderSystem>();
  Camera& main = makeCamera(rt, {0, 0, -10}, {0, 0, 0});
  Camera& xray = makeCamera(rt, {0, 0, -10}, {0, 0, 0});
  xray.cullingMask = 1u << 12;
  MeshRenderer& wall = makeBox(rt, "wall", {0, 0, 0}, 0);
  MeshRenderer& organ = makeBox(rt, "organ", {0, 0, 1}, 12);
  MeshRenderer& behind = makeBox(rt, "behind", {0, 0, -20}, 0);
  MeshRenderer& judged = makeBox(rt, "judged", {0, 0, 2}, 13);
  main.cullingMask = ~(1u << 13);

  EXPECT_TRUE(sees(rs, main, wall));
  EXPECT_TRUE(sees(rs, main, organ));
  EXPECT_FALSE(sees(rs, main, judged)) << "layer 13 is masked out";
  EXPECT_FALSE(sees(rs, main, behind)) << "outside the view";
  EXPECT_FALSE(sees(rs, xray, wall));
  EXPECT_TRUE(sees(rs, xray, organ));

  wall.setEnabled(false);
  organ.entity().setActive(false);
  EXPECT_FALSE(sees(rs, main, wall)) << "a disabled renderer is not drawn";
  EXPECT_FALSE(sees(rs, main, organ)) << "nor one in an inactive entity";
  wall.setEnabled(true);
  EXPECT_TRUE(sees(rs, main, wall));
  wall.entity().destroy();
  rt.frame(1 / 60.f);
  EXPECT_EQ(std::count(rs.renderers().begin(), rs.renderers().end(), &wall), 0) << "destroyed renderers leave the list";
  EXPECT_EQ(rs.renderers().size(), 2u);
}

TEST(Cameras, RenderTextureCamerasDrawFirstThenByDepth) {
  Runtime rt;
  auto& rs = rt.system<RenderSystem>();
  Camera& overlay = makeCamera(rt, {0, 0, 0}, {0, 0, 1});
  overlay.depth = 5;
  Camera& main = makeCamera(rt, {0, 0, 0}, {0, 0, 1});
  main.depth = -1;
  main.entity().setTag(Camera::kMainTag);
  Camera& monitor = makeCamera(rt, {0, 0, 0}, {0, 0, 1});
  monitor.depth = 10;
  monitor.targetTexture = std::make_shared<RenderTexture>(64, 32);
  EXPECT_EQ(rs.drawOrder(), (std::vector<Camera*>{&monitor, &main, &overlay}));
  EXPECT_EQ(Camera::main(rt), &main);
  EXPECT_EQ(monitor.targetSize(), Vec2(64, 32));
  main.setEnabled(false);
  EXPECT_EQ(Camera::main(rt), nullptr);
}

TEST(Cameras, ViewportAndScreenPointsMapToWorldAndBack) {
  Runtime rt;
  rt.input().setScreenSize({1280, 720});
  Camera& c = makeCamera(rt, {1, 2, 3}, {1, 2, 13});
  c.fieldOfView = 90;
  expectNear(c.viewportToWorldPoint({0.5f, 0.5f, 4}), {1, 2, 7});
  // 90 degrees vertically: the top edge at distance d is d above the axis; aspect widens x.
  expectNear(c.viewportToWorldPoint({0.5f, 1, 2}), {1, 4, 5});
  expectNear(c.viewportToWorldPoint({1, 0.5f, 2}), {1 + 2 * 1280.f / 720.f, 2, 5});
  const Vec3 points[] = {{0.1f, 0.2f, 1}, {0.9f, 0.7f, 30}, {0.5f, 0.01f, 0.5f}};
  for (const Vec3& p : points) expectNear(c.worldToViewportPoint(c.viewportToWorldPoint(p)), p);
  expectNear(c.worldToScreenPoint({1, 2, 10}), {640, 360, 7});
  const ViewRay ray = c.screenPointToRay({1280, 360});
  expectNear(ray.origin, {1, 2, 3});
  expectNear(ray.direction, glm::normalize(Vec3(1280.f / 720.f, 0, 1)));
  EXPECT_LT(c.worldToViewportPoint({1, 2, 0}).z, 0) << "points behind the camera have negative depth";

  // A camera in the right half of the screen maps its own pixels.
  c.viewport = {0.5f, 0, 0.5f, 1};
  expectNear(c.worldToScreenPoint({1, 2, 10}), {960, 360, 7});
  expectNear(c.screenToWorldPoint({960, 360, 5}), {1, 2, 8});
}

TEST(Cameras, OrthographicViewportSpansItsSize) {
  Runtime rt;
  rt.input().setScreenSize({200, 100});
  Camera& c = makeCamera(rt, {0, 10, 0}, {0, 0, 0});
  c.orthographic = true;
  c.orthographicSize = 5;
  const Vec3 corner = c.viewportToWorldPoint({1, 1, 10});
  EXPECT_NEAR(corner.y, 0, 1e-3f);
  EXPECT_NEAR(std::abs(corner.x), 10, 1e-3f) << "aspect 2 doubles the half width";
  EXPECT_NEAR(std::abs(corner.z), 5, 1e-3f);
  const ViewRay ray = c.viewportPointToRay({0.25f, 0.5f});
  expectNear(ray.direction, {0, -1, 0});
}

namespace {

// A 4 x 3 x 4 m room around the origin with a window in its +Z wall (2 m wide, 1 to 2 m up) and a
// doorway in its -X wall.
SkyRoom testRoom() {
  SkyRoom room{{-2, 0, -2}, {2, 3, 2}, {}};
  room.openings.push_back({Vec3{-1, 1, 2}, Vec3{1, 1, 2}, Vec3{1, 2, 2}, Vec3{-1, 2, 2}});
  room.openings.push_back({Vec3{-2, 0, -0.5f}, Vec3{-2, 0, 0.5f}, Vec3{-2, 2, 0.5f}, Vec3{-2, 2, -0.5f}});
  return room;
}

bool holds(const Rect2D& r, Vec3 screen) {
  return screen.x >= r.x && screen.x <= r.xMax() && screen.y >= r.y && screen.y <= r.yMax();
}

}  // namespace

TEST(Cameras, SkyIsDrawnOnlyWhereARoomsOpeningsAndItsGroundLeaveItInView) {
  Runtime rt;
  rt.input().setScreenSize({1280, 720});
  std::vector<SkyRoom> rooms{testRoom()};
  Camera& c = makeCamera(rt, {0, 1.6f, 0}, {0, 1.6f, 10});
  const Rect2D full = c.pixelRect();
  const auto sky = [&] { return skyRect(c.viewMatrix(), c.projectionMatrix(), c.transform().position(), rooms, full); };

  // Facing the window: every corner of it is in the rectangle, which leaves out most of the picture.
  Rect2D r = sky();
  for (const Vec3& corner : rooms[0].openings[0]) EXPECT_TRUE(holds(r, c.worldToScreenPoint(corner))) << corner.y;
  EXPECT_LT(r.width * r.height, 0.5f * full.width * full.height);
  EXPECT_GT(r.width * r.height, 0);
  const Rect2D throughWindow = r;

  // The ground hides what lies more than 5 degrees under the horizon: the rectangle's foot rises well
  // above the window's sill (17 degrees down) but keeps the view 4.5 degrees down.
  rooms[0].groundBelow = 5;
  r = sky();
  EXPECT_GT(r.y, throughWindow.y + 50);
  EXPECT_TRUE(holds(r, c.worldToScreenPoint({0, 1.6f - 2 * std::tan(glm::radians(4.5f)), 2})));
  EXPECT_TRUE(holds(r, c.worldToScreenPoint({1, 2, 2})));
  rooms[0].groundBelow = -1;

  // Facing the wall without openings: no sky at all.
  c.transform().lookAt({10, 1.6f, 0});
  r = sky();
  EXPECT_EQ(r.width * r.height, 0);

  // Beside the doorway, looking along its wall: the doorway's outline passes behind the eye, and what
  // lies in front of it reaches the picture's edge.
  c.transform().setPosition({-1.8f, 1.6f, 0});
  c.transform().lookAt({-1.8f, 1.6f, 10});
  r = sky();
  EXPECT_GT(r.width * r.height, 0);
  EXPECT_EQ(r.x, full.x);

  // Outside the room nothing is known: the whole picture.
  c.transform().setPosition({0, 1.6f, 5});
  EXPECT_EQ(sky(), full);
}
