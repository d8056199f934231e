// The game interface's keys, panels, pausing and cursor on the real "Game" scene.
#include "checkpoint/shift_links.h"
#include "interface_fixture.h"

namespace uitest {
namespace {

// A mission manager whose panel opening is counted.
class CountingMissions : public gw::MissionManagerLink {
 public:
  int opened = 0;
  // A fixed price whichever mission is asked about; the test reads just the count of openings.
  std::optional<int> missionCost(int) const override { return 1; }
  void OpenMission() override { ++opened; }
};

using UIManagerTest = InterfaceTest;

TEST_F(UIManagerTest, PDuringAPopupDoesNothing) {
  start(3);
  ASSERT_TRUE(runUntil([&] { return popupShown(); }));
  EXPECT_EQ(rt.time().timeScale(), 0);
  tap(eng::Key::P);
  // The popup has already stopped time, so the time scale cannot tell whether P opened the menu.
  // The flag and the panel's own state can.
  EXPECT_FALSE(ui->menuopened);
  EXPECT_FALSE(ui->Menu->activeSelf());
  // Day 3 introduces the X-ray, the bite and the infected organs in turn, one header at a time; the
  // game stays stopped between them, and the last resume button brings time back.
  ASSERT_EQ(popup().shows(), 3);
  // The header expected for each of the three introductions: the X-ray uses header 0, and the bite
  // and the infected organs share header 1. The resume button is awaited before each round,
  // because the next introduction need not be up right after the click.
  for (int header : {0, 1, 1}) {
    ASSERT_TRUE(runUntil([&] { return popup().ResumeButton->activeSelf(); }));
    for (int h = 0; h < 3; ++h) EXPECT_EQ(popup().UIObjects[h]->activeSelf(), h == header) << "header " << h;
    EXPECT_EQ(rt.time().timeScale(), 0);
    click(*popup().ResumeButton);
  }
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(rt.time().timeScale(), 1);
}

// The day's popup falls due while the pause menu is open. It must hold back until the menu closes
// and then still appear, not get lost.
TEST_F(UIManagerTest, ThePopupWaitsForThePauseMenuToClose) {
  start(3);
  frames(30);  // during the day title
  tap(eng::Key::P);
  ASSERT_TRUE(ui->menuopened);
  popup().daystart = true;  // the title's last frame came with the key
  // Frames go on running while the game is paused, so the popup has 120 chances to show itself
  // over the menu.
  frames(120);
  EXPECT_FALSE(popupShown());
  tap(eng::Key::P);
  ASSERT_TRUE(runUntil([&] { return popupShown(); }));
  closeIntroductions();
  EXPECT_EQ(rt.time().timeScale(), 1);
}

TEST_F(UIManagerTest, TheMenuPausesTimeAndSoundAndFreesTheCursor) {
  start(11);
  untilGateMayOpen();
  EXPECT_TRUE(rt.input().cursorLocked());
  tap(eng::Key::P);
  EXPECT_TRUE(ui->menuopened);
  EXPECT_EQ(rt.time().timeScale(), 0);
  EXPECT_TRUE(rt.system<eng::AudioSystem>().paused());
  EXPECT_FALSE(rt.input().cursorLocked());
  EXPECT_TRUE(rt.input().cursorVisible());
  // Pausing also switches the player's controller off, beyond stopping time.
  EXPECT_FALSE(rt.findWithTag("Player")->getComponent<gw::PlayerController>()->isActiveAndEnabled());
  tap(eng::Key::P);
  EXPECT_FALSE(ui->menuopened);
  EXPECT_EQ(rt.time().timeScale(), 1);
  EXPECT_FALSE(rt.system<eng::AudioSystem>().paused());
  EXPECT_TRUE(rt.input().cursorLocked());
}

TEST_F(UIManagerTest, ExitFromThePauseMenuLoadsTheMenuRunning) {
  // The registered scene is empty, so nothing in it could restart time or sound. The exit itself
  // has to undo the pause.
  rt.registerScene(gw::kMenuScene, [](eng::Runtime&) {});
  start(11);
  untilGateMayOpen();
  tap(eng::Key::P);
  eng::Button* exit = nullptr;
  for (eng::Button* b : ui->Menu->getComponentsInChildren<eng::Button>())
    if (b->entity().name() == "Exit") exit = b;
  ASSERT_NE(exit, nullptr);
  click(exit->entity());
  // The new scene is looked for one frame after the click.
  frames(1);
  EXPECT_EQ(rt.sceneName(), gw::kMenuScene);
  EXPECT_EQ(rt.time().timeScale(), 1) << "the menu does not start stopped";
  EXPECT_FALSE(rt.system<eng::AudioSystem>().paused());
}

TEST_F(UIManagerTest, EWithTheTabletOpenDoesNotOpenTheGate) {
  start(11);
  untilVisitorWaits();
  tap(eng::Key::Tab);
  ASSERT_TRUE(ui->TabOpened);
  // Opening the tablet swaps two views: the player's camera holder goes off and the visitor's
  // camera comes on. A listener must still be found after the swap, and closing the tablet swaps
  // them back.
  EXPECT_FALSE(ui->CameraHolder->activeSelf());
  EXPECT_TRUE(ui->CurrentSurvivorCamera->activeSelf());
  EXPECT_NE(rt.findComponent<eng::AudioListener>(), nullptr) << "the visitor is still heard";
  // Remembered because letting the next visitor in would change the number; an equal value after E
  // means that the gate stayed shut.
  const int next = m->HumanNum;
  m->CanOpenGate = true;  // as if the gate were free: the open tablet alone must refuse
  m->HumanOnScene = false;
  tap(eng::Key::E);
  EXPECT_EQ(m->HumanNum, next);
  tap(eng::Key::Tab);
  EXPECT_FALSE(ui->TabOpened);
  EXPECT_TRUE(ui->CameraHolder->activeSelf());
  EXPECT_FALSE(ui->CurrentSurvivorCamera->activeSelf());
}

// The mission panel runs time at kMissionTimeScale. If the menu took that as the speed to return
// to, closing it would leave the game at the wrong pace, so the second P has to give exactly 1.
TEST_F(UIManagerTest, TheMenuFromTheMissionPanelReturnsToNormalSpeed) {
  start(11);
  // The counting manager and an inactive, empty panel are linked into the interface by hand,
  // before F is pressed.
  auto& missions = rt.createEntity("Missions").addComponent<CountingMissions>();
  eng::Entity& panel = rt.createEntity("MissionMenu");
  panel.setActive(false);
  ui->mmision = &missions;
  ui->MissionMenu = &panel;
  untilGateMayOpen();
  frames(1);  // the shift derives the mission flag from the gate
  ASSERT_TRUE(m->CanOpenMission);
  tap(eng::Key::F);
  ASSERT_TRUE(ui->ShowMission);
  EXPECT_EQ(missions.opened, 1);
  EXPECT_FLOAT_EQ(rt.time().timeScale(), gw::UIManager::kMissionTimeScale);
  // The weapon canvas is hidden by a scale of 0 and must be back at 1 once both the panel and the
  // menu are closed.
  EXPECT_EQ(ui->WeaponRootCanvas->transform().localScale(), eng::Vec3(0));
  // E does nothing over the mission panel either.
  const int next = m->HumanNum;
  tap(eng::Key::E);
  EXPECT_EQ(m->HumanNum, next);
  tap(eng::Key::P);
  EXPECT_FALSE(ui->ShowMission);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(ui->menuopened);
  tap(eng::Key::P);
  EXPECT_EQ(rt.time().timeScale(), 1);
  EXPECT_EQ(ui->WeaponRootCanvas->transform().localScale(), eng::Vec3(1));
}

TEST_F(UIManagerTest, TheClickThatClosesTheMenuDoesNotReachTheTools) {
  start(11);
  untilGateMayOpen();
  tap(eng::Key::Num2);  // the X-ray goggles
  // The held tool is read only after the switch has finished.
  ASSERT_TRUE(runUntil([&] { return !inventory().isSwitching; }));
  ASSERT_EQ(inventory().heldWeapon()->name(), "Xray");
  tap(eng::Key::P);
  EXPECT_TRUE(inventory().blocker);
  // "Resume", pressed and released frame by frame: neither frame raises the goggles.
  auto* rect = ui->Menu->getComponentInChildren<eng::Button>()->entity().getComponent<eng::RectTransform>();
  rt.input().setMousePosition(rect->canvas()->canvasToScreen(rect->canvasRect().center()));
  // Press and release are sent in separate frames, so the tools can be checked after each of them.
  // The press must not raise the goggles while the menu is still open, nor the release that closes
  // it.
  rt.input().pressMouse(eng::MouseButton::Left);
  rt.frame(kFrame);
  EXPECT_FALSE(inventory().Shooting) << "the press raised the goggles";
  rt.input().releaseMouse(eng::MouseButton::Left);
  rt.frame(kFrame);
  EXPECT_FALSE(ui->menuopened);
  EXPECT_FALSE(inventory().Shooting);
  EXPECT_TRUE(inventory().blocker) << "still within the 0.1 s after resuming";
  // The two waits bracket the 0.1 s: after three more frames the block still holds, and after nine
  // it is gone.
  frames(3);
  EXPECT_TRUE(inventory().blocker);
  frames(6);
  EXPECT_FALSE(inventory().blocker);
}

TEST_F(UIManagerTest, AfterAVerdictTheTabletClosesAndThePlayerMovesAtOnce) {
  start(11);
  untilVisitorWaits();
  tap(eng::Key::Tab);
  ASSERT_TRUE(ui->TabOpened);
  auto* pc = rt.findWithTag("Player")->getComponent<gw::PlayerController>();
  EXPECT_FALSE(pc->isActiveAndEnabled());
  // Kept from before the verdict to show that the same visitor is still the checked one
  // afterwards. The null check below comes in because two null pointers would also compare equal.
  eng::Entity* visitor = m->ChekedObject.get();
  click(verdictButton(gw::OnButton::ButtonType::Skip));
  EXPECT_FALSE(ui->TabOpened);
  EXPECT_FALSE(ui->TabMenu->activeSelf());
  EXPECT_FALSE(m->CanOpenTab) << "the visitor was sent on";
  EXPECT_NE(m->ChekedObject.get(), nullptr);
  EXPECT_EQ(m->ChekedObject.get(), visitor);
  EXPECT_TRUE(pc->isActiveAndEnabled());
  // An enabled controller could still be held in place, so the test walks forward for 20 frames
  // and measures the distance.
  const eng::Vec3 before = pc->transform().position();
  rt.input().pressKey(eng::Key::W);
  frames(20);
  rt.input().releaseKey(eng::Key::W);
  EXPECT_GT(glm::distance(before, pc->transform().position()), 0.1f);
}

}  // namespace
}  // namespace uitest
