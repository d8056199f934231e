// The infection behaviours: wounds, infected organs, insanity, dance fever, mutations, the clown
// head and the bite mark put on by ray cast.
#include "engine/render/mesh_renderer.h"
#include "tests/visitors/fixture.h"
#include "visitors/dance_infected.h"
#include "visitors/insane.h"
#include "visitors/mutant.h"
#include "visitors/organ.h"
#include "visitors/skin_decals.h"

namespace visitorstest {
namespace {

using gw::HumanInfected;
using gw::HumanSickType;

// Counts the items that still exist and are switched on themselves. A null or destroyed entry
// counts as hidden, so it cannot crash the count.
int shown(const std::vector<eng::Ref<eng::Entity>>& items) {
  return static_cast<int>(
      std::count_if(items.begin(), items.end(), [](const auto& e) { return e && e->activeSelf(); }));
}

TEST_F(Checkpoint, BitesShowDistinctWoundsAndHideTheRest) {
  gw::Human& h = survivor(HumanInfected::Bite);
  auto& decals = *h.entity().getComponent<gw::SkinDecals>();
  // A copy, because the wounds that are drawn leave BloodDecals, and afterwards that list could no
  // longer tell which ones were shown.
  const auto all = decals.BloodDecals;
  ASSERT_GE(all.size(), 5u);
  run(kFrame);
  EXPECT_EQ(shown(all), decals.num);
  // Removing each drawn wound keeps it from being drawn twice. With 8 wounds and num at 3, for
  // example, 3 are shown and 5 stay in the list.
  EXPECT_EQ(decals.BloodDecals.size(), all.size() - static_cast<size_t>(decals.num));

  // Asks for exactly as many as are left, the largest draw the list can serve. Together with the
  // first draw this shows all the wounds and empties the list.
  decals.num = static_cast<int>(decals.BloodDecals.size());
  decals.Infect();
  EXPECT_EQ(shown(all), static_cast<int>(all.size()));
  EXPECT_TRUE(decals.BloodDecals.empty());
}

TEST_F(Checkpoint, HealthySurvivorsHaveNoWounds) {
  gw::Human& h = survivor();
  const auto all = h.entity().getComponent<gw::SkinDecals>()->BloodDecals;
  run(kFrame);
  EXPECT_EQ(shown(all), 0);
}

TEST_F(Checkpoint, InfectedOrgansKeepTheirMaterialWhenTheXrayFirstShowsThem) {
  gw::Human& h = survivor(HumanInfected::OrganInfected);
  auto& organ = *h.Organs->getComponent<gw::Organ>();
  const auto all = organ.AllOrgans;
  run(kFrame);
  EXPECT_FALSE(h.Organs->activeSelf());
  // The organs have been inactive until now, so this is their first activation. One frame later
  // the infected materials still have to be in place.
  h.Xenable();
  run(kFrame);
  int infected = 0;
  for (const auto& o : all) {
    const auto& m = o->getComponent<eng::MeshRenderer>()->material();
    EXPECT_TRUE(m == organ.NormalMaterial || m == organ.InfectedMaterial);
    // The comparison adds 0 or 1. The total reaches num only if the draws were distinct, since an
    // organ drawn twice would count once.
    infected += m == organ.InfectedMaterial;
  }
  EXPECT_EQ(infected, organ.num);
  for (const auto& o : all) EXPECT_TRUE(o->getComponent<eng::MeshRenderer>()->isActiveAndEnabled());
}

TEST_F(Checkpoint, EveryOrganCanBeInfected) {
  gw::Human& h = survivor();
  auto& organ = *h.Organs->getComponent<gw::Organ>();
  const auto all = organ.AllOrgans;
  organ.num = static_cast<int>(all.size());
  // Called while the organs have not yet been shown, so the materials it sets have to outlast the
  // activation by Xenable.
  organ.Infect();
  EXPECT_TRUE(organ.AllOrgans.empty());
  h.Xenable();
  run(kFrame);
  for (const auto& o : all) EXPECT_EQ(o->getComponent<eng::MeshRenderer>()->material(), organ.InfectedMaterial);
}

TEST_F(Checkpoint, InsaneSurvivorsLaughEveryFiveSecondsEvenWhileLeaving) {
  gw::Human& h = survivor(HumanInfected::Insane);
  auto* insane = h.entity().getComponent<gw::Insane>();
  // The first fit starts between 2.2 and 2.4 s and is over by 4.4 s. A period of five seconds puts
  // the next start between 7.2 and 7.4 s, just before the last of these checks.
  run(2.2f);
  EXPECT_FALSE(h.custom->playingFaceAnimation("Surprise"));
  run(0.2f);
  EXPECT_TRUE(h.custom->playingFaceAnimation("Surprise"));
  EXPECT_TRUE(insane->aus->isPlaying());
  run(2);
  EXPECT_FALSE(h.custom->playingFaceAnimation("Surprise"));
  run(3);  // 7.4 s: the second fit
  EXPECT_TRUE(h.custom->playingFaceAnimation("Surprise"));
  points[1]->transform().setPosition({-20, 0, 4});  // a long way to the pit
  ASSERT_TRUE(arrive(h));
  h._Infected();
  eng::Ref<gw::Human> who = &h;
  // A fit in progress has to end first, or the next wait would succeed at once on the old one.
  // That wait allows 5.1 s, one period and a little slack.
  ASSERT_TRUE(runUntil([&] { return !h.custom->playingFaceAnimation("Surprise"); }, 1.6f));
  ASSERT_TRUE(runUntil([&] { return h.custom->playingFaceAnimation("Surprise"); }, 5.1f));
  // Confirms that the survivor was not removed during the waits, so the laugh was seen on one
  // still walking to the pit.
  EXPECT_TRUE(who);
  EXPECT_TRUE(h.Moving);
}

TEST_F(Checkpoint, InsaneSurvivorsLoseTheirHeadItemsAndWearAtMostOneHat) {
  int undressed = 0, hatted = 0;
  for (int i = 0; i < 30; ++i) {
    gw::Human& h = survivor(HumanInfected::Insane);
    h.ToDestination = false;
    run(kFrame);
    auto* insane = h.entity().getComponent<gw::Insane>();
    for (const auto& item : insane->Head) EXPECT_FALSE(item->enabled());
    for (const auto& cloth : insane->Cloth) EXPECT_EQ(cloth->enabled(), !insane->undressed);
    EXPECT_LE(shown(insane->Hats), 1);
    EXPECT_FALSE(insane->Radio->activeSelf());
    // The flag adds 0 or 1 and at most one hat is shown, so both totals count survivors out of
    // thirty.
    undressed += insane->undressed;
    hatted += shown(insane->Hats);
    h.entity().destroy();
    run(kFrame);
  }
  // The limits are strict: 6 to 24 undressed and 13 to 29 with a hat pass, so both outcomes have
  // to occur. The counts come from random draws, so changing the odds can move them out of range.
  EXPECT_GT(undressed, 5);
  EXPECT_LT(undressed, 25);
  EXPECT_GT(hatted, 12);
  EXPECT_LT(hatted, 30);
}

TEST_F(Checkpoint, AnInsaneDancerPlaysItsRadioAtOnce) {
  gw::Human& h = survivor(HumanInfected::Insane, HumanSickType::Dance);
  h.TalkClip = line("Hello there.");
  run(kFrame);
  auto* insane = h.entity().getComponent<gw::Insane>();
  // Checked after one frame, before the survivor has arrived or greeted anyone: this radio does
  // not wait for the greeting, unlike the one of the dance fever.
  EXPECT_TRUE(insane->Radio->activeSelf());
  EXPECT_TRUE(insane->Radio->getComponent<eng::AudioSource>()->isPlaying());
}

TEST_F(Checkpoint, DanceFeverWaitsForTheGreetingThenPlaysMusicAndAngryFaces) {
  gw::Human& h = survivor(HumanInfected::DanceFever, HumanSickType::Dance);
  h.TalkClip = line("Hello there, guard.");
  auto* fever = h.entity().getComponent<gw::DanceInfected>();
  ASSERT_TRUE(arrive(h));
  EXPECT_FALSE(fever->Radio->activeSelf());
  ASSERT_TRUE(runUntil([&] { return !h.talkaus->isPlaying(); }, 10));
  run(0.1f);
  EXPECT_TRUE(fever->Radio->activeSelf());
  EXPECT_TRUE(fever->Radio->getComponent<eng::AudioSource>()->isPlaying());
  EXPECT_FALSE(h.custom->playingFaceAnimation("Angry"));
  // The faces start later than the music: none at 0.1 s after the greeting, one showing at 1.6 s.
  // The pending Impretions call keeps them coming.
  run(1.5f);
  EXPECT_TRUE(h.custom->playingFaceAnimation("Angry"));
  EXPECT_TRUE(fever->isInvoking("Impretions"));
}

TEST_F(Checkpoint, DanceFeverWithoutTheDanceShowsNothing) {
  gw::Human& h = survivor(HumanInfected::DanceFever, HumanSickType::Cough);
  auto* fever = h.entity().getComponent<gw::DanceInfected>();
  ASSERT_TRUE(arrive(h));
  run(5);
  EXPECT_FALSE(fever->Radio->activeSelf());
  EXPECT_FALSE(fever->isInvoking("Impretions"));
}

TEST_F(Checkpoint, MutantsDriftEveryDrawnShapeToItsMinOrMax) {
  gw::Human& h = survivor(HumanInfected::Mutant);
  auto* mutant = h.entity().getComponent<gw::Mutant>();
  const auto all = mutant->mutagens;
  // Raised to the full count so that each shape is drawn. Drawing empties mutagens, which is why
  // the bounds are checked against the copy.
  mutant->num = static_cast<int>(all.size());
  mutant->mutagens.push_back({"BigHead", 77, 77});  // Min equal to Max: always that weight
  mutant->num += 1;
  const float start = h.custom->weight("NoseLong");
  run(0.5f);
  EXPECT_TRUE(mutant->mutagens.empty());
  const float halfway = h.custom->weight("NoseLong");
  EXPECT_NE(halfway, start);
  run(1);
  for (const auto& m : all) {
    const float w = h.custom->weight(m.type);
    // This shape was also added above with a fixed weight of 77, so its final weight need not be
    // one of the bounds in the copied list.
    if (m.type == "BigHead") continue;
    // The drift has to land on a bound exactly, so the whole-number bounds are converted and
    // compared without a tolerance.
    EXPECT_TRUE(w == static_cast<float>(m.Min) || w == static_cast<float>(m.Max)) << m.type << " " << w;
  }
  const float nose = h.custom->weight("NoseLong");
  // The drift is linear and lasts one second. A weight going from 20 to 100, for example, should
  // read 60 after half a second, with 4 allowed either way.
  EXPECT_NEAR(halfway, start + (nose - start) * 0.5f, std::abs(nose - start) * 0.05f);
}

TEST_F(Checkpoint, MinEqualToMaxAlwaysGivesThatWeight) {
  // Repeated so that a random choice between Min and Max has several chances to go each way; both
  // have to give 42.
  for (int i = 0; i < 6; ++i) {
    gw::Human& h = survivor(HumanInfected::Mutant);
    auto* mutant = h.entity().getComponent<gw::Mutant>();
    mutant->mutagens = {{"Thin", 42, 42}};
    // Slightly more than the one second a drift takes, so the weight has settled.
    run(1.1f);
    EXPECT_EQ(h.custom->weight("Thin"), 42.f);
    h.entity().destroy();
  }
}

TEST_F(Checkpoint, TheClownHeadGrowsForEightSecondsAndRisesForTen) {
  gw::Human& h = survivor();
  h.nude_type = gw::HumanNudeType::FullNudeHeadUp;
  h.ToDestination = false;
  auto* mutant = h.entity().getComponent<gw::Mutant>();
  eng::Transform& clown = mutant->ClownMask->transform();
  eng::Transform& head = h.entity().findDeep("Head")->transform();
  // Measured from the head and before the first frame, so the final comparison leaves out the
  // head's own movement.
  const eng::Vec3 start = clown.position() - head.position();
  run(kFrame);
  EXPECT_TRUE(mutant->upmask);
  EXPECT_EQ(mutant->animationDuration, 10.f);
  // The runs add up to about 4, 8.1 and 10.1 s: growing at the first check, at full size 3 but
  // still rising at the second, and finished at the third.
  run(4);
  EXPECT_GT(clown.localScale().x, 1.f);
  EXPECT_LT(clown.localScale().x, 3.f);
  run(4.1f);
  EXPECT_EQ(clown.localScale(), eng::Vec3(3));
  EXPECT_TRUE(mutant->upmask);
  run(2);
  EXPECT_FALSE(mutant->upmask);
  EXPECT_NEAR(h.custom->weight("HeadUp"), -5000.f, 1.f);
  // It rose 1.3 units above the head it sits on (which the head-up shape lifted), then stays.
  EXPECT_NEAR(glm::length(clown.position() - head.position() - start), 1.3f, 0.05f);
  // The local position leaves out movement of the parent, so exact equality two seconds later
  // shows that the mask itself has stopped.
  const eng::Vec3 rested = clown.localPosition();
  run(2);
  EXPECT_EQ(clown.localPosition(), rested);
}

}  // namespace
}  // namespace visitorstest
