// Whole vehicle days through the real "Game" scene, played by the scripted guard: every vehicle
// drives to the inspection point, is judged, and leaves by the clear point or the crane.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "checkpoint/auto_guard.h"
#include "checkpoint/crane.h"
#include "checkpoint/manager.h"
#include "engine/core/core.h"
#include "scenes/game/game_scene.h"
#include "visitors/vehicle.h"

namespace {

namespace fs = std::filesystem;
using gw::AutoGuard;

constexpr float kFrame = 1.f / 60.f;
constexpr float kDayLimit = 600;  // seconds of game time a day may take at most

// What one vehicle did during the day.
struct Trip {
  bool inspected = false;  // stood at the inspection point while the tablet could open
  bool lifted = false;     // hung from the crane's hook
  bool gone = false;       // removed itself, or was removed by the crane
};

class VehicleDay : public ::testing::Test {
 protected:
  fs::path prefsFile =
      fs::temp_directory_path() / ("gw_vehicle_day_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
  eng::Runtime rt;
  int reloads = 0;

  void SetUp() override {
    fs::remove(prefsFile);
    eng::log().startCapture();
    rt.random().seed(3);
    rt.setContentDir(GW_CONTENT_DIR);
    std::ifstream layers(fs::path(GW_CONTENT_DIR) / "layers.json");
    rt.layers().loadJson(std::string(std::istreambuf_iterator<char>(layers), {}), "layers.json");
    rt.setPrefs(std::make_unique<eng::Prefs>(prefsFile));
    rt.prefs().setInt("DayNum", 4);
    rt.addSceneListener([this](const std::string& from, const std::string& to) { reloads += from == to; });
  }
  void TearDown() override {
    eng::log().stopCapture();
    fs::remove(prefsFile);
  }

  gw::Manager& start(AutoGuard::Mode mode) {
    scenes::registerGame(rt);
    rt.loadSceneNow(scenes::kGameScene);
    EXPECT_NE(AutoGuard::attach(rt, mode), nullptr);
    rt.frame(kFrame);  // the shift builds its pool before its first frame
    return *rt.findWithTag("Manager")->getComponent<gw::Manager>();
  }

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

  eng::Prefs saved() const { return eng::Prefs(prefsFile); }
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

}  // namespace
