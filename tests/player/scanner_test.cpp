// The scanner: the beam, the hum and the see-through volume live exactly as long as the scan, and
// disabling the tool (the tablet opening) stops a scan under way.
#include "engine/audio/source.h"
#include "engine/render/effects/see_through.h"
#include "player/weapon_scanner.h"
#include "tool_fixture.h"
#include "visitors/armor.h"

namespace playertest {
namespace {

class Scanner : public ToolFixture {
 protected:
  gw::WeaponScanner* scanner = nullptr;
  eng::SeeThroughVolume* volume = nullptr;

  Scanner() {
    scanner = &gw::attachScanner(rt, toolEntity("Scanner"), rig);
    scanner->entity().setActive(true);
    volume = scanner->ScanCube->getComponent<eng::SeeThroughVolume>();
    frame();
  }
  bool scanning() const {
    return scanner->Shooting && inv->Shooting && volume->isActiveAndEnabled() && scanner->LightBeam->activeSelf() &&
           scanner->aus->isPlaying();
  }
  bool idle() const {
    return !scanner->Shooting && !inv->Shooting && !volume->isActiveAndEnabled() && !scanner->LightBeam->activeSelf() &&
           !scanner->aus->isPlaying();
  }
};

TEST_F(Scanner, ScansWhileTheButtonIsHeld) {
  EXPECT_TRUE(idle());
  press();
  EXPECT_TRUE(scanning());
  run(0.5f);
  EXPECT_TRUE(scanning());
  // The beam points at the centre of the view 3 m ahead.
  const eng::Vec3 aim = scanner->LightBeam->transform().position() + scanner->LightBeam->transform().forward();
  EXPECT_NEAR(glm::length(glm::cross(glm::normalize(aim - scanner->LightBeam->transform().position()),
                                     glm::normalize(eng::Vec3(0, 0, 3) - scanner->LightBeam->transform().position()))),
              0, 1e-3f);
  release();
  EXPECT_TRUE(idle());
}

TEST_F(Scanner, OpeningTheTabletWhileScanningStopsTheScan) {
  press();
  ASSERT_TRUE(scanning());
  scanner->DisableWeapon();  // what the inventory's DisableWeapons does to the held scanner
  EXPECT_TRUE(idle());
  EXPECT_FALSE(scanner->canshoot);
  release();
  press();
  EXPECT_TRUE(idle());
  release();
  scanner->EnableWeapon();
  press();
  EXPECT_TRUE(scanning());
}

TEST_F(Scanner, ThePhoneButtonTogglesTheScan) {
  scanner->mobile = true;
  scanner->Swith();
  EXPECT_TRUE(scanning());
  press();
  release();  // the mouse means nothing in phone mode
  EXPECT_TRUE(scanning());
  scanner->Swith();
  EXPECT_TRUE(idle());
}

TEST_F(Scanner, ScanSetsTheCameraDistanceAndCheckHitKnocksOffAPlateWithinReach) {
  scanner->ScanDistance = 9;
  scanner->Scan();
  EXPECT_EQ(volume->cameraDistance, 9);
  eng::Entity& near = bodyAhead("Plate", 1.5f);
  near.addComponent<gw::Armor>();
  frame();
  scanner->CheckHit();
  EXPECT_EQ(near.layer(), gw::Armor::kJudgedLayer);
}

}  // namespace
}  // namespace playertest
