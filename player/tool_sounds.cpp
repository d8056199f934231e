#include "player/tool_sounds.h"

#include <cmath>

#include "engine/audio/synth/presets.h"

namespace gw::toolsound {
namespace {

using namespace eng::synth;

constexpr float kTau = 2 * kPi;

Signal scannerHum(Noise& rng, int) {
  // A hand scanner at work: a bright electric whine, a slow sweep through it and its read-out ticks.
  const float len = 2 + kLoopCrossfade;
  Signal s = tone(len, 240, Wave::Triangle);
  mixInto(s, tone(len, [](float t) { return 1400 + 500 * std::sin(kTau * t); }), 0.25f);
  Signal fizz = noise(len, rng, eng::synth::Color::White);
  bandpass(fizz, 6000, 2);
  mixInto(s, fizz, 0.1f);
  Signal tick = tone(0.02f, 3000, Wave::Square);
  decay(tick, 0.001f, 0.004f);
  for (int i = 0; i < 9; ++i) mixInto(s, tick, 0.3f, 0.25f * i);
  return s;
}

Signal goggles(Noise& rng, int variant) {
  // Plastic rubbing on cloth, and the strap's click as the goggles settle.
  const float len = 0.35f;
  Signal s = noise(len, rng, eng::synth::Color::Pink);
  bandpass(s, variant ? 900 : 1300, 1.2f);
  shape(s, {{0, 0}, {0.12f, 0.6f}, {0.25f, 0.2f}, {len, 0}});
  Signal click = noise(0.03f, rng, eng::synth::Color::White);
  highpass(click, 2500);
  decay(click, 0.0005f, 0.006f);
  mixInto(s, click, 1.2f, 0.24f);
  return s;
}

Signal xrayHum(Noise& rng, int) {
  // A tube under high voltage: mains hum with its harmonics and a thin crackle.
  const float len = 2 + kLoopCrossfade;
  Signal s = tone(len, 100, Wave::Saw);
  lowpass(s, 700);
  mixInto(s, tone(len, 300), 0.3f);
  mixInto(s, tone(len, [](float t) { return 4200 + 60 * std::sin(kTau * 3 * t); }), 0.05f);
  Signal crackle = noise(len, rng, eng::synth::Color::White);
  highpass(crackle, 3000);
  modulate(crackle, [&rng](float) { return rng.white() > 0.97f ? 1.f : 0.05f; });
  mixInto(s, crackle, 0.2f);
  return s;
}

Signal nightVision(Noise& rng, int) {
  // The amplifier charging: a rising whine that settles on a high steady tone.
  const float len = 0.9f;
  Signal s = tone(len, [](float t) { return t < 0.6f ? 2000 + 9000 * t : 7400.f; });
  shape(s, {{0, 0}, {0.05f, 0.7f}, {0.6f, 1}, {len, 0}});
  Signal hiss = noise(len, rng, eng::synth::Color::White);
  highpass(hiss, 5000);
  shape(hiss, {{0, 0}, {0.6f, 0.3f}, {len, 0}});
  mixInto(s, hiss, 0.5f);
  return s;
}

Signal swing(Noise& rng, int) {
  // A heavy tool cutting the air: band-passed noise sweeping up and back.
  const float len = rng.range(0.3f, 0.42f);
  Signal s = noise(len, rng, eng::synth::Color::Pink);
  sweep(
      s, Biquad::Type::Bandpass, [len](float t) { return 250 + 1400 * std::sin(3.14159f * t / len); }, 1.8f);
  shape(s, {{0, 0}, {len * 0.55f, 1}, {len, 0}});
  return s;
}

Signal metalStrike(Noise& rng, float body, float ring, float seconds) {
  // A dull blow with a metallic ring: a low thump, a noisy smack and two inharmonic partials.
  Signal s = tone(seconds, [body](float t) { return body * (1 + 1.5f * std::exp(-t * 40)); });
  decay(s, 0.001f, 0.06f);
  Signal smack = noise(seconds, rng, eng::synth::Color::Pink);
  lowpass(smack, 3000);
  decay(smack, 0.0005f, 0.02f);
  mixInto(s, smack, 1.1f);
  for (float ratio : {1.f, 2.76f}) {
    Signal p = tone(seconds, ring * ratio * rng.range(0.97f, 1.03f));
    decay(p, 0.001f, ratio > 1 ? 0.08f : 0.22f);
    mixInto(s, p, ratio > 1 ? 0.15f : 0.3f);
  }
  softClip(s, 1.8f);
  return s;
}

Signal crowbarHit(Noise& rng, int) { return metalStrike(rng, 140, rng.range(1100, 1500), 0.6f); }
Signal hammerHit(Noise& rng, int) { return metalStrike(rng, rng.range(70, 95), rng.range(600, 800), 0.5f); }

Signal medInject(Noise& rng, int) {
  // The plunger's click and a short pressurised hiss.
  const float len = 0.45f;
  Signal s = noise(len, rng, eng::synth::Color::White);
  bandpass(s, 4500, 1.5f);
  shape(s, {{0, 0}, {0.03f, 0}, {0.05f, 0.8f}, {0.3f, 0.3f}, {len, 0}});
  Signal click = tone(0.02f, 1800, Wave::Square);
  decay(click, 0.0005f, 0.004f);
  mixInto(s, click, 0.8f);
  return s;
}

Signal medMiss(Noise&, int) {
  // The tool's refusal: two soft low beeps.
  Signal s;
  for (int i = 0; i < 2; ++i) {
    Signal b = tone(0.09f, 330, Wave::Triangle);
    adsr(b, 0.005f, 0.02f, 0.7f, 0.03f);
    mixInto(s, b, 1, 0.13f * i);
  }
  return s;
}

Signal select(Noise& rng, int) {
  // Taking a tool in hand: a short clack of metal and plastic.
  Signal s = noise(0.12f, rng, eng::synth::Color::Pink);
  bandpass(s, 1800, 2);
  decay(s, 0.001f, 0.02f);
  Signal ping = tone(0.12f, 2600);
  decay(ping, 0.001f, 0.03f);
  mixInto(s, ping, 0.3f);
  return s;
}

}  // namespace

// Kept in every program that links this folder (see its CMakeLists).
extern "C" void gw_sounds_player_tools() {}

const eng::synth::PresetRegistrar kToolSounds({
    {kScannerHum, 1, true, 0.08f, scannerHum},
    {kGoggles, 2, false, 0.08f, goggles},
    {kXrayHum, 1, true, 0.05f, xrayHum},
    {kNightVision, 1, false, 0.06f, nightVision},
    {kSwing, 3, false, 0.12f, swing},
    {kCrowbarHit, 3, false, 0.14f, crowbarHit},
    {kHammerHit, 3, false, 0.15f, hammerHit},
    {kMedInject, 2, false, 0.09f, medInject},
    {kMedMiss, 1, false, 0.08f, medMiss},
    {kSelect, 2, false, 0.08f, select},
});

}  // namespace gw::toolsound
