// How a survivor dresses up for its entry: props, hand poses and their rigs, undress states and
// skin tints, and the X-ray look.
#include <set>

#include "checkpoint/enum_names.h"
#include "engine/anim/rig_part.h"
#include "tests/visitors/fixture.h"
#include "visitors/insane.h"
#include "visitors/stuff_manager.h"

namespace visitorstest {
namespace {

using gw::HumanEventType;
using gw::HumanNudeType;
using gw::HumanStuffType;

// Keeps the survivor where it was built instead of walking its route. Call it before the first
// frame; it returns the same survivor, so it can wrap the call that makes one.
gw::Human& standing(gw::Human& h) {
  h.ToDestination = false;
  return h;
}

// Reads the skin tint from the head's mesh, so the survivor must have a Head_Mesh with a RigPart.
eng::Color skinOf(const gw::Human& h) {
  return h.entity().findDeep("Head_Mesh")->getComponent<eng::RigPart>()->color();
}

TEST_F(Checkpoint, EveryPropIsThereNamedAfterItsStuffTypeAndHidden) {
  gw::Human& h = survivor();
  std::set<std::string> names;
  for (const auto& s : h.Stuffs) {
    EXPECT_FALSE(s->activeSelf()) << s->name();
    // The argument includes inactive objects; the props are all hidden at this point, so a search
    // without it would find nothing.
    EXPECT_FALSE(s->getComponentsInChildren<eng::MeshRenderer>(true).empty()) << s->name();
    names.insert(s->name());
  }
  for (const auto& e : gw::enumEntries<HumanStuffType>())
    if (e.value != HumanStuffType::None) {
      EXPECT_EQ(names.count(std::string(e.name)), 1u) << e.name;
    }
  // A set drops repeated names, so equal sizes mean that no two props share one.
  EXPECT_EQ(names.size(), h.Stuffs.size());
}

TEST_F(Checkpoint, StuffEnableShowsOnlyThePropOfThatName) {
  gw::Human& h = standing(survivor());
  // The prop is chosen before the survivor's first frame, which is when it gets shown.
  h.stufftype = HumanStuffType::Kega;
  run(kFrame);
  for (const auto& s : h.Stuffs) EXPECT_EQ(s->activeSelf(), s->name() == "Kega") << s->name();
}

TEST_F(Checkpoint, PropsTakeOffWhatTheyClashWith) {
  struct Case {
    HumanStuffType stuff;
    bool headOff, clothesOff;
  };
  // Head props take the hair off, the katana takes the clothes off, and the cat clashes with
  // neither and serves as the control.
  for (Case c : {Case{HumanStuffType::BucketHead, true, false}, Case{HumanStuffType::KnifeHead, true, false},
                 Case{HumanStuffType::Dog, true, false}, Case{HumanStuffType::Katana, false, true},
                 Case{HumanStuffType::Cat, false, false}}) {
    gw::Human& h = standing(survivor());
    h.stufftype = c.stuff;
    auto* insane = h.entity().getComponent<gw::Insane>();
    // A survivor may be built with this hair piece already off. The expected state is therefore
    // "was on and not taken off", and a prop must never switch it on.
    const bool hairOn = insane->Head[0]->enabled();
    run(2 * kFrame);
    EXPECT_EQ(insane->Head[0]->enabled(), hairOn && !c.headOff) << gw::enumName(c.stuff);
    EXPECT_EQ(h.Shirt->enabled(), !c.clothesOff) << gw::enumName(c.stuff);
    // The visible renderers were recounted after the change.
    EXPECT_EQ(std::count(h.allskined.begin(), h.allskined.end(), h.Shirt), c.clothesOff ? 0 : 1);
    if (c.stuff == HumanStuffType::Katana) {
      auto* m = h.entity().findDeep("Katana")->getComponent<gw::StuffManager>();
      // The katana prop brings further objects of its own, which have to come on with it.
      for (const auto& sub : m->SubObjectsEnable) EXPECT_TRUE(sub->activeSelf()) << sub->name();
    }
    // The survivor is destroyed and a frame is run, so the next case starts without it.
    h.entity().destroy();
    run(kFrame);
  }
}

struct EventCase {
  HumanEventType type;
  int rig;
  std::vector<std::pair<int, eng::Vec3>> hands;  // HandsList index (-1: HandRight) and rotation
};

TEST_F(Checkpoint, HandEventsTakeTheirRigAtFullWeightAndTurnTheirTargets) {
  // Each event has a rig slot of its own, from 4 to 11, and one or two hand targets with the
  // rotation they should end up in.
  const std::vector<EventCase> cases = {
      {HumanEventType::HandOne_Baloon, 4, {{-1, {-103, -133, 55.883f}}}},
      {HumanEventType::HandTwo_Cat, 5, {{0, {-103, -133, 55.883f}}, {1, {-103, 0, 55.883f}}}},
      {HumanEventType::HandOne_Maneken, 6, {{2, {0, 0, -90}}}},
      {HumanEventType::OneHandShowSomthing, 7, {{3, {0, 77, 170}}}},
      {HumanEventType::TwoHand_Barbell, 8, {{4, {-5.193f, -96.251f, 79.529f}}, {5, {-183.914f, -72.31f, 97.84f}}}},
      {HumanEventType::Chainsaw, 9, {{6, {-52.02f, -66.45f, -52.969f}}, {7, {-8.583f, 16.659f, 82.427f}}}},
      {HumanEventType::ArmyHello, 10, {{8, {-12.231f, -165.822f, 45.839f}}, {9, {-8.583f, 16.659f, 82.427f}}}},
      {HumanEventType::BucketHead, 11, {{10, {-12.231f, -186.91f, 90}}, {11, {-6.617f, 181.073f, -99.231f}}}},
  };
  for (const EventCase& c : cases) {
    // The survivor also coughs, and a cough takes a symptom rig from slot 1. The hand event must
    // win, and the single layer checked below shows that the two rigs are not stacked.
    gw::Human& h = standing(survivor(gw::HumanInfected::None, gw::HumanSickType::Cough));
    h.eventType = c.type;
    run(kFrame);
    // This and the layer count are assertions, because the lines after them read through the rig
    // and the first layer.
    ASSERT_EQ(h.rig, h.rigToAdd[c.rig]) << gw::enumName(c.type);
    ASSERT_EQ(h.rigbuilder->layers().size(), 1u);
    EXPECT_EQ(h.rigbuilder->layers()[0].rig, h.rigToAdd[c.rig]);
    EXPECT_EQ(h.rig->weight, 1.f);
    for (auto [index, euler] : c.hands) {
      eng::Entity* target = index < 0 ? h.HandRight.get() : h.HandsList[index].get();
      // Rotations are compared by the angle between them, since different Euler numbers can mean
      // the same turn: -183.914 degrees equals 176.086.
      const float angle = eng::angleBetween(target->transform().localRotation(), eng::eulerToQuat(euler));
      EXPECT_LT(angle, 0.01f) << gw::enumName(c.type) << " target " << index;
    }
    h.entity().destroy();
    run(kFrame);
  }
}

TEST_F(Checkpoint, SymptomRigsByKindAndAMissingRigIsReported) {
  // The symptom and its expected slot in rigToAdd; Eye and Dance share slot 1.
  const std::pair<gw::HumanSickType, int> cases[] = {{gw::HumanSickType::Sneezing, 0},
                                                     {gw::HumanSickType::Eye, 1},
                                                     {gw::HumanSickType::Dance, 1},
                                                     {gw::HumanSickType::Scared, 2},
                                                     {gw::HumanSickType::Spasm, 3}};
  for (auto [sick, rig] : cases) {
    gw::Human& h = standing(survivor(gw::HumanInfected::None, sick));
    run(kFrame);
    EXPECT_EQ(h.rig, h.rigToAdd[rig]) << gw::enumName(sick);
    h.entity().destroy();
  }
  gw::Human& h = standing(survivor(gw::HumanInfected::None, gw::HumanSickType::Cough));
  // Slot 1 is the one a cough uses. With it empty the survivor must log the problem and go without
  // a rig layer.
  h.rigToAdd[1] = nullptr;
  run(kFrame);
  EXPECT_TRUE(eng::log().contains("Rig is null!"));
  EXPECT_TRUE(h.rigbuilder->layers().empty());
}

struct NudeCase {
  HumanNudeType type;
  bool headOff, mask;
  // The number is an index into the tints array built inside the test, so its order and that
  // array's must be changed together.
  int tint;  // 0 none, 1 sun, 2 burn, 3 white
};

TEST_F(Checkpoint, UndressStatesTakeOffClothesAndTintTheSkin) {
  // The head pieces, the mask and the tint vary independently. FullNudeHeadUp loses its hair,
  // wears the mask and keeps its skin colour, while FullNudeSun keeps the hair and is tinted.
  const NudeCase cases[] = {
      {HumanNudeType::FullNude, true, false, 0},      {HumanNudeType::FullNudeWithMask, true, true, 0},
      {HumanNudeType::FullNudeSun, false, false, 1},  {HumanNudeType::FullNudeHeadUp, true, true, 0},
      {HumanNudeType::FullNudeRed, false, false, 2},  {HumanNudeType::FullNudeWhite, true, false, 3},
      {HumanNudeType::FullNudeSmall, true, false, 0},
  };
  for (const NudeCase& c : cases) {
    gw::Human& h = standing(survivor());
    h.nude_type = c.type;
    auto* insane = h.entity().getComponent<gw::Insane>();
    const bool hairOn = insane->Head[0]->enabled();
    // Read before the first frame, when no tint has been applied yet, so index 0 in the array
    // below means unchanged skin.
    const eng::Color before = skinOf(h);
    run(kFrame);
    const char* name = gw::enumName(c.type).data();
    for (const auto& cloth : insane->Cloth) EXPECT_FALSE(cloth->enabled()) << name;
    EXPECT_EQ(insane->Head[0]->enabled(), hairOn && !c.headOff) << name;
    EXPECT_EQ(insane->ScaryMask->activeSelf(), c.mask) << name;
    const eng::Color tints[] = {before, h.SunColor, h.BurnColor, h.WhiteColor};
    EXPECT_EQ(skinOf(h), tints[c.tint]) << name;
    // Clothes come off, but the body underneath has to stay visible.
    EXPECT_TRUE(h.Skins[0]->enabled()) << name;
    h.entity().destroy();
    run(kFrame);
  }
}

TEST_F(Checkpoint, SkinTintsOfTheInfections) {
  // The colours are named by pointers to members and read from the survivor under test, so the
  // check follows whatever colour that survivor carries.
  for (auto [infected, color] : {std::pair{gw::HumanInfected::GreenSkin, &gw::Human::GreenColor},
                                 std::pair{gw::HumanInfected::Shivering, &gw::Human::WhiteColor}}) {
    gw::Human& h = standing(survivor(infected));
    run(kFrame);
    EXPECT_EQ(skinOf(h), h.*color);
    h.entity().destroy();
  }
}

// The clothes are taken off before the X-ray starts. Switching everything back on afterwards would
// therefore bring them back too and fail the cloth check near the end.
TEST_F(Checkpoint, XrayHidesTheRenderersThatWereOnAndBringsBackExactlyThose) {
  gw::Human& h = standing(survivor());
  run(kFrame);
  auto* insane = h.entity().getComponent<gw::Insane>();
  insane->HideClothes();  // recounts the visible renderers without the clothes
  // A copy, so the checks use the list as it stood before the X-ray, whatever happens to the
  // survivor's own list meanwhile.
  const auto visible = h.allskined;
  // With an empty list the loops below would pass without checking anything.
  ASSERT_FALSE(visible.empty());
  h.Xenable();
  EXPECT_TRUE(h.Skelet->activeSelf());
  EXPECT_TRUE(h.Organs->activeSelf());
  for (const auto& r : visible) EXPECT_FALSE(r->enabled());
  // The bones must be active themselves, not just their parent; after Xdisable they must all be
  // off again.
  for (const auto& bone : h.Skelet->getComponent<gw::PieceGroup>()->pieces) EXPECT_TRUE(bone->isActiveAndEnabled());
  h.Xdisable();
  EXPECT_FALSE(h.Skelet->activeSelf());
  EXPECT_FALSE(h.Organs->activeSelf());
  for (const auto& r : visible) EXPECT_TRUE(r->enabled());
  for (const auto& cloth : insane->Cloth) EXPECT_FALSE(cloth->enabled());
  for (const auto& bone : h.Skelet->getComponent<gw::PieceGroup>()->pieces) EXPECT_FALSE(bone->isActiveAndEnabled());
}

TEST_F(Checkpoint, ClothesFitOverTheSkinAndDrawAfterIt) {
  gw::Human& h = standing(survivor());
  run(kFrame);
  // The skin and the clothes each have one blend shape at full weight for the fit: shape 2 on the
  // skin, shape 0 on the shirt and the trousers.
  EXPECT_EQ(h.Skins[0]->GetBlendShapeWeight(2), 100.f);
  for (gw::SkinnedMesh* cloth : {h.Shirt.get(), h.Pants.get()}) {
    EXPECT_EQ(cloth->GetBlendShapeWeight(0), 100.f);
    // A higher render queue is drawn later. The last check makes sure that the skin is not in the
    // clothes' queue, which would leave the order between them open.
    for (const auto& piece : cloth->pieces) EXPECT_EQ(piece->material()->renderQueue, 2550);
  }
  for (const auto& piece : h.Skins[0]->pieces) EXPECT_NE(piece->material()->renderQueue, 2550);
}

}  // namespace
}  // namespace visitorstest
