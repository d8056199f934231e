// The real "Game" scene on a fresh preference file, for tests that play whole days.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "checkpoint/manager.h"
#include "engine/core/core.h"
#include "scenes/game/auto_guard.h"
#include "scenes/game/game_scene.h"
#include "tests/test_dir.h"
#include "ui/popup.h"

namespace scenetest {

namespace fs = std::filesystem;

constexpr float kFrame = 1.f / 60.f;
constexpr float kDayLimit = 600;  // seconds of game time a day may take at most

inline std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The runtime set-up of a test on the real "Game" scene: seeded, the content and its layer table, a
// preference file in dir (a fresh TestDir) that starts on day, and the scene registered (not yet
// loaded).
inline void prepareGame(eng::Runtime& rt, const fs::path& dir, int day, uint64_t seed) {
  rt.random().seed(seed);
  rt.setContentDir(GW_CONTENT_DIR);
  rt.layers().loadJson(readFile(fs::path(GW_CONTENT_DIR) / "layers.json"), "layers.json");
  rt.setPrefs(std::make_unique<eng::Prefs>(dir / "prefs.json"));
  rt.prefs().setInt("DayNum", day);
  scenes::registerGame(rt);
}

// Closes the day's introductions one after another through their resume button, then presses E for
// the gate, as a player does at the start of a shift.
inline ::testing::AssertionResult closeIntroductionsAndOpenGate(eng::Runtime& rt, float limit = 30) {
  auto* popup = rt.findComponent<gw::Popup>();
  auto* m = rt.findComponent<gw::Manager>();
  if (!popup || !m) return ::testing::AssertionFailure() << "no popup or shift manager";
  for (float t = 0; !m->CanOpenGate; t += kFrame) {
    if (t > limit) return ::testing::AssertionFailure() << "the gate never let itself open";
    if (popup->ResumeButton && popup->ResumeButton->activeSelf()) popup->ClosePopUp();
    rt.frame(kFrame);
  }
  rt.input().pressKey(eng::Key::E);
  rt.frame(kFrame);
  rt.input().releaseKey(eng::Key::E);
  return ::testing::AssertionSuccess();
}

class GameSceneTest : public ::testing::Test {
 protected:
  GameSceneTest(int day, uint64_t seed) : day_(day), seed_(seed) {}

  TestDir dir{"gw_game_"};  // before the runtime: it outlives the runtime's last write
  eng::Runtime rt;
  int reloads = 0;  // day ends: reloads of "Game" from "Game"

  void SetUp() override {
    eng::log().startCapture();
    prepareGame(rt, dir, day_, seed_);
    rt.prefs().setInt("Tag", 0);
    rt.addSceneListener([this](const std::string& from, const std::string& to) {
      if (from == "Game" && to == "Game") ++reloads;
    });
  }
  void TearDown() override { eng::log().stopCapture(); }

  // Loads "Game" with the scripted guard and runs the frame in which the shift builds its pool.
  gw::Manager& start(gw::AutoGuard::Mode mode) {
    rt.loadSceneNow(scenes::kGameScene);
    EXPECT_NE(gw::AutoGuard::attach(rt, mode), nullptr);
    rt.frame(kFrame);
    return *rt.findWithTag("Manager")->getComponent<gw::Manager>();
  }

  // The preference file as the next run reads it.
  eng::Prefs saved() const { return eng::Prefs(dir / "prefs.json"); }

 private:
  int day_;
  uint64_t seed_;
};

}  // namespace scenetest
