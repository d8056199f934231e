// The real "Game" scene of one day on a fresh preference file, driven by injected keys and clicks.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "checkpoint/manager.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/listener.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "player/inventory.h"
#include "player/player_controller.h"
#include "scenes/game/game_scene.h"
#include "tests/test_dir.h"
#include "ui/popup.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"

namespace uitest {

namespace fs = std::filesystem;

constexpr float kFrame = 1.f / 60.f;
constexpr int kWaitLimit = 60 * 120;  // frames a wait may take at most

inline std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class InterfaceTest : public ::testing::Test {
 protected:
  TestDir dir{"gw_ui_"};  // before the runtime: it outlives the runtime's last write
  eng::Runtime rt;
  gw::Manager* m = nullptr;
  gw::UIManager* ui = nullptr;

  void SetUp() override {
    eng::log().startCapture();
    rt.random().seed(5);
    rt.setContentDir(GW_CONTENT_DIR);
    rt.layers().loadJson(readFile(fs::path(GW_CONTENT_DIR) / "layers.json"), "layers.json");
    rt.setPrefs(std::make_unique<eng::Prefs>(dir / "prefs.json"));
    rt.prefs().setInt("Tag", 0);
    scenes::registerGame(rt);
  }
  void TearDown() override { eng::log().stopCapture(); }

  // Loads "Game" on day and runs the frame in which the shift builds its pool.
  void start(int day, const char* lang = "en") {
    rt.prefs().setInt("DayNum", day);
    rt.prefs().setString("Lang", lang);
    rt.loadSceneNow(scenes::kGameScene);
    rt.frame(kFrame);
    m = rt.findWithTag("Manager")->getComponent<gw::Manager>();
    ui = m->entity().getComponent<gw::UIManager>();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(kFrame);
  }
  // Runs frames until done holds; false when it never did.
  bool runUntil(const std::function<bool()>& done) {
    for (int i = 0; i < kWaitLimit; ++i) {
      if (done()) return true;
      rt.frame(kFrame);
    }
    return done();
  }
  // A key pressed and released as a player would: down for one frame.
  void tap(eng::Key key) {
    rt.input().pressKey(key);
    rt.frame(kFrame);
    rt.input().releaseKey(key);
    rt.frame(kFrame);
  }
  // A left click in the middle of the UI entity, where it stands on screen.
  void click(eng::Entity& e) {
    auto* rect = e.getComponent<eng::RectTransform>();
    ASSERT_NE(rect, nullptr);
    ASSERT_NE(rect->canvas(), nullptr);
    rt.input().setMousePosition(rect->canvas()->canvasToScreen(rect->canvasRect().center()));
    rt.input().pressMouse(eng::MouseButton::Left);
    rt.frame(kFrame);
    rt.input().releaseMouse(eng::MouseButton::Left);
    rt.frame(kFrame);
  }

  gw::Popup& popup() { return *m->entity().getComponent<gw::Popup>(); }
  gw::TAB& tab() { return *ui->TabMenu->getComponent<gw::TAB>(); }
  gw::Inventory& inventory() { return *rt.findWithTag("Player")->getComponent<gw::Inventory>(); }
  eng::Entity& verdictButton(gw::OnButton::ButtonType type) {
    for (gw::OnButton* b : ui->TabMenu->getComponentsInChildren<gw::OnButton>(true))
      if (b->button_type == type) return b->entity();
    ADD_FAILURE() << "no verdict button";
    return *ui->TabMenu;
  }
  bool popupShown() const { return ui->PopupShowObj && ui->PopupShowObj->activeSelf(); }

  // Closes the day's introductions one after another through their resume button.
  void closeIntroductions() {
    while (popupShown()) {
      ASSERT_TRUE(runUntil([&] { return popup().ResumeButton->activeSelf(); }));
      click(*popup().ResumeButton);
    }
  }
  // Waits for the day to let the gate open (the day's introductions are closed through their button).
  void untilGateMayOpen() {
    ASSERT_TRUE(runUntil([&] { return m->CanOpenGate || popupShown(); }));
    closeIntroductions();
    ASSERT_TRUE(runUntil([&] { return m->CanOpenGate; }));
  }
  // Opens the gate and waits for the visitor to let the tablet open.
  void untilVisitorWaits() {
    untilGateMayOpen();
    tap(eng::Key::E);
    ASSERT_TRUE(runUntil([&] { return m->CanOpenTab; }));
  }
};

}  // namespace uitest
