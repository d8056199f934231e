// The registry of named sound presets, each a recipe of the generators in synth.h. The engine owns
// the registry and the generators; the game's sounds live in the game folders that use them, each
// file of recipes registering its table when the program starts:
//
//   const eng::synth::PresetRegistrar kSounds({{"crane_motor", 1, true, 0.12f, craneMotor}, ...});
//
// A static library drops an object file nothing refers to, so a folder's CMakeLists keeps its sound
// files with gw_keep_linked(), a helper of the build.
#pragma once

#include <initializer_list>
#include <numbers>
#include <string_view>
#include <vector>

#include "engine/audio/synth/synth.h"

namespace eng::synth {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kLoopCrossfade = 0.25f;  // seconds of a looping recipe's tail blended into its head

struct Preset {
  std::string_view name;
  int variants;    // distinct takes; variant numbers wrap around this count
  bool loop;       // made to loop without a click
  float loudness;  // target RMS level, so presets of a kind sit together in the mix
  Signal (*make)(Noise& rng, int variant);
};

// Every registered preset, in the order registered.
const std::vector<Preset>& presets();
// Adds presets to the registry; a name already taken keeps its first recipe and is logged.
void registerPresets(const std::vector<Preset>& more);
// A file-level object of a game folder's sounds file: registers its presets at start-up.
struct PresetRegistrar {
  explicit PresetRegistrar(std::initializer_list<Preset> list) { registerPresets(std::vector<Preset>(list)); }
};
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

}  // namespace eng::synth
