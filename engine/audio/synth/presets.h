// The named sound presets of the game, each a recipe of the generators in synth.h.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/synth/synth.h"

namespace eng::synth {

constexpr float kLoopCrossfade = 0.25f;  // seconds of a looping recipe's tail blended into its head

struct Preset {
  std::string_view name;
  int variants;    // distinct takes; variant numbers wrap around this count
  bool loop;       // made to loop without a click
  float loudness;  // target RMS level, so presets of a kind sit together in the mix
  Signal (*make)(Noise& rng, int variant);
};

// Every preset, in a fixed order: the engine's own, then those registered by the game.
const std::vector<Preset>& presets();
// Adds presets that a game folder owns; a name already known is skipped with a log line.
void registerPresets(const std::vector<Preset>& more);
// The preset of this name, or null.
const Preset* findPreset(std::string_view name);
// The take a variant number stands for: variant numbers wrap around the preset's takes.
int takeOf(const Preset& preset, int variant);
// Renders one variant of a preset, levelled and with its loop seam closed.
Signal render(const Preset& preset, int variant);

// Building blocks shared by the preset files.
float noteHz(int midi);
// A voiced source (a buzzing glottal pulse) through vowel formants f1 and f2, for creature sounds.
Signal voiced(float seconds, const Curve& pitch, float f1, float f2, Noise& rng, float breath);

// The preset tables, one per family.
void addFoleyPresets(std::vector<Preset>& out);
void addMachinePresets(std::vector<Preset>& out);
void addCreaturePresets(std::vector<Preset>& out);
void addMusicPresets(std::vector<Preset>& out);

}  // namespace eng::synth
