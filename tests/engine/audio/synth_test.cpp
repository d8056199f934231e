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
