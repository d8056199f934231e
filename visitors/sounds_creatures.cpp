// Laughs, sneezes, coughs, groans and frogs: voiced pulses through formants, with breath noise.
#include <cmath>
#include <numbers>

#include "engine/audio/synth/presets.h"

namespace gw::sounds {

using namespace eng::synth;

namespace {

// Breath: noise shaped by the mouth.
Signal breath(float seconds, Noise& rng, float hz, float q) {
  Signal s = noise(seconds, rng, Color::White);
  bandpass(s, hz, q);
  return s;
}

// A burst of air with the voice behind it, as in a cough or the end of a sneeze.
Signal expel(float seconds, Noise& rng, float airHz, float airQ, const Curve& pitch, float f1, float f2, float voice) {
  Signal s = breath(seconds, rng, airHz, airQ);
  mixInto(s, voiced(seconds, pitch, f1, f2, rng, 0.3f), voice);
  return s;
}

Signal laugh(Noise& rng, int v) {
  // "Ha-ha-ha": syllables that fall in pitch and loudness as the breath runs out.
  const int count = 5 + v;
  const float start = rng.range(200, 280);
  Signal s;
  for (int i = 0; i < count; ++i) {
    const float f0 = start * (1 - 0.04f * i);
    Signal ha = voiced(
        0.16f, [f0](float t) { return f0 * (1 - 0.5f * t); }, 800, 1250, rng, 0.1f);
    Signal h = breath(0.16f, rng, 1500, 1);
    shape(h, {{0, 0}, {0.01f, 0.5f}, {0.04f, 0}});
    mixInto(ha, h, 0.8f);
    shape(ha, {{0, 0}, {0.02f, 1}, {0.1f, 0.6f}, {0.16f, 0}});
    mixInto(s, ha, 1 - 0.08f * i, 0.19f * i);
  }
  return s;
}

Signal sneeze(Noise& rng, int v) {
  // "Ah... ah..." with rising pitch, then the burst of "choo".
  Signal s;
  for (int i = 0; i < 2; ++i) {
    const float f0 = 220 + 50 * i + 30 * v;
    Signal ah = voiced(
        0.3f, [f0](float t) { return f0 * (1 + t); }, 750, 1200, rng, 0.3f);
    shape(ah, {{0, 0}, {0.15f, 0.6f}, {0.3f, 0}});
    mixInto(s, ah, 0.5f, 0.35f * i);
  }
  Signal choo = expel(
      0.45f, rng, 2800, 0.8f, [](float t) { return 300 - 150 * t; }, 350, 900, 0.8f);
  decay(choo, 0.005f, 0.12f);
  mixInto(s, choo, 1.5f, 0.75f);
  return s;
}

Signal cough(Noise& rng, int v) {
  Signal s;
  const int count = 2 + v % 2;
  for (int i = 0; i < count; ++i) {
    Signal c = expel(
        0.22f, rng, 1100, 0.7f, [](float t) { return 140 - 60 * t; }, 600, 1100, 0.6f);
    decay(c, 0.004f, 0.06f);
    softClip(c, 2);
    mixInto(s, c, 1 - 0.2f * i, i * rng.range(0.22f, 0.3f));
  }
  lowpass(s, 3000);
  return s;
}

Signal zombieGroan(Noise& rng, int v) {
  const float len = 1.8f + 0.3f * v;
  const float f0 = 70.f + 12 * v;
  Signal s = voiced(
      len, [f0](float t) { return f0 * (1 + 0.15f * std::sin(2.5f * t)); }, 480, 850, rng, 0.25f);
  modulate(s, [](float t) { return 0.6f + 0.4f * std::sin(2 * kPi * 28 * t); });  // a wet growl
  sweep(
      s, Biquad::Type::Peak, [len](float t) { return 500 + 500 * t / len; }, 2);
  shape(s, {{0, 0}, {0.3f, 1}, {len - 0.5f, 0.8f}, {len, 0}});
  return s;
}

Signal frog(Noise& rng, int v) {
  // A croak is a train of quick pulses ringing a throat resonance; two croaks per clip.
  Signal s;
  const float rate = 38 + 6 * v, body = 480 + 60 * v;
  for (int c = 0; c < 2; ++c) {
    const float len = rng.range(0.25f, 0.35f);
    Signal pulses = tone(len, rate, Wave::Saw);
    for (float& x : pulses) x = x > 0.8f ? 1.f : 0.f;
    Signal croak = pulses;
    bandpass(croak, body, 8);
    Signal low = pulses;
    bandpass(low, body / 2, 5);
    mixInto(croak, low, 0.5f);
    shape(croak, {{0, 0}, {0.03f, 1}, {len - 0.05f, 0.8f}, {len, 0}});
    mixInto(s, croak, 1, c * 0.5f);
  }
  return s;
}

Signal shiver(Noise& rng, int) {
  // Chattering teeth over a trembling, breathy hum.
  const float len = 1.6f;
  Signal s = voiced(
      len, [](float t) { return 150 * (1 + 0.06f * std::sin(2 * kPi * 9 * t)); }, 400, 1000, rng, 0.6f);
  modulate(s, [](float t) { return 0.5f + 0.5f * std::sin(2 * kPi * 9 * t); });
  gain(s, 0.5f);
  for (float at = 0.05f; at < len - 0.05f; at += rng.range(0.05f, 0.08f)) {
    Signal click = noise(0.02f, rng, Color::White);
    bandpass(click, 3000, 3);
    decay(click, 0.0005f, 0.003f);
    mixInto(s, click, rng.range(0.5f, 1.f), at);
  }
  shape(s, {{0, 0}, {0.1f, 1}, {len - 0.3f, 1}, {len, 0}});
  return s;
}

}  // namespace

// Kept in every program that links this folder (see its CMakeLists).
extern "C" void gw_sounds_visitors_creatures() {}

const PresetRegistrar kCreatureSounds({
    {"laugh", 3, false, 0.12f, laugh},
    {"sneeze", 2, false, 0.12f, sneeze},
    {"cough", 3, false, 0.12f, cough},
    {"zombie_groan", 3, false, 0.13f, zombieGroan},
    {"frog", 3, false, 0.10f, frog},
    {"shiver", 1, false, 0.10f, shiver},
});

}  // namespace gw::sounds
