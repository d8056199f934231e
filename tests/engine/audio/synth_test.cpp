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
  EXPECT_EQ(step->samples(), eng::synth::render(*preset, 1));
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
