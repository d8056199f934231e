// The X-ray and night-vision goggles: the view starts only once the goggles reach the eyes, and
// every way it ends puts the survivors, the cameras and the lights back.
#include "checkpoint/manager.h"
#include "engine/render/effects/highlight.h"
#include "engine/render/effects/screen_effects.h"
#include "player/weapon_night_vision.h"
#include "player/weapon_xray.h"
#include "tool_fixture.h"
#include "visitors/human.h"
#include "visitors/survivor_template.h"
#include "visitors/vehicle_riders.h"

namespace playertest {
namespace {

// Holds the X-ray tool plus what survivors need to refer to: a Manager and three points. The
// Manager's entity is switched off before the component is added, so the component never sits on
// an active entity and serves here as a link.
class Xray : public ToolFixture {
 protected:
  gw::WeaponXray* xray = nullptr;
  eng::Entity* manager = nullptr;
  std::vector<eng::Ref<eng::Entity>> points;

  Xray() {
    // Every layer bit starts set, so any other mask the view applies is a visible change, and the
    // old value is easy to tell from the restored one.
    camera->cullingMask = ~0u;
    xray = &gw::attachXray(rt, toolEntity("Xray", "Binocular"), rig);
    xray->entity().setActive(true);
    manager = &rt.createEntity("Manager");
    manager->setActive(false);
    manager->addComponent<gw::Manager>();
    for (float x : {0.f, -5.f, 5.f}) {
      eng::Entity& p = rt.createEntity("Point");
      p.transform().setPosition({x, 0, 4});
      points.emplace_back(&p);
    }
  }
  // Manager and Points are filled in by hand before the survivor's first frame, so the tests call
  // this first and frame() afterwards, before they rely on the survivor.
  gw::Human& survivor(float x) {
    eng::Entity& e = gw::buildSurvivor(rt);
    e.transform().setPosition({x, 0, 3});
    auto& h = *e.getComponent<gw::Human>();
    h.manager = manager->getComponent<gw::Manager>();
    h.Points = points;
    return h;
  }
  // A survivor without a Skelet counts as showing no insides, so a false result alone does not
  // prove that the model was built.
  static bool insides(const gw::Human& h) { return h.Skelet && h.Skelet->activeSelf(); }
};

TEST_F(Xray, ReleasingBeforeTheGogglesReachTheEyesCancelsTheView) {
  gw::Human& h = survivor(0);
  frame();
  press();
  // The press claims the inventory at once, before there is a view. Shooting is the flag that
  // makes the inventory ignore the wheel and number keys, so a cancelled raise has to clear it
  // too.
  EXPECT_TRUE(xray->tohead);
  EXPECT_TRUE(inv->Shooting);
  release();
  EXPECT_FALSE(xray->visionactive);
  EXPECT_FALSE(xray->Shooting);
  EXPECT_FALSE(inv->Shooting);
  EXPECT_FALSE(insides(h));
  // The button is already up; this time lets a raise that was not really cancelled reach the eyes,
  // and lets the goggles travel back to HandPosition.
  run(0.5f);
  EXPECT_FALSE(xray->visionactive);
  EXPECT_NEAR(glm::distance(xray->Binocular->transform().localPosition(), xray->HandPosition), 0, 1e-4f);
}

TEST_F(Xray, HoldingShowsTheInsidesOfEverySurvivorUntilRelease) {
  gw::Human& a = survivor(-1);
  gw::Human& b = survivor(1);
  frame();
  // Taken before the press, so the release is checked against the exact mask the camera had and
  // not against a default.
  const uint32_t before = camera->cullingMask;
  press();
  ASSERT_TRUE(runUntil([&] { return xray->visionactive; }, 1));
  EXPECT_TRUE(insides(a));
  EXPECT_TRUE(insides(b));
  EXPECT_TRUE(xray->XrayCam->activeSelf());
  EXPECT_TRUE(xray->XrayLight->activeSelf());
  EXPECT_FALSE(xray->Binocular->activeSelf());
  EXPECT_FALSE(xray->SecondCamera->activeSelf());
  EXPECT_EQ(camera->cullingMask, xray->XrayMask);
  EXPECT_NE(camera->cullingMask, before);
  release();
  EXPECT_FALSE(insides(a));
  EXPECT_FALSE(insides(b));
  EXPECT_FALSE(xray->XrayCam->activeSelf());
  EXPECT_TRUE(xray->Binocular->activeSelf());
  EXPECT_TRUE(xray->SecondCamera->activeSelf());
  EXPECT_EQ(camera->cullingMask, before);
  EXPECT_FALSE(inv->Shooting);
}

// The shift manager, releasing a survivor while the view is on, shows the newcomer's insides and
// then resets the tool: everybody, the newcomer too, is back to skin and clothes.
TEST_F(Xray, ANewSurvivorDuringTheViewTurnsEverySurvivorBackToSkin) {
  gw::Human& a = survivor(-1);
  frame();
  press();
  ASSERT_TRUE(runUntil([&] { return xray->visionactive; }, 1));
  gw::Human& newcomer = survivor(1);
  frame();
  // Turning the newcomer's insides on before the reset matters: without it, the check that the
  // newcomer is back to skin would pass even if ResetXray skipped it.
  newcomer.Xenable();
  xray->ResetXray();
  EXPECT_FALSE(insides(a));
  EXPECT_FALSE(insides(newcomer));
  EXPECT_FALSE(xray->visionactive);
  EXPECT_FALSE(xray->tohead);
  run(0.5f);  // still held, but the goggles stay down until the next press
  EXPECT_FALSE(xray->visionactive);
}

TEST_F(Xray, DisablingTheToolEndsTheViewAndRefusesPressesUntilEnabled) {
  gw::Human& h = survivor(0);
  frame();
  press();
  ASSERT_TRUE(runUntil([&] { return xray->visionactive; }, 1));
  xray->DisableWeapon();
  EXPECT_FALSE(insides(h));
  EXPECT_FALSE(xray->Shooting);
  // DisableWeapon ended the view with the button still down. Letting go and pressing again makes a
  // fresh press, which the disabled tool must refuse; the same pair follows EnableWeapon, where it
  // must work.
  release();
  press();
  run(0.5f);
  EXPECT_FALSE(xray->visionactive);
  release();
  xray->EnableWeapon();
  press();
  EXPECT_TRUE(runUntil([&] { return xray->visionactive; }, 1));
}

TEST_F(Xray, AResumedGameIgnoresThePressThatResumedIt) {
  // Set directly in place of a real pause and resume. With it on, the press must not even start
  // the raise, so tohead is checked as well as the view.
  inv->blocker = true;
  press();
  run(0.3f);
  EXPECT_FALSE(xray->tohead);
  EXPECT_FALSE(xray->visionactive);
}

class NightVision : public ToolFixture {
 protected:
  gw::WeaponNightVision* nv = nullptr;
  eng::Entity* mainLight = nullptr;
  eng::NightVision* screen = nullptr;
  gw::HeadCrab* crab = nullptr;
  eng::Highlight* glow = nullptr;

  // The light and the screen effect go into the rig before attachNightVision receives it. The
  // closing frame lets the tool and the crab start before a test presses anything.
  NightVision() {
    mainLight = &rt.createEntity("Main Light");
    screen = &camera->entity().addComponent<eng::NightVision>();
    rig.mainLight = mainLight;
    rig.vision = screen;
    nv = &gw::attachNightVision(rt, toolEntity("NightVision", "Binocular"), rig);
    nv->entity().setActive(true);
    eng::Entity& c = rt.createEntity("HeadCrab");
    glow = &c.addComponent<eng::Highlight>();
    crab = &c.addComponent<gw::HeadCrab>();
    frame();
  }
};

TEST_F(NightVision, HoldingSwapsTheLightsAndShowsTheCrabs) {
  press();
  ASSERT_TRUE(runUntil([&] { return nv->visionactive; }, 1));
  EXPECT_TRUE(screen->on());
  EXPECT_FALSE(mainLight->activeSelf());
  EXPECT_TRUE(nv->TempLight->activeSelf());
  EXPECT_TRUE(inv->Shooting);
  // The crab's glow is read 1.1 s into the view and not in its first frame, so it may appear late.
  // After the release it must be 0 at once, with no frame in between.
  run(1.1f);
  EXPECT_EQ(glow->seeThrough(), 1);
  release();
  EXPECT_FALSE(screen->on());
  EXPECT_TRUE(mainLight->activeSelf());
  EXPECT_FALSE(nv->TempLight->activeSelf());
  EXPECT_EQ(glow->seeThrough(), 0);
  EXPECT_FALSE(inv->Shooting);
}

TEST_F(NightVision, AShortPressGivesNoViewButStillRestoresTheLightsAndHidesTheCrabs) {
  // The crab was left showing and the lights swapped by someone else: the release still mends both.
  crab->EnableVisible();
  mainLight->setActive(false);
  nv->TempLight->setActive(true);
  press();
  release();
  EXPECT_FALSE(nv->visionactive);
  EXPECT_FALSE(screen->on());
  EXPECT_TRUE(mainLight->activeSelf());
  EXPECT_FALSE(nv->TempLight->activeSelf());
  // Longer than the 1.1 s that the holding test gives the crab to appear, so a reveal still
  // pending from EnableVisible or from the short press would show up here.
  run(1.2f);
  EXPECT_EQ(glow->seeThrough(), 0);
  EXPECT_FALSE(inv->Shooting);
}

TEST_F(NightVision, APendingSwitchRefusesThePress) {
  // Only the flag is set and no switch is requested, so the refusal comes from isSwitching itself
  // and not from a change of tool.
  inv->isSwitching = true;
  press();
  run(0.3f);
  EXPECT_FALSE(nv->tohead);
  EXPECT_FALSE(nv->visionactive);
}

}  // namespace
}  // namespace playertest
