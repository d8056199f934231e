#include "engine/audio/synth/presets.h"

#include <cmath>

#include "engine/core/log.h"

namespace eng::synth {

namespace {

// Made on first use, so registrars in any file may fill it during start-up.
std::vector<Preset>& registry() {
  static std::vector<Preset> table;
  return table;
}

}  // namespace

const std::vector<Preset>& presets() { return registry(); }

void registerPresets(const std::vector<Preset>& more) {
  for (const Preset& p : more) {
    if (findPreset(p.name)) {
      logError("audio: sound preset \"", p.name, "\" registered twice; the first one is kept");
      continue;
    }
    registry().push_back(p);
  }
}

const Preset* findPreset(std::string_view name) {
  for (const Preset& p : presets())
    if (p.name == name) return &p;
  return nullptr;
}

int takeOf(const Preset& preset, int variant) {
  const int m = variant % preset.variants;
  return m < 0 ? m + preset.variants : m;
}

Signal render(const Preset& preset, int variant) {
  const int v = takeOf(preset, variant);
  Noise rng(seedOf(preset.name, v));
  Signal s = preset.make(rng, v);
  if (preset.loop)
    makeLoop(s, 0.25f);
  else
    fadeOut(s, 0.005f);  // no click if the recipe ends on a non-zero sample
  level(s, preset.loudness);
  return s;
}

float noteHz(int midi) { return 440.f * std::pow(2.f, (midi - 69) / 12.f); }

Signal voiced(float seconds, const Curve& pitch, float f1, float f2, Noise& rng, float breath) {
  // A saw rich in harmonics with a little pitch jitter stands in for the glottis.
  float jitter = 0;
  Signal src = tone(
      seconds,
      [&](float t) {
        jitter = 0.98f * jitter + 0.02f * rng.white();
        return pitch(t) * (1 + 0.03f * jitter);
      },
      Wave::Saw);
  Signal air = noise(seconds, rng, Color::White);
  mixInto(src, air, breath);
  Signal a = src, b = src;
  bandpass(a, f1, 5);
  bandpass(b, f2, 6);
  Signal out = a;
  mixInto(out, b, 0.6f);
  lowpass(out, 3500);
  return out;
}

}  // namespace eng::synth
