// The audio tests' own sound presets: the engine has none of its own, the game's live in its folders.
#include "engine/audio/synth/presets.h"

namespace audiotest {
namespace {

using namespace eng::synth;

Signal tick(Noise& rng, int v) {
  Signal s = noise(0.05f, rng, Color::White);
  bandpass(s, 1500.f + 400.f * v, 3);
  decay(s, 0.001f, 0.01f);
  return s;
}

Signal step(Noise& rng, int v) {
  Signal s = noise(0.12f, rng, Color::Pink);
  lowpass(s, 500.f + 100.f * v);
  decay(s, 0.002f, 0.03f);
  return s;
}

Signal drizzle(Noise& rng, int) {
  Signal s = noise(2, rng, Color::Pink);
  lowpass(s, 4000);
  return s;
}

Signal boom(Noise& rng, int) {
  Signal s = noise(1.5f, rng, Color::Brown);
  decay(s, 0.005f, 0.4f);
  return s;
}

const PresetRegistrar kTestSounds({
    {"test_tick", 4, false, 0.08f, tick},
    {"footstep_gravel", 4, false, 0.10f, step},
    {"test_drizzle", 1, true, 0.10f, drizzle},
    {"test_boom", 2, false, 0.20f, boom},
});

}  // namespace
}  // namespace audiotest
