// Footsteps, clicks, doors, levers, valves, blows and breaking wood.
#include <cmath>

#include "engine/audio/synth/presets.h"

namespace gw::sounds {

using namespace eng::synth;

namespace {

// A short burst of noise coloured by a band: the grain of most small impacts.
Signal burst(float seconds, Noise& rng, float hz, float q, float tau, Color color = Color::White) {
  Signal s = noise(seconds, rng, color);
  bandpass(s, hz, q);
  decay(s, 0.002f, tau);
  return s;
}

// A low body thud: a sine that drops in pitch as it dies away.
Signal thud(float seconds, float hz, float tau) {
  Signal s = tone(seconds, [hz](float t) { return hz * (1 + 0.6f * std::exp(-t * 40)); });
  decay(s, 0.002f, tau);
  return s;
}

Signal footstepDirt(Noise& rng, int) {
  Signal s = thud(0.25f, rng.range(70, 95), 0.03f);
  gain(s, 0.6f);
  // Heel then toe: two crunchy bursts of gravel.
  for (float at : {0.f, rng.range(0.05f, 0.08f)}) {
    Signal crunch = noise(0.16f, rng, Color::Pink);
    for (float& v : crunch) v *= rng.white() > 0.55f ? 2.5f : 0.4f;  // grains
    bandpass(crunch, rng.range(900, 1600), 0.9f);
    decay(crunch, 0.004f, 0.035f);
    mixInto(s, crunch, at == 0 ? 1.f : 0.7f, at);
  }
  lowpass(s, 5000);
  return s;
}

Signal footstepConcrete(Noise& rng, int) {
  Signal s = burst(0.2f, rng, rng.range(1800, 2600), 1.2f, 0.012f);
  mixInto(s, thud(0.2f, rng.range(110, 140), 0.02f), 0.5f);
  Signal scuff = noise(0.1f, rng, Color::White);
  highpass(scuff, 3000);
  shape(scuff, {{0, 0}, {0.02f, 0.25f}, {0.09f, 0}});
  mixInto(s, scuff, 1, rng.range(0.04f, 0.07f));
  return s;
}

Signal typewriter(Noise& rng, int) {
  Signal s = burst(0.09f, rng, rng.range(3200, 4200), 3, 0.004f);
  Signal ping = tone(0.09f, rng.range(2100, 2500));
  decay(ping, 0.001f, 0.008f);
  mixInto(s, ping, 0.3f);
  mixInto(s, thud(0.09f, 160, 0.012f), 0.6f, 0.006f);
  return s;
}

Signal uiClick(Noise& rng, int v) {
  Signal s = tone(0.06f, [v](float t) { return (1200.f + 300 * v) * (1 - 2 * t); });
  decay(s, 0.001f, 0.012f);
  mixInto(s, burst(0.03f, rng, 5000, 2, 0.002f), 0.5f);
  return s;
}

Signal door(Noise& rng, int) {
  // Stick-slip creak of a hinge, then the thud of the leaf meeting its frame.
  float slip = 0;
  Signal creak = tone(
      0.9f,
      [&](float t) {
        slip = 0.995f * slip + 0.005f * rng.white();
        return 70 + 40 * t + 400 * slip;
      },
      Wave::Saw);
  bandpass(creak, 900, 4);
  peak(creak, 1800, 3, 6);
  shape(creak, {{0, 0}, {0.1f, 0.7f}, {0.5f, 1}, {0.85f, 0.3f}, {0.9f, 0}});
  Signal s = creak;
  mixInto(s, thud(0.4f, 65, 0.08f), 1.4f, 0.85f);
  mixInto(s, burst(0.3f, rng, 700, 1, 0.05f, Color::Pink), 0.8f, 0.85f);
  return s;
}

Signal lever(Noise& rng, int) {
  Signal s;
  for (int i = 0; i < 6; ++i) mixInto(s, burst(0.05f, rng, 2800 + 150 * i, 4, 0.006f), 0.6f, 0.045f * i);
  mixInto(s, thud(0.35f, 70, 0.07f), 1.3f, 0.3f);
  Signal clang = tone(0.35f, 520);
  mixInto(clang, tone(0.35f, 1390), 0.5f);
  decay(clang, 0.001f, 0.06f);
  mixInto(s, clang, 0.35f, 0.3f);
  return s;
}

Signal valve(Noise& rng, int v) {
  // A rusty wheel: a squeal that wavers in pitch over the grind of the stem.
  const float base = 950 + 180 * v;
  Signal squeal = fm(
      1.3f, [base](float t) { return base * (1 + 0.08f * std::sin(6 * t)); }, 1.5f,
      [](float t) { return 1.2f + 0.8f * std::sin(9 * t); });
  shape(squeal, {{0, 0}, {0.2f, 0.5f}, {0.6f, 0.3f}, {0.9f, 0.6f}, {1.3f, 0}});
  Signal grind = noise(1.3f, rng, Color::Brown);
  bandpass(grind, 400, 2);
  modulate(grind, [](float t) { return 0.6f + 0.4f * std::sin(40 * t); });
  fadeOut(grind, 0.3f);
  Signal s = squeal;
  mixInto(s, grind, 0.8f);
  return s;
}

Signal hit(Noise& rng, int) {
  Signal s = thud(0.35f, rng.range(55, 85), 0.07f);
  Signal smack = noise(0.35f, rng, Color::Pink);
  lowpass(smack, rng.range(1500, 2500));
  decay(smack, 0.001f, 0.03f);
  mixInto(s, smack, 1.2f);
  softClip(s, 2);
  return s;
}

Signal whoosh(Noise& rng, int) {
  const float len = rng.range(0.35f, 0.5f);
  Signal s = noise(len, rng, Color::Pink);
  sweep(
      s, Biquad::Type::Bandpass, [len](float t) { return 300 + 1800 * std::sin(3.14159f * t / len); }, 1.5f);
  shape(s, {{0, 0}, {len * 0.6f, 1}, {len, 0}});
  return s;
}

Signal crateBreak(Noise& rng, int) {
  // The first crack, then splinters and falling boards.
  Signal s = thud(0.8f, 90, 0.06f);
  for (int i = 0; i < 9; ++i) {
    const float at = i == 0 ? 0.f : rng.range(0.01f, 0.55f);
    Signal crack = burst(0.25f, rng, rng.range(500, 1800), 2.5f, rng.range(0.01f, 0.04f));
    resonate(crack, rng.range(180, 400), 0.5f);
    mixInto(s, crack, i == 0 ? 1.5f : rng.range(0.3f, 0.8f), at);
  }
  Signal splinter = noise(0.6f, rng, Color::White);
  highpass(splinter, 4000);
  for (float& v : splinter) v *= rng.white() > 0.9f ? 1.f : 0.05f;
  decay(splinter, 0.005f, 0.15f);
  mixInto(s, splinter, 0.5f, 0.02f);
  softClip(s, 1.5f);
  return s;
}

Signal trapSnap(Noise& rng, int) {
  // The spring lets go: a sharp metal clack, the jaws ringing, a short rattle of the chain.
  Signal s = burst(0.6f, rng, 3500, 1.5f, 0.006f);
  Signal ring = tone(0.6f, 1870);
  mixInto(ring, tone(0.6f, 2930), 0.6f);
  decay(ring, 0.001f, 0.09f);
  mixInto(s, ring, 0.35f);
  mixInto(s, thud(0.6f, 120, 0.03f), 0.7f);
  for (int i = 0; i < 5; ++i) mixInto(s, burst(0.05f, rng, 4200, 3, 0.004f), 0.3f, 0.08f + 0.05f * i);
  return s;
}

Signal metalFall(Noise& rng, int v) {
  // A heavy plate hits the floor: a deep clang whose partials beat against each other, then a bounce.
  const float base = 95 + 25 * v;
  Signal s;
  for (float ratio : {1.f, 2.76f, 5.4f, 8.93f}) {
    Signal partial = tone(2.f, base * ratio * rng.range(0.99f, 1.01f));
    decay(partial, 0.001f, 0.6f / ratio);
    fadeOut(partial, 0.3f);
    mixInto(s, partial, 1 / ratio);
  }
  mixInto(s, burst(2.f, rng, 900, 0.7f, 0.03f, Color::Pink), 1.2f);
  Signal bounce = s;
  gain(bounce, 0.35f);
  mixInto(s, bounce, 1, 0.32f);
  mixInto(s, thud(0.5f, 55, 0.1f), 1.2f);
  softClip(s, 1.5f);
  return s;
}

}  // namespace

// Kept in every program that links this folder (see its CMakeLists).
extern "C" void gw_sounds_checkpoint_foley() {}

const PresetRegistrar kFoleySounds({
    {"footstep_dirt", 4, false, 0.10f, footstepDirt},
    {"footstep_concrete", 4, false, 0.10f, footstepConcrete},
    {"typewriter", 4, false, 0.08f, typewriter},
    {"ui_click", 3, false, 0.08f, uiClick},
    {"door", 2, false, 0.12f, door},
    {"lever", 2, false, 0.12f, lever},
    {"valve", 2, false, 0.10f, valve},
    {"hit", 4, false, 0.16f, hit},
    {"whoosh", 3, false, 0.12f, whoosh},
    {"crate_break", 3, false, 0.14f, crateBreak},
    {"trap_snap", 2, false, 0.12f, trapSnap},
    {"metal_fall", 2, false, 0.14f, metalFall},
});

}  // namespace gw::sounds
