// The animals, the worm, the wind-up toy and the ghost of the ambient props.
#include <cmath>

#include "engine/audio/synth/presets.h"

namespace gw::sounds {

using namespace eng::synth;

namespace {

// A bleat that breaks and sinks: the goat going down.
Signal dyingBleat(Noise& rng, int) {
  const float f0 = rng.range(330, 380), len = 1.1f;
  Signal s = voiced(
      len, [f0](float t) { return f0 * (1 - 0.35f * t) * (1 + 0.05f * std::sin(2 * kPi * 11 * t)); }, 700, 1600, rng,
      0.35f);
  modulate(s, [](float t) { return 0.6f + 0.4f * std::sin(2 * kPi * 11 * t); });
  shape(s, {{0, 0}, {0.05f, 1}, {0.6f, 0.8f}, {len, 0}});
  return s;
}

// Something wet sliding out: low bubbling noise with a slurp that rises.
Signal wormSquelch(Noise& rng, int) {
  const float len = 0.9f;
  Signal s = noise(len, rng, Color::Brown);
  sweep(
      s, eng::synth::Biquad::Type::Bandpass, [](float t) { return 250 + 700 * t; }, 4);
  modulate(s, [](float t) { return 0.5f + 0.5f * std::sin(2 * kPi * (6 + 10 * t) * t); });
  for (float at = 0.05f; at < len - 0.1f; at += rng.range(0.06f, 0.14f)) {
    Signal pop = tone(0.05f, [f = rng.range(300, 600)](float t) { return f * (1 + 2 * t); });
    decay(pop, 0.002f, 0.012f);
    mixInto(s, pop, rng.range(0.3f, 0.7f), at);
  }
  shape(s, {{0, 0}, {0.05f, 1}, {len - 0.2f, 0.8f}, {len, 0}});
  return s;
}

// The call of the lane's animals: a cow's low moo, a horse's whinny, an elephant's trumpet.
Signal animalCall(Noise& rng, int v) {
  if (v == 0) {
    const float len = 1.6f;
    Signal s = voiced(
        len, [](float t) { return 110 + 40 * std::sin(kPi * std::min(t / 1.2f, 1.f)); }, 500, 900, rng, 0.2f);
    shape(s, {{0, 0}, {0.2f, 1}, {1.2f, 0.9f}, {len, 0}});
    return s;
  }
  if (v == 1) {
    const float len = 1.3f;
    Signal s = voiced(
        len, [](float t) { return (700 - 350 * t) * (1 + 0.12f * std::sin(2 * kPi * 14 * t)); }, 900, 2200, rng, 0.3f);
    shape(s, {{0, 0}, {0.04f, 1}, {0.9f, 0.7f}, {len, 0}});
    return s;
  }
  const float len = 1.4f;
  Signal s = fm(
      len, [](float t) { return 420 + 160 * std::sin(kPi * t / 1.4f); }, 1.5f, [](float t) { return 3 + 2 * t; });
  mixInto(s, noise(len, rng, Color::Pink), 0.15f);
  bandpass(s, 900, 0.6f);
  softClip(s, 2);
  shape(s, {{0, 0}, {0.08f, 1}, {1.0f, 0.8f}, {len, 0}});
  return s;
}

// A hoof on the road: a hard knock over a dull thump.
Signal hoofStep(Noise& rng, int) {
  Signal s = noise(0.18f, rng, Color::White);
  bandpass(s, rng.range(1200, 1800), 2.5f);
  decay(s, 0.001f, 0.012f);
  Signal thump = tone(0.18f, [f = rng.range(80, 110)](float t) { return f * (1 + std::exp(-t * 50)); });
  decay(thump, 0.002f, 0.03f);
  mixInto(s, thump, 0.8f);
  return s;
}

// Two little cymbals crashed together by a wind-up toy, with the rattle of its gears.
Signal toyCymbals(Noise& rng, int) {
  const float len = 0.5f;
  Signal s = noise(len, rng, Color::White);
  highpass(s, 4500);
  peak(s, 7200, 3, 6);
  decay(s, 0.001f, 0.09f);
  for (float hz : {2630.f, 3410.f, 4975.f}) {
    Signal ring = tone(len, hz);
    decay(ring, 0.001f, 0.12f);
    mixInto(s, ring, 0.12f);
  }
  Signal gears = noise(len, rng, Color::White);
  bandpass(gears, 2000, 5);
  modulate(gears, [](float t) { return std::sin(2 * kPi * 40 * t) > 0.6f ? 0.4f : 0; });
  mixInto(s, gears, 0.5f);
  return s;
}

// A hollow wail through a sheet.
Signal ghostWail(Noise& rng, int) {
  const float len = 1.5f;
  Signal s = voiced(
      len, [](float t) { return 260 + 90 * std::sin(2 * kPi * 0.7f * t) + 6 * std::sin(2 * kPi * 6 * t); }, 400, 800,
      rng, 0.8f);
  echo(s, 0.11f, 0.35f, 3);
  shape(s, {{0, 0}, {0.3f, 1}, {1.1f, 0.8f}, {len, 0}});
  return s;
}

}  // namespace

// Kept in every program that links this folder (see its CMakeLists).
extern "C" void gw_sounds_world_props() {}

const PresetRegistrar kPropSounds({
    {"goat_bleat", 1, false, 0.12f, dyingBleat},
    {"worm_squelch", 2, false, 0.10f, wormSquelch},
    {"animal_call", 3, false, 0.12f, animalCall},
    {"hoof_step", 3, false, 0.09f, hoofStep},
    {"toy_cymbals", 2, false, 0.10f, toyCymbals},
    {"ghost_wail", 1, false, 0.10f, ghostWail},
});

}  // namespace gw::sounds
