#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/audio/synth/presets.h"
#include "preset_checks.h"

using namespace audiotest;

TEST(Synth, EveryPresetIsHeardAndNeverClips) {
  ASSERT_FALSE(eng::synth::presets().empty()) << "the test presets registered themselves";
  for (const eng::synth::Preset& p : eng::synth::presets()) expectHeardAndClean(p);
}

TEST(Synth, TakesAreRepeatableAndDistinct) {
  const eng::synth::Preset& step = *eng::synth::findPreset("footstep_gravel");
  EXPECT_EQ(eng::synth::render(step, 1), eng::synth::render(step, 1));
  EXPECT_NE(eng::synth::render(step, 0), eng::synth::render(step, 1));
  EXPECT_EQ(eng::synth::render(step, -1), eng::synth::render(step, step.variants - 1)) << "numbers wrap";
}

TEST(SoundBank, ClipsAreMadeWhenFirstUsedOrWarmed) {
  eng::SoundBank bank;
  const eng::ClipHandle step = bank.clip("footstep_gravel", 1);
  const eng::ClipHandle type = bank.clip("test_boom");
  ASSERT_TRUE(step && type);
  EXPECT_FALSE(step->ready()) << "handing a clip out makes no samples";
  EXPECT_FALSE(type->ready());
  // Measuring a clip makes it, with the samples a direct render gives.
  const eng::synth::Preset* preset = eng::synth::findPreset("footstep_gravel");
  EXPECT_EQ(step->samples(), eng::toPcm(eng::synth::render(*preset, 1)));
  EXPECT_TRUE(step->ready());
  EXPECT_GT(type->length(), 0.f);
  // Warming makes whatever is still waiting, as far as its time allows.
  const eng::ClipHandle later = bank.clip("test_drizzle");
  EXPECT_GT(bank.warm(0), 0u) << "no time given: nothing made";
  EXPECT_FALSE(later->ready());
  EXPECT_EQ(bank.warm(10), 0u);
  EXPECT_TRUE(later->ready());
}

TEST(SoundBank, ClipsAreMadeOnceAndUnknownNamesLoggedOnce) {
  eng::SoundBank bank;
  const eng::ClipHandle a = bank.clip("test_tick", 2);
  ASSERT_TRUE(a);
  EXPECT_EQ(bank.clip("test_tick", 2 + eng::SoundBank::variants("test_tick")), a);
  EXPECT_EQ(a->sampleRate(), eng::synth::kRate);
  EXPECT_EQ(bank.clips("footstep_gravel").size(), 4u);
  eng::log().startCapture();
  EXPECT_FALSE(bank.clip("no_such_sound"));
  EXPECT_FALSE(bank.clip("no_such_sound"));
  EXPECT_EQ(eng::log().countLine("error: audio: no sound preset \"no_such_sound\""), 1);
  eng::log().stopCapture();
}

// A scene load keeps the takes the scene that ended asked for (the next day most likely plays them
// again) and takes still held; takes no scene asked for in a whole scene go.
TEST(SoundBank, SceneLoadsLetGoOfTakesNoSceneAskedFor) {
  Scene s;
  eng::SoundBank& bank = s.audio.bank();
  s.rt.registerScene("Day", [&](eng::Runtime&) { bank.clip("test_boom")->samples(); });
  s.rt.loadSceneNow("Day");
  bank.clip("test_drizzle")->samples();                    // played once, held by no one
  const eng::ClipHandle held = bank.clip("test_tick", 1);  // kept by a component of its own
  const eng::AudioClip* boom = bank.clip("test_boom").get();
  s.rt.loadSceneNow("Day");
  EXPECT_EQ(bank.clip("test_boom").get(), boom) << "asked for every day: kept, not made again";
  EXPECT_EQ(bank.cachedTakes(), 3u) << "the drizzle was asked for in the scene that just ended: still kept";
  s.rt.loadSceneNow("Day");
  EXPECT_EQ(bank.cachedTakes(), 2u) << "a scene without the drizzle: it goes";
  EXPECT_EQ(bank.clip("test_tick", 1), held) << "a take still held is never dropped";
  EXPECT_EQ(bank.clip("test_drizzle")->samples(),
            eng::toPcm(eng::synth::render(*eng::synth::findPreset("test_drizzle"), 0)))
      << "a dropped take is made again the same when asked for";
}
