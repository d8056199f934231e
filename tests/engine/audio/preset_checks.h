// Checks that hold for every sound preset, the test ones and the game's alike.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/presets.h"

namespace audiotest {

// Every take is long enough to hear, levelled near its loudness, under full scale, and a loop
// closes without a click.
inline void expectHeardAndClean(const eng::synth::Preset& p) {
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

}  // namespace audiotest
