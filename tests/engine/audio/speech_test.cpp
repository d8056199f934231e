#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "audio_fixture.h"

using namespace audiotest;

namespace {

// Median fundamental (Hz) of the voiced stretches, by autocorrelation over 40 ms windows.
float medianPitch(const eng::AudioClip& clip) {
  const std::vector<float> s = clip.floats();
  const int rate = clip.sampleRate(), win = rate / 25;
  const int minLag = rate / 400, maxLag = rate / 60;
  std::vector<float> found;
  for (size_t at = 0; at + win + maxLag < s.size(); at += win / 2) {
    const std::vector<float> w(s.begin() + at, s.begin() + at + win);
    if (rms(w) < 0.05f) continue;
    double e0 = 0;
    for (int i = 0; i < win; ++i) e0 += double(s[at + i]) * s[at + i];
    int best = 0;
    double bestR = 0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
      double r = 0;
      for (int i = 0; i < win; ++i) r += double(s[at + i]) * s[at + i + lag];
      if (r > bestR) bestR = r, best = lag;
    }
    if (best && bestR > 0.5 * e0) found.push_back(float(rate) / best);
  }
  if (found.empty()) return 0;
  std::nth_element(found.begin(), found.begin() + found.size() / 2, found.end());
  return found[found.size() / 2];
}

}  // namespace

TEST(Speech, ClipLengthMatchesItsSamplesAndIsCached) {
  Scene s;
  ASSERT_TRUE(eng::Speech::available());
  const eng::ClipHandle line = s.audio.speech("Brother", "Open the gate, the truck is clean.");
  ASSERT_TRUE(line);
  EXPECT_FLOAT_EQ(line->length(), float(line->frames()) / line->sampleRate());
  EXPECT_GT(line->length(), 1.f);
  EXPECT_LT(line->length(), 5.f);
  EXPECT_GT(rms(line->floats()), 0.05f);
  EXPECT_EQ(s.audio.speech("Brother", "Open the gate, the truck is clean."), line) << "made once";
  EXPECT_FALSE(s.audio.speech("Brother", "")) << "no text, no clip";

  s.source.clip = line;
  s.source.play();
  frames(s.rt, static_cast<int>(std::ceil(line->length() * 60)));
  EXPECT_FALSE(s.source.isPlaying()) << "a spoken line plays for its length";
}

TEST(Speech, CacheLetsGoOfTheLinesUsedLongestAgo) {
  eng::Speech speech;
  const eng::ClipHandle a = speech.say("default", "First line.");
  const eng::ClipHandle b = speech.say("default", "Second line.");
  const size_t budget = speech.cachedBytes();  // room for two lines of about this size
  speech.setCacheBudget(budget);
  EXPECT_EQ(speech.say("default", "First line."), a);
  speech.say("default", "Third line.");
  EXPECT_LE(speech.cachedBytes(), budget);
  EXPECT_EQ(speech.say("default", "First line."), a) << "used most recently, kept";
  EXPECT_NE(speech.say("default", "Second line."), b) << "used longest ago, made again";
  EXPECT_NEAR(double(b->frames()), double(speech.say("default", "Second line.")->frames()), b->frames() * 0.01)
      << "the same line";
}

TEST(Speech, SpeakersSoundDifferent) {
  Scene s;
  const char* text = "Please let me through, I am not sick.";
  const float brother = medianPitch(*s.audio.speech("Brother", text));
  const float captain = medianPitch(*s.audio.speech("Captain", text));
  const float woman = medianPitch(*s.audio.speech("survivor_woman", text));
  const float girl = medianPitch(*s.audio.speech("survivor_girl", text));
  EXPECT_GT(brother, 60);
  EXPECT_GT(woman, brother * 1.3f) << "a woman speaks higher than Brother";
  EXPECT_GT(girl, woman) << "a girl higher still";
  EXPECT_LT(captain, brother) << "the captain is the lowest voice";
  EXPECT_EQ(s.audio.voices().style("nobody").voice, s.audio.voices().style("default").voice);
}

TEST(Speech, PeopleSharingAStyleGetVoicesOfTheirOwn) {
  Scene s;
  const char* text = "I only came for water.";
  const eng::ClipHandle one = s.audio.speech("survivor_woman", text, 1);
  const eng::ClipHandle two = s.audio.speech("survivor_woman", text, 2);
  EXPECT_NE(one->samples(), two->samples());
  EXPECT_EQ(s.audio.speech("survivor_woman", text, 1), one) << "each person's line is made once";

  eng::Speech speech;
  speech.setSpeaker("edge", {"en", 450, 99, 0});
  for (int person = 1; person < 40; ++person) {
    const eng::VoiceStyle st = speech.personStyle("edge", person);
    EXPECT_LE(st.pitch, 99) << person;
    EXPECT_LE(st.rate, 450) << person;
    EXPECT_GE(st.range, 0) << person;
  }
}

TEST(Speech, BrokenSpeakerEntriesNameTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  for (const Case c :
       {Case{R"({"A": {"voice": "de+m3"}})", "A.voice"}, Case{R"({"A": {"rate": 150}})", "A.voice"},
        Case{R"({"A": {"voice": "en", "pitch": 140}})", "A.pitch"},
        Case{R"({"A": {"voice": "en", "rate": "fast"}})", "A.rate"}, Case{R"([1, 2])", "not a JSON object"}}) {
    eng::Speech speech;
    eng::log().startCapture();
    EXPECT_FALSE(speech.loadSpeakers(c.json, "voices.json")) << c.json;
    EXPECT_TRUE(eng::log().contains(c.field)) << c.json;
    eng::log().stopCapture();
    EXPECT_EQ(speech.style("A").voice, "en") << "a broken file changes nothing";
  }
}

// Lines are made on the speech worker: asked for ahead, taken later, the same as a line asked for
// when due; say() waits for a line not yet made, so a run times the same however fast the worker is.
TEST(Speech, PrefetchedLinesAreTheLinesSaidWhenDue) {
  eng::Speech ahead, due;
  ahead.prefetch("default", "The gate is open.");
  ahead.prefetch("default", "The gate is open.");  // asked twice, made once
  EXPECT_EQ(ahead.pendingLines(), 1u);
  const eng::ClipHandle early = ahead.say("default", "The gate is open.");
  EXPECT_EQ(ahead.pendingLines(), 0u);
  const eng::ClipHandle late = due.say("default", "The gate is open.");
  ASSERT_TRUE(early && late);
  // espeak-ng carries a little state from line to line, so the same line made after others may
  // differ by a few samples; a run makes its lines in the same order every time.
  EXPECT_NEAR(double(early->frames()), double(late->frames()), early->frames() * 0.01);
  EXPECT_EQ(ahead.say("default", "The gate is open."), early) << "then cached";
  // The cache is its user's: another thread gets nothing and breaks nothing.
  eng::ClipHandle fromAnother = early;
  std::thread([&] { fromAnother = ahead.say("default", "Another line."); }).join();
  EXPECT_FALSE(fromAnother);
  EXPECT_EQ(ahead.pendingLines(), 0u);
}

// Each day's survivors speak lines of their own: a scene load lets go of the old day's lines, said
// or only asked for ahead, except one still held and those the scene's build says every time.
TEST(Speech, SceneLoadsLetGoOfTheOldDaysLines) {
  Scene s;
  eng::Speech& speech = s.audio.voices();
  int day = 0;
  eng::ClipHandle fixed;  // a line the scene itself says, as the crane's cry
  std::vector<const eng::AudioClip*> fixedSeen;
  s.rt.registerScene("Day", [&](eng::Runtime&) {
    fixed = speech.say("default", "Stand back from the crane.");
    fixedSeen.push_back(fixed.get());
    for (int n = 0; n < 4; ++n)
      speech.prefetch("default", "Day " + std::to_string(day) + ", line " + std::to_string(n));
  });
  eng::ClipHandle playing;
  for (day = 0; day < 3; ++day) {
    s.rt.loadSceneNow("Day");
    EXPECT_EQ(speech.pendingLines(), 4u) << "only this day's lines are waiting";
    playing = speech.say("default", "Day " + std::to_string(day) + ", line 0");  // two are never said
    speech.say("default", "Day " + std::to_string(day) + ", line 1");
  }
  ASSERT_TRUE(playing);
  EXPECT_EQ(playing->samples().capacity(), playing->frames()) << "a line holds no more than its samples";
  fixed.reset();             // the scene's sources are gone at the unload
  s.rt.loadSceneNow("Day");  // `playing` is held, as a source playing it holds it
  EXPECT_EQ(speech.cachedBytes(), (playing->frames() + fixed->frames()) * sizeof(int16_t))
      << "only the line still playing and the scene's own line are kept";
  EXPECT_EQ(fixedSeen.back(), fixedSeen[1]) << "a build's line is made once, not again every day";
  EXPECT_EQ(speech.say("default", "Day 2, line 0"), playing) << "and it is not made again";
  const eng::ClipHandle made = speech.say("default", "Day 3, line 2");
  ASSERT_TRUE(made) << "a line asked for after a skipped one is made";
  EXPECT_GT(made->frames(), 0u);
}

// A scene's build and first frame leave the speech worker alone: lines asked for ahead meanwhile
// wait, and go to the worker on the second frame. A line due before then is still made at once.
TEST(Speech, LinesAskedForAheadWaitUntilTheScenesFirstFrameIsDrawn) {
  Scene s;
  eng::Speech& speech = s.audio.voices();
  s.rt.registerScene("Day", [&](eng::Runtime&) {
    speech.prefetch("default", "Papers, please.");
    speech.prefetch("default", "Papers, please.");  // asked twice, waits once
    speech.prefetch("default", "Step forward.");
  });
  s.rt.loadSceneNow("Day");
  EXPECT_TRUE(speech.workerHeld());
  EXPECT_EQ(speech.pendingLines(), 2u);
  s.rt.frame(1 / 60.f);
  EXPECT_TRUE(speech.workerHeld()) << "the first frame is the one a load waits for";
  s.rt.frame(1 / 60.f);
  EXPECT_FALSE(speech.workerHeld());
  EXPECT_EQ(speech.pendingLines(), 2u) << "handed to the worker, none lost";
  const eng::ClipHandle ahead = speech.say("default", "Papers, please.");
  ASSERT_TRUE(ahead);
  EXPECT_EQ(speech.pendingLines(), 1u);

  // Held again by the next load: a line said at once is made (nothing waits on the held worker),
  // and the lines asked for ahead go to the worker with it.
  s.rt.loadSceneNow("Day");
  ASSERT_TRUE(speech.workerHeld());
  EXPECT_TRUE(speech.say("default", "Halt."));
  EXPECT_FALSE(speech.workerHeld());
  EXPECT_EQ(speech.pendingLines(), 1u) << "the line not made yet (the other one is cached)";
  // A load lets go of the lines still waiting, held or not.
  speech.holdWorker(true);
  speech.prefetch("default", "Next.");
  speech.letGoOfUnused();
  EXPECT_EQ(speech.pendingLines(), 0u);
}
