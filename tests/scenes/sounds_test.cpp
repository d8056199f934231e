// The game's sounds: each folder registers its own presets when the program starts.
#include <gtest/gtest.h>

#include "tests/engine/audio/preset_checks.h"

TEST(GameSounds, EveryFolderRegisteredItsPresetsAndEachIsHeardAndClean) {
  // One sound of each file of recipes, as the game asks for it by name.
  for (const char* name : {"typewriter", "crane_motor", "verdict_right", "laugh", "footstep_dirt"})
    EXPECT_NE(eng::synth::findPreset(name), nullptr) << name;
  for (const eng::synth::Preset& p : eng::synth::presets()) audiotest::expectHeardAndClean(p);
}
