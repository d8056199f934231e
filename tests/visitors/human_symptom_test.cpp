// The symptom loop at the inspection point, the lip movement of lines, and the operations that
// the survivor's animations call.
#include <set>

#include "checkpoint/enum_names.h"
#include "tests/visitors/fixture.h"
#include "visitors/blood_spray.h"

namespace visitorstest {
namespace {

using gw::HumanSickType;

// One row per symptom. A row with repeats set expects the gesture to end and come back later; for
// the others the test stops after the first play.
struct SymptomCase {
  HumanSickType sick;
  std::vector<std::string> states;  // every state the trigger may lead to
  bool repeats;
};

void PrintTo(const SymptomCase& c, std::ostream* os) { *os << gw::enumName(c.sick); }

class SymptomTest : public Checkpoint, public ::testing::WithParamInterface<SymptomCase> {};

TEST_P(SymptomTest, PlaysOneOfItsVariantsAfterTheGreetingAndRepeatsOnlyWhenItShould) {
  const SymptomCase c = GetParam();
  gw::Human& h = survivor(gw::HumanInfected::None, c.sick);
  h.TalkClip = line("Hello.");
  ASSERT_TRUE(arrive(h));
  EXPECT_TRUE(h.talkaus->isPlaying());
  const std::string before = h.anim->currentState();
  // Taken while the greeting still sounds: none of the symptom's states may have started, or the
  // symptom did not wait for the line to end.
  EXPECT_EQ(std::count(c.states.begin(), c.states.end(), before), 0);
  ASSERT_TRUE(runUntil([&] { return !h.talkaus->isPlaying(); }, 10));
  run(0.1f);
  // The variant is drawn at random, so the test accepts whichever listed state is current. The
  // names in a row differ, so a match counts exactly once.
  EXPECT_EQ(std::count(c.states.begin(), c.states.end(), h.anim->currentState()), 1) << h.anim->currentState();
  EXPECT_EQ(h.playimpretion, c.repeats);
  // impretiontype holds the enum's numeric value, so the two have to stay in step if HumanSickType
  // is reordered.
  EXPECT_EQ(h.impretiontype, static_cast<int>(c.sick));
  if (!c.repeats) return;
  // The waits rest on the length of the gestures and the pause between them: 5 s later the gesture
  // has ended, and 10 s after that another one is playing. Changing either length can call for new
  // waits.
  run(5);
  EXPECT_EQ(h.anim->currentState(), "Idle");
  run(10);
  EXPECT_EQ(std::count(c.states.begin(), c.states.end(), h.anim->currentState()), 1) << h.anim->currentState();
}

// Counting starts at 1, as in the state names: "Cough" with 2 gives Cough1 and Cough2. A count of
// 0 gives an empty list.
std::vector<std::string> numbered(const std::string& stem, int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

// Eye and Scared have numbered names but a single state each, so they are spelled out instead of
// built with numbered().
INSTANTIATE_TEST_SUITE_P(Symptoms, SymptomTest,
                         ::testing::Values(SymptomCase{HumanSickType::Sneezing, numbered("Sneez", 2), true},
                                           SymptomCase{HumanSickType::Cough, numbered("Cough", 2), true},
                                           SymptomCase{HumanSickType::Headache, numbered("Headache", 2), true},
                                           SymptomCase{HumanSickType::Eye, {"Eye2"}, true},
                                           SymptomCase{HumanSickType::Dance, numbered("Dance", 8), false},
                                           SymptomCase{HumanSickType::Shivering, {"Shivering"}, false},
                                           SymptomCase{HumanSickType::Laughing, numbered("Laughing", 2), false},
                                           SymptomCase{HumanSickType::Scared, {"Scared1"}, false},
                                           SymptomCase{HumanSickType::Spasm, numbered("Spasm", 2), false}),
                         [](const ::testing::TestParamInfo<SymptomCase>& info) {
                           return std::string(gw::enumName(info.param.sick));
                         });

TEST_F(Checkpoint, ScaredAlwaysDrawsTheFirstVariantAndDanceDrawsAllEight) {
  std::set<std::string> dances;
  // If the eight dances are equally likely, forty draws miss a given one with a chance of 7/8 to
  // the 40th power, about 0.5 percent. Far fewer rounds would often leave a dance out.
  for (int i = 0; i < 40; ++i) {
    for (auto sick : {HumanSickType::Scared, HumanSickType::Dance}) {
      gw::Human& h = survivor(gw::HumanInfected::None, sick);
      h.ToDestination = false;
      run(kFrame);
      // Takes the place of a real arrival: with ToDestination off the survivor does not walk, so
      // the flag is raised by hand after its first frame and the symptom starts on the spot.
      h.checkready = true;
      run(3 * kFrame);
      if (sick == HumanSickType::Scared)
        EXPECT_EQ(h.anim->currentState(), "Scared1");
      else
        dances.insert(h.anim->currentState());
      h.entity().destroy();
    }
  }
  const auto all = numbered("Dance", 8);
  // Comparing whole sets also fails on a state outside the eight, such as Idle when the trigger
  // has not taken effect yet.
  EXPECT_EQ(dances, std::set<std::string>(all.begin(), all.end()));
}

TEST_F(Checkpoint, ShiveringPlaysItsSoundOnce) {
  gw::Human& h = survivor(gw::HumanInfected::None, HumanSickType::Shivering);
  ASSERT_TRUE(arrive(h));
  run(0.1f);
  EXPECT_TRUE(h.Shivering->isPlaying());
  run(20);
  EXPECT_FALSE(h.Shivering->isPlaying());
}

TEST_F(Checkpoint, TheVerdictEndsTheSymptomLoopAndReleasesASymptomRig) {
  gw::Human& h = survivor(gw::HumanInfected::None, HumanSickType::Cough);
  ASSERT_TRUE(arrive(h));
  // Raises the rig to full weight, so that the verdict has something to release.
  h.SetRigWeight(1, 0);
  run(0.1f);
  EXPECT_EQ(h.rig->weight, 1.f);
  h._Infected();
  EXPECT_TRUE(h.anim->isTriggerSet("ForceWalk"));
  // The release is a blend and not a jump: 0.15 s after the verdict the weight is strictly between
  // 0 and 1, and by 0.35 s it is exactly 0.
  run(0.15f);
  EXPECT_GT(h.rig->weight, 0.f);
  EXPECT_LT(h.rig->weight, 1.f);
  run(0.2f);
  EXPECT_EQ(h.rig->weight, 0.f);
  // No more coughing on the way to the pit.
  eng::Ref<gw::Human> who = &h;
  bool coughed = false;
  auto gone = [&] {
    // The survivor is destroyed during this wait, so the Ref has to be tested before anything is
    // read through it.
    if (!who) return true;
    coughed = coughed || who->anim->currentState().rfind("Cough", 0) == 0;
    return false;
  };
  EXPECT_TRUE(runUntil(gone, 20));
  EXPECT_FALSE(coughed);
}

// The flowers of day 3 and the other held props: the symptom's gesture blends its own rig, never
// the hand event's, so the arm holding the prop stays up through every symptom and the verdict.
TEST_F(Checkpoint, AHeldPropStaysInHandThroughTheSymptomAndTheVerdict) {
  // These are the four symptoms that return to Idle, which the wait below needs in order to end.
  for (auto sick : {HumanSickType::Sneezing, HumanSickType::Cough, HumanSickType::Headache, HumanSickType::Eye}) {
    gw::Human& h = survivor(gw::HumanInfected::None, sick);
    h.eventType = gw::HumanEventType::OneHandShowSomthing;
    ASSERT_TRUE(arrive(h));
    // This event holds its prop through entry 7 of rigToAdd, which also has to be the survivor's
    // current rig for the weights below to mean anything.
    eng::Ref<eng::Rig> held = h.rigToAdd[7];
    ASSERT_EQ(h.rig, held);
    bool played = false;
    float lowest = 1;
    auto throughSymptom = [&] {
      const std::string state = h.anim->currentState();
      // played latches once the state leaves Idle, and the wait ends when Idle returns after that.
      // Without the latch it would end on the first frame, before the gesture began.
      played = played || state != "Idle";
      // Keeping the lowest weight of all frames catches a short dip that a check at the end would
      // miss.
      lowest = std::min(lowest, held->weight);
      return played && state == "Idle";
    };
    ASSERT_TRUE(runUntil(throughSymptom, 20)) << gw::enumName(sick);
    EXPECT_EQ(lowest, 1.f) << gw::enumName(sick);
    h._Infected();
    // A symptom rig is released within 0.35 s of the verdict, so after a full second a held rig
    // let go by mistake would show.
    run(1);
    EXPECT_EQ(held->weight, 1.f) << gw::enumName(sick);
    h.entity().destroy();
    run(kFrame);
  }
}

// What a guard asks before judging: the greeting is over and the symptom has played through once.
TEST_F(Checkpoint, TheSignHasShownOnceTheGreetingAndOnePassOfTheSymptomAreOver) {
  for (auto sick : {HumanSickType::None, HumanSickType::Cough}) {
    gw::Human& h = survivor(gw::HumanInfected::BloodCough, sick);
    h.TalkClip = line("Hello.");
    ASSERT_TRUE(arrive(h));
    EXPECT_FALSE(h.signShown()) << gw::enumName(sick);  // still greeting
    ASSERT_TRUE(runUntil([&] { return !h.talkaus->isPlaying(); }, 10));
    run(2 * kFrame);
    // Two frames after the greeting a survivor without a symptom has shown its sign, while a
    // coughing one still has its first pass to finish.
    EXPECT_EQ(h.signShown(), sick == HumanSickType::None);
    if (sick == HumanSickType::None) continue;
    EXPECT_TRUE(rt.findComponents<gw::BloodSpray>().empty());  // the cough has only begun
    bool blood = false;
    auto shown = [&] {
      // Latched because a spray removes itself after a short time and may be gone when the sign
      // counts as shown.
      blood = blood || !rt.findComponents<gw::BloodSpray>().empty();
      return h.signShown();
    };
    ASSERT_TRUE(runUntil(shown, 5));
    EXPECT_TRUE(blood);  // the blood flew before the sign counts as shown
    h.entity().destroy();
    run(kFrame);
  }
}

TEST_F(Checkpoint, TalkingMovesTheMouthUntilASecondBeforeTheLineEnds) {
  gw::Human& h = survivor();
  h.TalkClip = line("I have been walking since the morning and I am very tired.");
  ASSERT_TRUE(arrive(h));
  const float length = h.talkaus->clip->length();
  run(0.05f);
  EXPECT_TRUE(h.custom->playingFaceAnimation("Talk"));
  // 0.05 s and then the length less 1.2 s leave 1.15 s of the line, so the mouth still moves. The
  // next 0.3 s leave 0.85 s, past the one-second mark, so it has stopped while the line still
  // sounds.
  run(length - 1.2f);
  EXPECT_TRUE(h.Talking);
  EXPECT_TRUE(h.isInvoking("TalkRepeat"));
  run(0.3f);
  EXPECT_FALSE(h.Talking);
  EXPECT_FALSE(h.isInvoking("TalkRepeat"));
  EXPECT_EQ(h.custom->faceAnimationCount(), 0u);
}

TEST_F(Checkpoint, BloodCoughSpraysFromTheMouthOnlyWhenInfectedWithIt) {
  for (auto infected : {gw::HumanInfected::None, gw::HumanInfected::BloodCough}) {
    gw::Human& h = survivor(infected);
    h.ToDestination = false;
    run(kFrame);
    EXPECT_EQ(h.bloodcough, infected == gw::HumanInfected::BloodCough);
    // Called directly, without a cough: the bloodcough flag, set from the infection during the
    // first frame, decides whether a spray appears.
    h.BloodFromRot();
    auto sprays = rt.findComponents<gw::BloodSpray>();
    ASSERT_EQ(sprays.size(), h.bloodcough ? 1u : 0u);
    if (sprays.empty()) continue;
    EXPECT_LT(glm::length(sprays[0]->transform().position() - h.BloodPoint->transform().position()), 1e-4f);
    // Two seconds are enough for the spray to remove itself.
    run(2);
    EXPECT_TRUE(rt.findComponents<gw::BloodSpray>().empty());
  }
}

TEST_F(Checkpoint, RandomSoundsByType) {
  gw::Human& h = survivor();
  h.ToDestination = false;
  run(kFrame);
  for (int type : {0, 4, 1, 2, 3}) {
    // Stopped before each call, so that a sound left from the previous type is not taken for a new
    // one. Types 0 and 4 lie just outside the valid range of 1 to 3 and have to stay silent.
    h.ausimpretion->stop();
    h.PlayRandomSound(type);
    EXPECT_EQ(h.ausimpretion->isPlaying(), type >= 1 && type <= 3) << type;
  }
}

TEST_F(Checkpoint, AnimationEventsReachTheSurvivorsOperations) {
  gw::Human& h = survivor(gw::HumanInfected::BloodCough, HumanSickType::Cough);
  h.ToDestination = false;
  run(kFrame);
  // Set straight on the animator, with the survivor kept from walking. The test does not call
  // BloodFromRot itself, so the spray found below has to come from the Cough1 animation.
  h.anim->setTrigger("Cough1");
  run(2);
  EXPECT_FALSE(rt.findComponents<gw::BloodSpray>().empty());
  EXPECT_FALSE(eng::log().contains("unanswered"));
}

}  // namespace
}  // namespace visitorstest
