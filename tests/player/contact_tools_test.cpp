// The crowbar, hammer and medical tool: each swing takes its full time, blocks switching to its
// end, and tests one hit along the view, reaching only what its ray meets within 2 m.
#include "player/contact_tools.h"

#include "tool_fixture.h"
#include "visitors/armor.h"

namespace playertest {
namespace {

class CountingAnimal : public gw::AnimalLink {
 public:
  int shots = 0;
  void Shot() override { ++shots; }
};

enum class Tool { Crowbar, Hammer, Med };

struct SwingCase {
  Tool tool;
  const char* name;
  float length;  // seconds from the press to the next possible swing
};

class Swing : public ToolFixture, public ::testing::WithParamInterface<SwingCase> {
 protected:
  gw::ContactTool* tool = nullptr;

  Swing() {
    switch (GetParam().tool) {
      case Tool::Crowbar:
        tool = &gw::attachCrowbar(rt, toolEntity("Crowbar"), rig);
        break;
      case Tool::Hammer:
        tool = &gw::attachHammer(rt, toolEntity("Hammer"), rig);
        break;
      case Tool::Med:
        tool = &gw::attachMed(rt, toolEntity("Med"), rig);
        break;
    }
    tool->entity().setActive(true);
    frame();
  }
  // What the tool acts on, at distance metres ahead: a plate, or an animal for the medical tool.
  std::function<bool()> target(float distance) {
    eng::Entity& e = bodyAhead("Target", distance);
    if (GetParam().tool == Tool::Med) {
      auto* animal = &e.addComponent<CountingAnimal>();
      return [animal] { return animal->shots > 0; };
    }
    e.addComponent<gw::Armor>();
    eng::Entity* plate = &e;
    return [plate] { return plate->layer() == gw::Armor::kJudgedLayer; };
  }
};

TEST_P(Swing, AMissStillTakesTheWholeSwingAndBlocksSwitchingToItsEnd) {
  press();
  EXPECT_TRUE(tool->Shooting);
  EXPECT_TRUE(inv->Shooting);
  EXPECT_TRUE(tool->anim->isInState(gw::ContactTool::kSwingState));
  release();
  const float length = GetParam().length;
  run(length - 3 * kFrame);
  EXPECT_TRUE(inv->Shooting) << "still swinging just before " << length << " s";
  EXPECT_FALSE(tool->canshoot);
  run(3 * kFrame);
  EXPECT_FALSE(inv->Shooting);
  EXPECT_TRUE(tool->canshoot);
}

TEST_P(Swing, TheHitReachesWhatTheViewMeetsWithinTwoMetres) {
  auto nearHit = target(1.5f);
  press();
  release();
  run(GetParam().length);
  EXPECT_TRUE(nearHit());
}

TEST_P(Swing, NothingBeyondReachIsTouched) {
  auto farHit = target(2.3f);
  press();
  release();
  run(GetParam().length);
  EXPECT_FALSE(farHit());
}

TEST_P(Swing, APressDuringASwingOrAPendingSwitchStartsNothing) {
  press();
  release();
  run(0.1f);
  press();  // mid-swing
  release();
  run(GetParam().length);
  EXPECT_FALSE(tool->Shooting);
  inv->isSwitching = true;
  press();
  EXPECT_FALSE(tool->Shooting);
}

INSTANTIATE_TEST_SUITE_P(Tools, Swing,
                         ::testing::Values(SwingCase{Tool::Crowbar, "Crowbar", 0.75f},
                                           SwingCase{Tool::Hammer, "Hammer", 0.75f},
                                           SwingCase{Tool::Med, "MedTool", 1.03f}),
                         [](const auto& info) { return std::string(info.param.name); });

class Med : public ToolFixture {};

TEST_F(Med, EachSwingTreatsTheAnimalOnceHoweverLongTheButtonIsHeld) {
  auto& med = gw::attachMed(rt, toolEntity("Med"), rig);
  med.entity().setActive(true);
  auto& animal = bodyAhead("Animal", 1).addComponent<CountingAnimal>();
  frame();
  press();
  run(2.5f);  // held through more than two swing lengths
  EXPECT_EQ(animal.shots, 1);
  release();
  press();
  run(1.1f);
  EXPECT_EQ(animal.shots, 2);
}

class ContactTools : public ToolFixture {};

TEST_F(ContactTools, PhoneModeSwingsOnlyFromItsButton) {
  auto& hammer = gw::attachHammer(rt, toolEntity("Hammer"), rig);
  inv->mobile = true;
  hammer.entity().setActive(true);
  frame();
  press();
  EXPECT_FALSE(hammer.Shooting);
  release();
  hammer.ButtonHit();
  EXPECT_TRUE(hammer.Shooting);
  EXPECT_TRUE(inv->Shooting);
  hammer.DisableWeapon();  // the tablet opened mid-swing
  EXPECT_FALSE(hammer.Shooting);
  EXPECT_FALSE(inv->Shooting);
  EXPECT_FALSE(hammer.canshoot);
  run(1);
  EXPECT_FALSE(hammer.canshoot);  // the stopped swing does not re-arm it
  hammer.EnableWeapon();
  EXPECT_TRUE(hammer.canshoot);
}

// Hidden half way through a swing (the tools put away for a mission), the crowbar comes back ready.
TEST_F(ContactTools, ACrowbarHiddenMidSwingComesBackReady) {
  auto& bar = gw::attachCrowbar(rt, toolEntity("Crowbar"), rig);
  bar.entity().setActive(true);
  frame();
  press();
  release();
  bar.entity().setActive(false);
  EXPECT_TRUE(inv->Shooting);
  bar.entity().setActive(true);
  EXPECT_FALSE(inv->Shooting);
  EXPECT_TRUE(bar.canshoot);
}

}  // namespace
}  // namespace playertest
