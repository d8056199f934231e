// Phone mode: Mobile's choice of mode at creation, the look sensitivity and its slider, and the look
// of the on-screen tool buttons.
#include "player/mobile.h"

#include <unistd.h>

#include <filesystem>

#include "engine/platform/display.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "fixture.h"
#include "player/hands_motion.h"
#include "tests/test_dir.h"

namespace playertest {
namespace {

namespace fs = std::filesystem;

// Drives phone mode from the outside: the fixture wires a gw::Mobile to a player, tools, interface
// elements and a slider, and the tests read back what its activation changed. Stored preferences
// have to be in place before makeMobile, because the mode and the sensitivity are settled when the
// host becomes active. Sensitivity travels from the store to the slider and the look speed, and a
// bound slider sends changes back the other way. A second, smaller fixture steps time on one
// on-screen button to watch the alpha and rotation of its images.
class MobileTest : public WithTestDir, public PlayerFixture {
 protected:
  MobileTest() : WithTestDir("gw_mobile_") {}
  const fs::path prefsFile = dir / "prefs.json";
  eng::Entity* sticks = nullptr;
  eng::Entity* pause = nullptr;
  eng::Entity* desktopHint = nullptr;
  gw::HandsSmooth* sway = nullptr;
  gw::UIManagerLink* ui = nullptr;
  gw::Inventory* inv = nullptr;
  eng::Slider* slider = nullptr;

  void SetUp() override {
    // The file-backed store goes in before the base set-up, so that whatever runs there through
    // rt.prefs() already uses this test's own file.
    rt.setPrefs(std::make_unique<eng::Prefs>(prefsFile));
    PlayerFixture::SetUp();
    // Zoom starts on so that the phone-mode test, which expects it off, sees a real change.
    pc->EnableZoom = true;
    sway = &player->addComponent<gw::HandsSmooth>();
    inv = &rt.createEntity("Inventory").addComponent<gw::Inventory>();
    ui = &rt.createEntity("Manager").addComponent<gw::UIManagerLink>();
    eng::Entity& canvas = rt.createEntity("Canvas");
    canvas.addComponent<eng::Canvas>();
    sticks = &eng::uiElement(rt, "MobileController", canvas).entity();
    pause = &eng::uiElement(rt, "PauseMenuIcon", canvas).entity();
    desktopHint = &eng::uiElement(rt, "KeyInput", canvas).entity();
    slider = &eng::widgets::slider(rt, canvas, "SliderSens");
    // The sensitivities used in these tests, 0.5 to 1.5, lie inside this range, so a limit at
    // either end cannot alter them.
    slider->setRange(0.1f, 2);
  }

  // A Mobile configured as the Game scene does, created (and so deciding) on activation.
  gw::Mobile& makeMobile(bool sceneSet, bool onPhone = false) {
    eng::Entity& host = rt.createEntity("Mobile");
    // The host stays inactive while the component is added and its fields are filled. On an active
    // host the decision could run before the references and flags below are set.
    host.setActive(false);
    auto& m = host.addComponent<gw::Mobile>();
    m.itsMobile = sceneSet;
    m.onPhone = onPhone;
    m.DefaultSens = 0.75f;
    m.controller = pc;
    m.inv = inv;
    m.hands = sway;
    m.uimanager = ui;
    m.MobileController = sticks;
    m.PauseMenuIcon = pause;
    m.MobileObjectsDisable = {desktopHint};
    m.SliderSens = slider;
    host.setActive(true);
    return m;
  }
};

// With nothing stored, DefaultSens is used and written back: 0.75 goes to the store and the
// slider, and the desktop look speed is 0.75 * 4 = 3. The -1 fallback in getFloat tells a missing
// key from a stored one.
TEST_F(MobileTest, FirstStartStoresTheDefaultAndTheDesktopLooksFourTimesFaster) {
  gw::Mobile& m = makeMobile(false);
  EXPECT_FLOAT_EQ(rt.prefs().getFloat("sensitivity", -1), 0.75f);
  rt.frame(kFrame);  // the store writes the file at the end of the frame
  // A second Prefs on the same path reads the file itself, so values held only in the runtime's
  // memory would not pass.
  EXPECT_FLOAT_EQ(eng::Prefs(prefsFile).getFloat("sensitivity", -1), 0.75f);  // on the disk
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_FLOAT_EQ(m.sensitivity, 0.75f);
  EXPECT_FLOAT_EQ(pc->lookSpeed, 3);
  EXPECT_FALSE(m.itsMobile);
  EXPECT_FALSE(sticks->activeSelf());
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_TRUE(desktopHint->activeSelf());
  EXPECT_FALSE(pc->itsMobile);
  EXPECT_TRUE(pc->EnableZoom);
  EXPECT_TRUE(sway->enabled());
  EXPECT_FALSE(inv->mobile);
  EXPECT_FALSE(ui->mobile);
}

// The stored 1.5 gives a look speed of 1.5 * 4 = 6; falling back to the default would give 3.
TEST_F(MobileTest, AStoredSensitivityWinsOverTheDefault) {
  rt.prefs().setFloat("sensitivity", 1.5f);
  makeMobile(false);
  EXPECT_FLOAT_EQ(slider->value(), 1.5f);
  EXPECT_FLOAT_EQ(pc->lookSpeed, 6);
}

// One way into phone mode per case. Either flag alone is enough, but the frame rate differs: 60
// with onPhone, -1 when only the scene flag is set.
struct ModeCase {
  const char* name;
  bool sceneSet, onPhone;
  int frameRate;  // what the display is asked for
};

class MobileModeTest : public MobileTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MobileModeTest, PhoneModeSwitchesThePlayerToolsAndInterface) {
  const ModeCase c = GetParam();
  rt.prefs().setFloat("sensitivity", 1.2f);
  gw::Mobile& m = makeMobile(c.sceneSet, c.onPhone);
  EXPECT_TRUE(m.itsMobile);
  EXPECT_EQ(rt.system<eng::Display>().targetFrameRate, c.frameRate);
  EXPECT_TRUE(sticks->activeSelf());
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_FALSE(desktopHint->activeSelf());
  EXPECT_TRUE(pc->itsMobile);
  // Phone mode takes the stored value unscaled; the desktop factor of four would make it 4.8.
  EXPECT_FLOAT_EQ(pc->lookSpeed, 1.2f);
  EXPECT_FALSE(pc->EnableZoom);
  EXPECT_FALSE(sway->enabled());
  EXPECT_TRUE(inv->mobile);
  EXPECT_TRUE(ui->mobile);
  // The cursor stays free whatever locks it.
  rt.input().setCursorLocked(true);
  rt.input().setCursorVisible(false);
  // The cursor is released during the frame, not by the two calls above, so a frame must pass
  // before the check.
  rt.frame(kFrame);
  EXPECT_FALSE(rt.input().cursorLocked());
  EXPECT_TRUE(rt.input().cursorVisible());
}

INSTANTIATE_TEST_SUITE_P(Modes, MobileModeTest,
                         ::testing::Values(ModeCase{"SetInTheSceneOnADesktop", true, false, -1},
                                           ModeCase{"OnAPhone", false, true, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows one value through both modes. The desktop look speed becomes 1.25 * 4 = 5 while the
// store keeps the plain 1.25, so a later phone-mode Mobile reads 1.25 and not 5.
TEST_F(MobileTest, TheSliderChangesTheLookSpeedAtOnceAndPersists) {
  gw::Mobile& desk = makeMobile(false);
  desk.bindSlider(*slider);
  slider->setValue(1.25f);
  EXPECT_FLOAT_EQ(pc->lookSpeed, 5);  // the same frame
  rt.frame(kFrame);                   // the store writes the file at the end of the frame
  EXPECT_FLOAT_EQ(eng::Prefs(prefsFile).getFloat("sensitivity", -1), 1.25f);
  // The next scene (here: a phone-mode one) reads it back.
  desk.entity().destroy();
  // Lets the first Mobile's destruction finish before another is created on the same player and
  // slider.
  rt.frame(kFrame);
  makeMobile(true);
  EXPECT_FLOAT_EQ(slider->value(), 1.25f);
  EXPECT_FLOAT_EQ(pc->lookSpeed, 1.25f);
  slider->setValue(0.5f);  // the old binding is gone with its Mobile; the slider has no listener
  EXPECT_FLOAT_EQ(pc->lookSpeed, 1.25f);
}

class ButtonMobileTest : public RuntimeFixture {
 protected:
  gw::ButtonMobile* button = nullptr;
  eng::Image* ring = nullptr;
  eng::Image* icon = nullptr;

  void SetUp() override {
    eng::Entity& canvas = rt.createEntity("Canvas");
    canvas.addComponent<eng::Canvas>();
    eng::Entity& root = eng::uiElement(rt, "XrayButton", canvas).entity();
    ring = &eng::uiElement(rt, "Ring", root).entity().addComponent<eng::Image>();
    icon = &eng::uiElement(rt, "Icon", root).entity().addComponent<eng::Image>();
    icon->setColor({0.2f, 0.4f, 0.6f, 1});
    button = &root.addComponent<gw::ButtonMobile>();
    // Order matters: the first entry is the part that turns, so the ring has to come before the
    // icon.
    button->UIELements = {&ring->entity(), &icon->entity()};
  }
  float spin() const { return ring->entity().transform().localEulerAngles().z; }
};

TEST_F(ButtonMobileTest, BrightAndSpinningWhileActiveDimAndStillWhileIdle) {
  button->scaner = true;
  button->Diactivate();
  EXPECT_FLOAT_EQ(ring->color().a, 50 / 255.f);
  EXPECT_FLOAT_EQ(icon->color().a, 50 / 255.f);
  button->Activate();
  EXPECT_FLOAT_EQ(ring->color().a, 1);
  EXPECT_FLOAT_EQ(icon->color().a, 1);
  EXPECT_TRUE(button->rotation);
  run(0.5f);  // -100 degrees per second
  // Half a second at -100 degrees per second is -50, which may read back as -50 or 310. Adding 50
  // gives 0 or 360, and the remainder by 360 is 0 for both.
  EXPECT_NEAR(std::remainder(spin() + 50, 360.f), 0, 0.05f);
  EXPECT_FLOAT_EQ(icon->entity().transform().localEulerAngles().z, 0);  // only the first part turns
  rt.time().setTimeScale(0);                                            // scaled time: a paused game stops the spin
  run(0.5f);
  EXPECT_NEAR(std::remainder(spin() + 50, 360.f), 0, 0.05f);
  rt.time().setTimeScale(1);
  button->Diactivate();
  EXPECT_FALSE(button->rotation);
  run(0.5f);
  EXPECT_NEAR(std::remainder(spin() + 50, 360.f), 0, 0.05f);
}

// scaner keeps its default here, so Activate leaves rotation off and the ring stays at zero.
TEST_F(ButtonMobileTest, AButtonThatDoesNotSpinOnlyChangesItsAlpha) {
  button->Activate();
  run(0.5f);
  EXPECT_FALSE(button->rotation);
  EXPECT_FLOAT_EQ(spin(), 0);
}

// The alpha is replaced, not multiplied: 0.3 becomes 200 / 255, about 0.78, whatever it was
// before. Red starts on an exact byte, 100, and so comes back unchanged.
TEST(ButtonMobileAlpha, KeepsTheColourAsEightBitValues) {
  eng::Runtime rt;
  auto& img = rt.createEntity("Image").addComponent<eng::Image>();
  img.setColor({100 / 255.f, 0.5f, 1, 0.3f});
  gw::ButtonMobile::ChangeImageAlpha(200, img);
  EXPECT_FLOAT_EQ(img.color().r, 100 / 255.f);
  EXPECT_FLOAT_EQ(img.color().g, 128 / 255.f);  // 0.5 is 127.5, kept as the byte 128
  EXPECT_FLOAT_EQ(img.color().b, 1);
  EXPECT_FLOAT_EQ(img.color().a, 200 / 255.f);
}

}  // namespace
}  // namespace playertest
