// The tools' synthesised sounds: every preset the tools ask for exists once registered, is heard,
// and stays below clipping.
#include "player/tool_sounds.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/synth/presets.h"

namespace playertest {
namespace {

// Looks up each listed preset by name, renders its variants and measures the signal. A preset
// passes if it is registered once and every variant lasts longer than 0.05 s, has an RMS level
// above 0.01 and peaks at no more than 0.9.
class ToolSound : public ::testing::TestWithParam<const char*> {};

TEST_P(ToolSound, IsRegisteredAudibleAndUnclipped) {
  const eng::synth::Preset* p = eng::synth::findPreset(GetParam());
  ASSERT_NE(p, nullptr);
  int copies = 0;
  for (const auto& q : eng::synth::presets()) copies += q.name == GetParam();
  EXPECT_EQ(copies, 1);
  for (int v = 0; v < p->variants; ++v) {
    const eng::synth::Signal s = eng::synth::render(*p, v);
    EXPECT_GT(eng::synth::secondsOf(s), 0.05f);
    EXPECT_GT(eng::synth::rmsOf(s), 0.01f);
    EXPECT_LE(eng::synth::peakOf(s), 0.9f);
  }
}

// The test name is the preset name without its first five characters. GoogleTest accepts only
// letters, digits and underscores there, and the names must differ, so a new preset's remainder
// has to fit; a name shorter than five characters would make substr throw.
INSTANTIATE_TEST_SUITE_P(Presets, ToolSound,
                         ::testing::Values(gw::toolsound::kScannerHum, gw::toolsound::kGoggles, gw::toolsound::kXrayHum,
                                           gw::toolsound::kNightVision, gw::toolsound::kSwing,
                                           gw::toolsound::kCrowbarHit, gw::toolsound::kHammerHit,
                                           gw::toolsound::kMedInject, gw::toolsound::kMedMiss, gw::toolsound::kSelect),
                         [](const auto& info) { return std::string(info.param).substr(5); });

}  // namespace
}  // namespace playertest
