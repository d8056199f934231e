// Whole vehicle days through the real "Game" scene, played by the scripted guard: every vehicle
// drives to the inspection point, is judged, and leaves by the clear point or the crane.
#include <gtest/gtest.h>

#include <cmath>

#include "../game_fixture.h"
#include "../mesh_checks.h"
#include "checkpoint/crane.h"
#include "checkpoint/enum_names.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sky_openings.h"
#include "visitors/vehicle.h"

namespace {

using namespace scenetest;
using gw::AutoGuard;

// What one vehicle did during the day.
struct Trip {
  bool inspected = false;  // stood at the inspection point while the tablet could open
  bool lifted = false;     // hung from the crane's hook
  bool gone = false;       // removed itself, or was removed by the crane
};

class VehicleDay : public GameSceneTest {
 protected:
  VehicleDay() : GameSceneTest(4, 3) {}

  // Plays the day to the reload of "Game", watching every vehicle of the pool.
  std::vector<Trip> playDay(gw::Manager& m) {
    std::vector<eng::Ref<gw::Vehicle>> pool;
    for (const auto& e : m.VehiclePoolList) pool.emplace_back(e->getComponent<gw::Vehicle>());
    const float checkX = m.AllPoints[0]->transform().position().x;
    eng::Ref<eng::Entity> hook = m.Crane->getComponent<gw::Crane>()->CraneRoot;
    std::vector<Trip> out(pool.size());
    for (float t = 0; t < kDayLimit && reloads == 0; t += kFrame) {
      for (size_t i = 0; i < pool.size(); ++i) {
        gw::Vehicle* v = pool[i].get();
        out[i].gone = !v;
        if (!v) continue;
        const bool atCheck = std::abs(v->transform().position().x - checkX) < gw::Vehicle::kArriveDistance;
        out[i].inspected |= atCheck && m.CanOpenTab && m.car.get() == v;
        out[i].lifted |= hook && v->entity().parent() == hook.get();
      }
      rt.frame(kFrame);
    }
    return out;
  }
};

TEST_F(VehicleDay, RightVerdictsEarnOneTagPerVehicle) {
  gw::Manager& m = start(AutoGuard::Mode::Right);
  ASSERT_EQ(m.gameType, gw::ManagerGameType::Vehicle);
  const auto count = static_cast<int>(m.VehiclePoolList.size());
  ASSERT_GE(count, 3);
  std::vector<bool> infected;
  for (const auto& e : m.VehiclePoolList)
    infected.push_back(e->getComponent<gw::Vehicle>()->infected_type != gw::VehicleInfected::None);
  const std::vector<Trip> trips = playDay(m);
  ASSERT_EQ(reloads, 1) << "the day did not end";
  for (size_t i = 0; i < trips.size(); ++i) {
    SCOPED_TRACE("vehicle " + std::to_string(i));
    EXPECT_TRUE(trips[i].inspected);
    EXPECT_TRUE(trips[i].gone);
    EXPECT_EQ(trips[i].lifted, infected[i]);  // the right verdict hands the infected to the crane
  }
  EXPECT_EQ(eng::log().countLine("CORRECT"), count);
  EXPECT_EQ(eng::log().countLine("WRONG"), 0);
  EXPECT_EQ(saved().getInt("DayNum"), 5);
  EXPECT_EQ(saved().getInt("Tag"), count);
}

TEST_F(VehicleDay, WrongVerdictsNeverScore) {
  gw::Manager& m = start(AutoGuard::Mode::Wrong);
  const auto count = static_cast<int>(m.VehiclePoolList.size());
  const std::vector<Trip> trips = playDay(m);
  ASSERT_EQ(reloads, 1) << "the day did not end";
  for (const Trip& t : trips) EXPECT_TRUE(t.gone);
  EXPECT_EQ(eng::log().countLine("WRONG"), count);
  EXPECT_EQ(saved().getInt("DayNum"), 5);
  EXPECT_EQ(saved().getInt("Tag"), 0);
}

// Every model, standing at the inspection point as it arrives there, is wholly inside the guard's
// view from the shift spot, clear of the edges where the booth's walls close in.
TEST_F(VehicleDay, EveryModelAtTheInspectionPointIsWellInsideTheGuardsView) {
  gw::Manager& m = start(AutoGuard::Mode::Right);
  for (int i = 0; i < 30; ++i) rt.frame(kFrame);  // the guard is placed a tenth of a second in
  rt.input().setScreenSize({1280, 720});
  const eng::Camera* eyes = eng::Camera::main(rt);
  ASSERT_NE(eyes, nullptr);
  const eng::Vec3 check = m.AllPoints[0]->transform().position();

  // What the guard's view draws: no closed mesh is drawn from both sides (its back faces would only
  // cost pixels), and the sky the booth's window shows straight ahead, just above the horizon, lies in
  // the rectangle the sky is drawn in, which leaves out part of the picture.
  auto& render = rt.system<eng::RenderSystem>();
  for (const eng::MeshRenderer* r : render.visibleTo(*eyes))
    EXPECT_FALSE(shadesHiddenBackFaces(*r)) << r->entity().name();
  const eng::Vec3 eye = eyes->transform().position();
  const eng::Vec3 ahead = glm::normalize(eng::Vec3(eyes->transform().forward().x, 0, eyes->transform().forward().z));
  const eng::Rect2D picture = eyes->pixelRect();
  const eng::Rect2D sky =
      eng::skyRect(eyes->viewMatrix(), eyes->projectionMatrix(), eye, render.settings().skyRooms, picture);
  EXPECT_LT(sky.width * sky.height, 0.9f * picture.width * picture.height);
  const eng::Vec3 horizon = eyes->worldToScreenPoint(eye + ahead * 100.f + eng::Vec3(0, 3, 0));
  EXPECT_TRUE(horizon.x >= sky.x && horizon.x <= sky.xMax() && horizon.y >= sky.y && horizon.y <= sky.yMax())
      << horizon.x << " " << horizon.y;

  constexpr float kMargin = 0.12f;  // of the view's width and height kept clear on each side
  for (const gw::VehicleList& model : m.Vehicle_Type) {
    SCOPED_TRACE(std::string(gw::enumName(model.VehicleType)));
    eng::Entity* e = nullptr;
    const eng::TemplateFn* fn = rt.findTemplate(model.Prefab);
    ASSERT_NE(fn, nullptr);
    rt.construct([&] { e = (*fn)(rt); });  // keeping the template's height, as the pool does
    ASSERT_NE(e, nullptr);
    auto* v = e->getComponent<gw::Vehicle>();
    const eng::Vec3 own = e->transform().position();
    // As the pool creates it (x and z of the spawn point) and as it stops (x of the inspection point).
    e->transform().setPosition({check.x + v->Xoffset, own.y, m.VehicleSpawnPoint->transform().position().z});
    for (const eng::MeshRenderer* r : e->getComponentsInChildren<eng::MeshRenderer>()) {
      if (!r->isActiveAndEnabled()) continue;
      const eng::Bounds b = r->worldBounds();
      for (int corner = 0; corner < 8; ++corner) {
        const eng::Vec3 p{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                          corner & 4 ? b.max.z : b.min.z};
        const eng::Vec3 seen = eyes->worldToViewportPoint(p);
        EXPECT_GT(seen.z, 0) << r->entity().name();
        EXPECT_GT(seen.x, kMargin) << r->entity().name();
        EXPECT_LT(seen.x, 1 - kMargin) << r->entity().name();
        EXPECT_GT(seen.y, kMargin) << r->entity().name();
        EXPECT_LT(seen.y, 1 - kMargin) << r->entity().name();
      }
    }
    e->destroy();
    rt.frame(kFrame);
  }
}

}  // namespace
