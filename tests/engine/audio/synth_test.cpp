#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/audio/synth/presets.h"

using namespace audiotest;

TEST(Synth, EveryPresetIsHeardAndNeverClips) {
  for (const eng::synth::Preset& p : eng::synth::presets()) {
    for (int v = 0; v < p.variants; ++v) {
      const eng::synth::Signal s = eng::synth::render(p, v);
      ASSERT_GT(s.size(), eng::synth::kRate / 50u) << p.name << " " << v;
      EXPECT_GT(eng::synth::rmsOf(s), p.loudness * 0.5f) << p.name << " " << v << " is too quiet";
      EXPECT_LE(eng::synth::peakOf(s), 0.9f) << p.name << " " << v << " clips";
      if (p.loop) {
        // The step across the seam is no bigger than the steps the sound takes anywhere else.
        float widest = 0;
        for (size_t i = 1; i < s.size(); ++i) widest = std::max(widest, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), widest) << p.name << " clicks at its loop seam";
      }
    }
  }
}

TEST(Synth, TakesAreRepeatableAndDistinct) {
  const eng::synth::Preset& step = *eng::synth::findPreset("footstep_dirt");
  EXPECT_EQ(eng::synth::render(step, 1), eng::synth::render(step, 1));
  EXPECT_NE(eng::synth::render(step, 0), eng::synth::render(step, 1));
  EXPECT_EQ(eng::synth::render(step, -1), eng::synth::render(step, step.variants - 1)) << "numbers wrap";
}

TEST(SoundBank, ClipsAreMadeWhenFirstUsedOrWarmed) {
  eng::SoundBank bank;
  const eng::ClipHandle step = bank.clip("footstep_concrete", 1);
  const eng::ClipHandle type = bank.clip("typewriter");
  ASSERT_TRUE(step && type);
  EXPECT_FALSE(step->ready()) << "handing a clip out makes no samples";
  EXPECT_FALSE(type->ready());
  // Measuring a clip makes it, with the samples a direct render gives.
  const eng::synth::Preset* preset = eng::synth::findPreset("footstep_concrete");
  EXPECT_EQ(step->samples(), eng::synth::render(*preset, 1));
  EXPECT_TRUE(step->ready());
  EXPECT_GT(type->length(), 0.f);
  // Warming makes whatever is still waiting, as far as its time allows.
  const eng::ClipHandle later = bank.clip("footstep_dirt");
  EXPECT_GT(bank.warm(0), 0u) << "no time given: nothing made";
  EXPECT_FALSE(later->ready());
  EXPECT_EQ(bank.warm(10), 0u);
  EXPECT_TRUE(later->ready());
}

TEST(SoundBank, ClipsAreMadeOnceAndUnknownNamesLoggedOnce) {
  eng::SoundBank bank;
  const eng::ClipHandle a = bank.clip("typewriter", 2);
  ASSERT_TRUE(a);
  EXPECT_EQ(bank.clip("typewriter", 2 + eng::SoundBank::variants("typewriter")), a);
  EXPECT_EQ(a->sampleRate(), eng::synth::kRate);
  EXPECT_EQ(bank.clips("footstep_concrete").size(), 4u);
  eng::log().startCapture();
  EXPECT_FALSE(bank.clip("no_such_sound"));
  EXPECT_FALSE(bank.clip("no_such_sound"));
  EXPECT_EQ(eng::log().countLine("error: audio: no sound preset \"no_such_sound\""), 1);
  eng::log().stopCapture();
}
