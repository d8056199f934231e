// The survivor's way through the checkpoint: to the inspection point, greeting, verdict, departing
// line, report and removal.
#include "checkpoint/enum_names.h"
#include "engine/audio/audio_system.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "tests/visitors/fixture.h"

namespace visitorstest {
namespace {

using gw::HumanInfected;
using gw::HumanSickType;

// The greeting clip and the stopping position are captured on arrival, so the later checks compare
// against that moment. The first half shows the greeting starting along with the subtitle and the
// tablet, the second half shows all of it ending while the survivor stands still.
TEST_F(Checkpoint, WalksToInspectionGreetsOnceAndOpensTheTablet) {
  gw::Human& h = survivor();
  h.TalkClip = line("Please let me through, I am not sick.");
  ASSERT_TRUE(arrive(h));
  const eng::Vec3 at = h.transform().position();
  EXPECT_LT(glm::length(at - points[0]->transform().position()), 0.5f);
  EXPECT_TRUE(manager->CanOpenTab);
  EXPECT_TRUE(h.talkaus->isPlaying());
  EXPECT_TRUE(subRoot->activeSelf());
  EXPECT_TRUE(h.Talking);
  const float length = h.talkaus->clip->length();
  // The half-second run below has to end inside the line, or the playback time could not tell a
  // greeting still playing from one already over.
  ASSERT_GT(length, 1.f);

  // The arrival latch: standing at the point does not restart the greeting.
  run(0.5f);
  // A restarted greeting would read less than 0.5 s here. The tolerance of 0.05 s is three frames
  // of 1/60 s.
  EXPECT_NEAR(h.talkaus->time(), 0.5f, 0.05f);
  // Half a second has already played, so one more full length ends half a second past the end of
  // the clip.
  run(length);
  EXPECT_FALSE(h.talkaus->isPlaying());
  EXPECT_FALSE(subRoot->activeSelf());
  EXPECT_FALSE(h.Talking);
  EXPECT_LT(glm::length(h.transform().position() - at), 0.01f);
}

TEST_F(Checkpoint, SilentSurvivorShowsNoSubtitleAndStartsItsSymptomAtOnce) {
  gw::Human& h = survivor(HumanInfected::None, HumanSickType::Cough);
  ASSERT_TRUE(arrive(h));
  EXPECT_TRUE(manager->CanOpenTab);
  EXPECT_FALSE(h.talkaus->isPlaying());
  EXPECT_FALSE(subRoot->activeSelf());
  run(0.1f);
  // rfind with position 0 can match only at the start, so this is a prefix test: Cough1 and Cough2
  // both give 0, while Idle gives npos.
  EXPECT_EQ(h.anim->currentState().rfind("Cough", 0), 0u) << h.anim->currentState();
}

TEST_F(Checkpoint, FootstepsFollowTheWalkAndStopAtTheInspectionPoint) {
  gw::Human& h = survivor();
  run(1.f);
  EXPECT_TRUE(h.Moving);
  EXPECT_TRUE(h.anim->getBool("Walk"));
  // The wait is bounded by the survivor's own footstep delay, so a step has to sound within one
  // such period of walking.
  EXPECT_TRUE(runUntil([&] { return h.audioSource->isPlaying(); }, h.footstepDelay));
  ASSERT_TRUE(arrive(h));
  run(1.f);
  EXPECT_FALSE(h.Moving);
  // Exactly zero a full second after arrival means the step timer does not count up while the
  // survivor stands.
  EXPECT_EQ(h.timeSinceLastFootstep, 0.f);
  EXPECT_FALSE(h.audioSource->isPlaying());
}

// One row of the verdict table: infected and liquidate are the input, logged is the line expected
// in the log. The name is also used as the test's suffix, so it has to be unique among the rows
// and hold only letters, digits and underscores, as GoogleTest requires.
struct VerdictCase {
  HumanInfected infected;
  bool liquidate;
  const char* logged;
  // "Bite_Liquidated_CORRECT": the infection, what the guard did, and the verdict logged.
  std::string name() const {
    return eng::cat(gw::enumName(infected), liquidate ? "_Liquidated_" : "_LetThrough_", logged);
  }
  // GoogleTest finds this through argument-dependent lookup and prints the row's name in a failure
  // instead of its raw bytes.
  friend void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name(); }
};

class VerdictTest : public Checkpoint, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(VerdictTest, WalksToItsFinalPointReportsAndIsRemoved) {
  const VerdictCase c = GetParam();
  gw::Human& h = survivor(c.infected, HumanSickType::Headache);
  // Raised first, so that the check after the verdict shows the flag being cleared and not merely
  // never set.
  manager->HumanOnScene = true;
  ASSERT_TRUE(arrive(h));
  // The Ref turns false once the entity is destroyed, which is how the wait below notices the
  // removal. After that h refers to a destroyed survivor and must not be used.
  eng::Ref<eng::Entity> who = &h.entity();
  if (c.liquidate)
    h._Infected();
  else
    h.NotInfected();
  EXPECT_FALSE(manager->HumanOnScene);
  EXPECT_TRUE(manager->CanOpenGate);
  EXPECT_FALSE(manager->CanOpenTab);
  EXPECT_FALSE(h.playimpretion);
  EXPECT_EQ(h.entity().layer(), 13);
  // Index 1 is the pit, taken after _Infected, and index 2 is where NotInfected sends the
  // survivor. Reordering the points would break this.
  EXPECT_EQ(h.FinalDestination.get(), points[c.liquidate ? 1 : 2]);
  // Giving the verdict logs nothing yet: the count is 0 here and 1 once the survivor has walked
  // off and been removed.
  EXPECT_EQ(eng::log().countLine(c.logged), 0);
  ASSERT_TRUE(runUntil([&] { return !who; }, 20));
  EXPECT_EQ(eng::log().countLine(c.logged), 1);
  run(1);
  // Both words are added up, so a second report would be caught even if it contradicted the first.
  // The extra second gives a late one time to appear.
  EXPECT_EQ(eng::log().countLine("CORRECT") + eng::log().countLine("WRONG"), 1);
}

// Both actions appear with a right and a wrong outcome. The third row, for example, lets a
// survivor with green skin through and becomes GreenSkin_LetThrough_WRONG.
INSTANTIATE_TEST_SUITE_P(Verdicts, VerdictTest,
                         ::testing::Values(VerdictCase{HumanInfected::Bite, true, "CORRECT"},
                                           VerdictCase{HumanInfected::None, false, "CORRECT"},
                                           VerdictCase{HumanInfected::GreenSkin, false, "WRONG"},
                                           VerdictCase{HumanInfected::None, true, "WRONG"}),
                         [](const auto& info) { return info.param.name(); });

TEST_F(Checkpoint, DepartingLineCutsTheGreetingShortAndShowsItsSubtitle) {
  gw::Human& h = survivor();
  h.TalkClip = line("I walked for three days to get here.");
  h.InfectedClip = line("No, not the pit, I have children waiting for me on the other side!");
  ASSERT_TRUE(arrive(h));
  const eng::ClipHandle greeting = h.talkaus->clip;
  run(0.5f);
  h._Infected();
  // No frame runs between the verdict and these checks, so _Infected itself has to swap the clip
  // and start it from the beginning, not from the 0.5 s the greeting had reached.
  EXPECT_NE(h.talkaus->clip, greeting);
  EXPECT_TRUE(h.talkaus->isPlaying());
  EXPECT_LT(h.talkaus->time(), 0.05f);
  EXPECT_TRUE(subRoot->activeSelf());
  // After the verdict TalkClip carries the departing text, so the greeting can no longer be read
  // from it.
  EXPECT_EQ(h.TalkClip.text, h.InfectedClip.text);
  // The mouth keeps moving through the new line, past where the greeting would have ended.
  const float departing = h.talkaus->clip->length();
  // The departing line has to be clearly longer, or running for the greeting's length would not
  // show which of the two clips the mouth follows.
  ASSERT_GT(departing, greeting->length() + 0.5f);
  run(greeting->length());
  EXPECT_TRUE(h.Talking);
  EXPECT_TRUE(h.isInvoking("TalkRepeat"));
}

// No frame waits for speech: a released survivor's lines are asked of the speech worker at once,
// and the greeting spoken on arrival is the line made then.
TEST_F(Checkpoint, ASurvivorsLinesAreMadeAheadWhileItWalksIn) {
  eng::Speech& speech = rt.system<eng::AudioSystem>().voices();
  gw::Human& h = survivor();
  h.TalkClip = line("I have come a long way to this gate.");
  h.InfectedClip = line("Not there, please, not there.");
  h.SafeClips = line("Thank you, guard.");
  // Taken before the survivor's first frame, so the checks below count only what is added or taken
  // from here on.
  const size_t before = speech.pendingLines();
  run(kFrame);
  // A single frame is enough to ask for the greeting and both departing lines, while the survivor
  // is still on its way.
  EXPECT_EQ(speech.pendingLines(), before + 3);
  EXPECT_FALSE(h.checkready);
  ASSERT_TRUE(arrive(h));
  EXPECT_EQ(speech.pendingLines(), before + 2);  // the greeting was taken
  // Asking again for the same voice and text gives the handle already playing, so the greeting was
  // not made a second time.
  EXPECT_EQ(h.talkaus->clip, speech.say("survivor_man", "I have come a long way to this gate."));
  h._Infected();
  // The verdict takes the departing line it needs. The one left over is the safe line, which a
  // liquidated survivor does not speak.
  EXPECT_EQ(speech.pendingLines(), before + 1);
}

TEST_F(Checkpoint, WithoutADepartingLineTheGreetingPlaysOn) {
  gw::Human& h = survivor();
  h.TalkClip = line("I walked for three days to get here, please listen to me.");
  ASSERT_TRUE(arrive(h));
  const eng::ClipHandle greeting = h.talkaus->clip;
  run(0.5f);
  h.NotInfected();
  run(0.2f);
  EXPECT_EQ(h.talkaus->clip, greeting);
  EXPECT_TRUE(h.talkaus->isPlaying());
  // 0.5 s before the verdict and 0.2 s after it add up to 0.7 s, so the greeting was neither
  // restarted nor paused.
  EXPECT_NEAR(h.talkaus->time(), 0.7f, 0.05f);
}

TEST_F(Checkpoint, ASurvivorPlacedByHandFindsTheTaggedManagerAndItsPoints) {
  managerEntity->setTag("Manager");
  managerEntity->setActive(true);  // found only while active
  manager->AllPoints = manager->Points_Human;
  gw::Human& h = survivor();
  // Both links are cut before the first frame, so the manager and the destination checked below
  // have to come from the survivor's own lookup.
  h.manager = nullptr;
  h.Points.clear();
  run(kFrame);
  EXPECT_EQ(h.manager.get(), manager);
  EXPECT_EQ(h.FinalDestination.get(), points[0]);
}

TEST_F(Checkpoint, FullNudeSmallWalksAtAThirdOfItsSize) {
  gw::Human& h = survivor();
  h.nude_type = gw::HumanNudeType::FullNudeSmall;
  run(kFrame);
  EXPECT_EQ(h.transform().localScale(), eng::Vec3(0.3f));
  EXPECT_TRUE(arrive(h));
}

TEST_F(Checkpoint, OnANavigationMeshTheSurvivorWalksAroundWalls) {
  // The box is centred on pos: the floor has its centre at y -0.5 and height 1, so its top lies at
  // y 0, where the survivor walks.
  auto block = [&](eng::Vec3 pos, eng::Vec3 size) {
    eng::Entity& e = rt.createEntity("Block");
    e.transform().setPosition(pos);
    e.addComponent<eng::BoxCollider>().setSize(size);
  };
  block({0, -0.5f, 0}, {30, 1, 30});
  block({0, 1, 2}, {4, 2, 0.5f});  // a barrier between the gate and the inspection point
  // Built after both blocks exist, so that the barrier is part of the mesh, and before the
  // survivor is created.
  ASSERT_TRUE(rt.system<eng::NavSystem>().build());
  gw::Human& h = survivor();
  bool crossed = false;
  auto there = [&] {
    const eng::Vec3 p = h.transform().position();
    // Sampled each frame and latched, so one frame inside the barrier is remembered. The bounds
    // are the barrier's own: z from 1.75 to 2.25 and x from -2 to 2.
    crossed = crossed || (std::abs(p.z - 2) < 0.25f && std::abs(p.x) < 2);
    return h.checkready;
  };
  ASSERT_TRUE(runUntil(there, 20));
  EXPECT_TRUE(h.entity().getComponent<eng::NavAgent>()->isOnNavMesh());
  EXPECT_FALSE(crossed);
  EXPECT_LT(glm::length(h.transform().position() - points[0]->transform().position()), 0.5f);
}

TEST_F(Checkpoint, StayingPutWithoutARoute) {
  gw::Human& h = survivor();
  h.ToDestination = false;
  run(2);
  // Compared exactly, since two seconds without a route must not move the survivor at all.
  EXPECT_EQ(h.transform().position(), eng::Vec3(0));
  EXPECT_FALSE(h.checkready);
}

}  // namespace
}  // namespace visitorstest
