// The settings: the panel stores and applies each change at once, and the stored values come back
// with the next scene.
#include "engine/audio/audio_system.h"
#include "engine/platform/display.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "interface_fixture.h"
#include "ui/settings_panel.h"

namespace uitest {
namespace {

using SettingsTest = InterfaceTest;

// Each change goes in through a widget and is read back in three places: the running systems, a
// second Prefs object opened on the same file, and the player that the reloaded scene builds. The
// order matters, because the reload can bring back only what the panel has already stored.
TEST_F(SettingsTest, ChangesApplyAtOnceAndPersistAcrossAReload) {
  start(11);
  untilGateMayOpen();
  tap(eng::Key::P);
  eng::Button* settings = nullptr;
  for (eng::Button* b : ui->Menu->getComponentsInChildren<eng::Button>())
    if (b->entity().name() == "Settings") settings = b;
  ASSERT_NE(settings, nullptr);
  click(settings->entity());
  auto* panel = rt.findComponent<gw::SettingsPanel>();
  ASSERT_NE(panel, nullptr);
  panel->sensitivity->setValue(1.5f);
  panel->masterVolume->setValue(0.25f);
  panel->voiceVolume->setValue(0.5f);
  panel->fieldOfView->setValue(75);
  panel->invertLook->setIsOn(true);
  panel->subtitleSize->setValue(1.5f);
  EXPECT_FALSE(panel->vsync->isOn()) << "off unless chosen: the frame pacer holds the rate";
  panel->vsync->setIsOn(true);
  auto& render = rt.system<eng::RenderSystem>();
  // Switched on first, so that the check below shows the slider itself turning dynamic resolution
  // off.
  render.setDynamicResolution(true);
  // Step 0 is the dynamic scale, so step n from 1 up means 0.25 + (n - 1) x 0.05. Step 6 gives
  // 0.50, which is also the text found in the file further down.
  panel->renderScale->setValue(6);  // 0.25 + 5 x 0.05
  EXPECT_FALSE(render.dynamicResolution());
  EXPECT_FLOAT_EQ(render.resolutionScale(), 0.5f);
  auto* pc = rt.findWithTag("Player")->getComponent<gw::PlayerController>();
  EXPECT_FLOAT_EQ(pc->lookSpeed, 6) << "4 x sensitivity on desktop";
  EXPECT_FLOAT_EQ(pc->InstallFOV, 75);
  EXPECT_TRUE(pc->invertLook);
  EXPECT_FLOAT_EQ(rt.system<eng::AudioSystem>().masterVolume(), 0.25f);
  EXPECT_FLOAT_EQ(rt.system<eng::AudioSystem>().groupVolume(eng::ClipGroup::Voice), 0.5f);
  EXPECT_TRUE(rt.system<eng::Display>().vsync);
  // Back removes the panel but must leave the pause menu open. The old panel pointer is not used
  // again until a new panel is assigned to it.
  click(panel->back->entity());
  frames(1);
  EXPECT_EQ(rt.findComponent<gw::SettingsPanel>(), nullptr);
  EXPECT_TRUE(ui->menuopened) << "back to the pause menu";

  // A new run reads the same file.
  eng::Prefs saved(dir / "prefs.json");
  const gw::GameSettings s = gw::GameSettings::load(saved);
  EXPECT_FLOAT_EQ(s.sensitivity, 1.5f);
  EXPECT_FLOAT_EQ(s.masterVolume, 0.25f);
  EXPECT_FLOAT_EQ(s.fieldOfView, 75);
  EXPECT_TRUE(s.invertLook);
  EXPECT_TRUE(s.vsync);
  // The scale is kept as text, since the same key also holds the words "auto" and "off".
  EXPECT_EQ(saved.getString("RenderScale"), "0.50");
  EXPECT_EQ(saved.getFloat("sensitivity"), 1.5f) << "the look sensitivity keeps its shared key";

  rt.loadSceneNow(scenes::kGameScene);
  frames(2);
  // The reload builds a new player, so the controller has to be looked up again. The render system
  // belongs to the runtime, and its reference from before the reload is still used.
  pc = rt.findWithTag("Player")->getComponent<gw::PlayerController>();
  EXPECT_FLOAT_EQ(pc->lookSpeed, 6);
  EXPECT_FLOAT_EQ(pc->InstallFOV, 75);
  EXPECT_FLOAT_EQ(rt.system<eng::AudioSystem>().masterVolume(), 0.25f);
  EXPECT_FLOAT_EQ(render.resolutionScale(), 0.5f);

  // The panel opens on the stored choice; the first and last steps are the dynamic scale and full size.
  eng::Entity* canvas = nullptr;
  rt.construct([&] {
    canvas = &rt.createEntity("Canvas");
    canvas->addComponent<eng::Canvas>();
  });
  // Opened directly on a canvas of the test's own, without going through the pause menu. Reading 6
  // from the slider shows the stored "0.50" being turned back into its step.
  panel = &gw::SettingsPanel::open(rt, *canvas, gw::LocalizationLanguage::English);
  EXPECT_FLOAT_EQ(panel->renderScale->value(), 6);
  panel->renderScale->setValue(gw::kRenderScaleSteps);
  EXPECT_FLOAT_EQ(render.resolutionScale(), 1);
  EXPECT_EQ(rt.prefs().getString("RenderScale"), "off");
  panel->renderScale->setValue(0);
  EXPECT_TRUE(render.dynamicResolution());
  EXPECT_EQ(rt.prefs().getString("RenderScale"), "auto");
}

// One press of P must close the menu together with the panel inside it, and the next press must
// show the menu's own buttons.
TEST_F(SettingsTest, PClosesTheMenuWithItsSettingsAndReopensItOnItsButtons) {
  start(11);
  untilGateMayOpen();
  tap(eng::Key::P);
  for (eng::Button* b : ui->Menu->getComponentsInChildren<eng::Button>())
    if (b->entity().name() == "Settings") click(b->entity());
  ASSERT_NE(rt.findComponent<gw::SettingsPanel>(), nullptr);
  tap(eng::Key::P);
  EXPECT_EQ(rt.time().timeScale(), 1);
  EXPECT_EQ(rt.findComponent<gw::SettingsPanel>(), nullptr) << "hidden with the menu";
  tap(eng::Key::P);
  frames(1);
  // The check before the menu reopened cannot tell a hidden panel from a removed one. A panel that
  // was merely hidden along with its parent would show up here.
  EXPECT_EQ(rt.findComponent<gw::SettingsPanel>(), nullptr);
  eng::Button* resume = ui->Menu->getComponentInChildren<eng::Button>();
  ASSERT_NE(resume, nullptr) << "the menu's buttons are back";
  EXPECT_EQ(resume->entity().name(), "Resume");
}

// Values are written straight into the preferences, past the panel's sliders, so load has to do
// the limiting: 7 comes down to 1, while 10 and -3 come up to their minimums.
TEST_F(SettingsTest, StoredValuesOutOfRangeAreBroughtBack) {
  rt.prefs().setFloat("MasterVolume", 7);
  rt.prefs().setFloat("FieldOfView", 10);
  rt.prefs().setFloat("sensitivity", -3);
  const gw::GameSettings s = gw::GameSettings::load(rt.prefs());
  EXPECT_EQ(s.masterVolume, 1);
  EXPECT_EQ(s.fieldOfView, gw::GameSettings::kMinFov);
  EXPECT_EQ(s.sensitivity, gw::GameSettings::kMinSensitivity);
}

}  // namespace
}  // namespace uitest
