// Gunfire, explosions, vehicles, motors, sirens, electrics and the strange machines of the base.
#include <cmath>
#include <numbers>

#include "engine/audio/synth/presets.h"

namespace gw::sounds {

using namespace eng::synth;

namespace {

Signal gunshotDistant(Noise& rng, int) {
  // Far away only the low crack survives; the hills answer with echoes.
  Signal s = noise(0.4f, rng, Color::Pink);
  lowpass(s, rng.range(1200, 1800));
  decay(s, 0.001f, 0.025f);
  // Starts at 105 Hz and sinks towards 45; after 0.1 s it is already near 48.
  Signal boom = tone(0.4f, [](float t) { return 45 + 60 * std::exp(-t * 30); });
  decay(boom, 0.002f, 0.08f);
  mixInto(s, boom, 0.8f);
  echo(s, rng.range(0.16f, 0.24f), 0.4f, 5);
  lowpass(s, 2200);
  return s;
}

Signal explosion(Noise& rng, int) {
  Signal s = noise(3.f, rng, Color::Brown);
  mixInto(s, noise(3.f, rng, Color::Pink), 0.5f);
  // The cut-off starts at 4200 Hz and closes towards 200, passing about 400 after one second, so
  // the blast grows duller as it fades.
  sweep(
      s, Biquad::Type::Lowpass, [](float t) { return 200 + 4000 * std::exp(-t * 3); }, 0.8f);
  decay(s, 0.004f, 0.7f);
  Signal rumble = tone(3.f, [](float t) { return 32 + 30 * std::exp(-t * 4); });
  decay(rumble, 0.01f, 0.9f);
  mixInto(s, rumble, 0.7f);
  for (int i = 0; i < 12; ++i) {  // debris
    Signal bit = noise(0.05f, rng, Color::White);
    bandpass(bit, rng.range(1500, 4000), 3);
    decay(bit, 0.001f, 0.01f);
    mixInto(s, bit, rng.range(0.05f, 0.2f), rng.range(0.2f, 2.f));
  }
  softClip(s, 2.5f);
  return s;
}

Signal helicopter(Noise& rng, int) {
  // Whole blade periods, so the seam of the loop falls between two chops.
  const float blade = 1.f / 11.f;
  const int chops = 44;
  Signal s = silence(blade * chops + kLoopCrossfade);
  // Chops 44 to 46 lie past the 4 s loop and supply blade noise for the crossfade tail.
  for (int i = 0; i < chops + 3; ++i) {
    Signal chop = noise(blade, rng, Color::Pink);
    lowpass(chop, 500);
    decay(chop, 0.004f, 0.025f);
    mixInto(s, chop, 1, blade * i);
  }
  // The extra chops may run past the tail, so the length is set back to exactly loop plus
  // crossfade.
  s.resize(framesFor(blade * chops + kLoopCrossfade));
  Signal rotor = tone(secondsOf(s), 22, Wave::Saw);
  lowpass(rotor, 120);
  mixInto(s, rotor, 0.4f);
  Signal turbine = tone(secondsOf(s), [](float t) { return 1850 + 10 * std::sin(2 * t); });
  mixInto(s, turbine, 0.015f);
  return s;
}

// The periodic parts make whole cycles in the 2 s loop: 110 of the saw, 220 of the square, 55
// firing pulses and 6 slow swells. A new rate should keep this, or the two ends will be out of
// step in the crossfade.
Signal engineHum(Noise& rng, int) {
  // A four-stroke idle: firing pulses at twice the crank rate over a rumbling body.
  const float len = 2 + kLoopCrossfade;
  Signal s = tone(len, 55, Wave::Saw);
  mixInto(s, tone(len, 110, Wave::Square), 0.3f);
  Signal pulses = noise(len, rng, Color::Brown);
  modulate(pulses, [](float t) { return 0.5f + 0.5f * std::sin(2 * kPi * 27.5f * t); });
  mixInto(s, pulses, 0.8f);
  lowpass(s, 420, 1.2f);
  modulate(s, [](float t) { return 0.85f + 0.15f * std::sin(2 * kPi * 3 * t); });
  return s;
}

Signal tyreSkid(Noise& rng, int) {
  const float len = 2 + kLoopCrossfade;
  // The lambda draws from the shared generator while the squeal is built, so moving this below the
  // rub noise changes both sounds for the same seed.
  Signal squeal = tone(
      len, [&rng](float t) { return 850 + 60 * std::sin(7 * t) + 20 * rng.white(); }, Wave::Triangle);
  Signal rub = noise(len, rng, Color::White);
  bandpass(rub, 1300, 4);
  Signal s = rub;
  mixInto(s, squeal, 0.5f);
  mixInto(s, tone(len, 1700), 0.1f);
  modulate(s, [](float t) { return 0.8f + 0.2f * std::sin(13 * t); });
  return s;
}

Signal craneMotor(Noise& rng, int) {
  const float len = 2 + kLoopCrossfade;
  Signal s = tone(len, 100, Wave::Square);
  lowpass(s, 600);
  mixInto(s, tone(len, 300), 0.3f);
  Signal gears = tone(
      len, [](float t) { return 780 + 15 * std::sin(3 * t); }, Wave::Triangle);
  mixInto(s, gears, 0.12f);
  Signal rattle = noise(len, rng, Color::Pink);
  bandpass(rattle, 2500, 2);
  modulate(rattle, [](float t) { return 0.5f + 0.5f * std::sin(2 * kPi * 16 * t); });
  mixInto(s, rattle, 0.25f);
  return s;
}

Signal siren(Noise&, int) {
  // Two wails of two seconds; the loop seam falls at the bottom of a wail.
  const float len = 4 + kLoopCrossfade;
  // The pitch is 570 Hz at 0 s, 1330 at 1 s and 570 again at 2 s. The quieter tone mixed in next
  // stays an exact octave above throughout, so both wail together.
  Signal s = tone(
      len, [](float t) { return 950 - 380 * std::cos(2 * kPi * t / 2); }, Wave::Triangle);
  mixInto(s, tone(len, [](float t) { return 1900 - 760 * std::cos(2 * kPi * t / 2); }), 0.2f);
  peak(s, 1200, 1, 4);
  return s;
}

Signal sparks(Noise& rng, int) {
  Signal s = noise(0.9f, rng, Color::White);
  highpass(s, 5000);
  decay(s, 0.002f, 0.25f);
  gain(s, 0.3f);
  // The first ten snaps crowd into the opening 0.2 s at gains of 0.4 to 1; the other twenty
  // scatter over 0.8 s at half that, 0.2 to 0.5.
  for (int i = 0; i < 30; ++i) {
    Signal snap = noise(0.01f, rng, Color::White);
    highpass(snap, 2500);
    decay(snap, 0.0005f, 0.002f);
    mixInto(s, snap, rng.range(0.4f, 1.f) * (i < 10 ? 1.f : 0.5f), rng.range(0, i < 10 ? 0.2f : 0.8f));
  }
  Signal buzz = tone(0.3f, 100, Wave::Saw);
  decay(buzz, 0.001f, 0.08f);
  mixInto(s, buzz, 0.2f);
  return s;
}

// The rates fit the 4 s loop a whole number of times: the two low tones make 232 and 236 cycles,
// their 1 Hz beat 4, the FM pitch sweep 2, its depth 4 and the final throb 16.
Signal ufoHum(Noise&, int) {
  const float len = 4 + kLoopCrossfade;
  Signal s = tone(len, 58);
  mixInto(s, tone(len, 59.f), 0.8f);  // the slow beat between them throbs
  mixInto(s,
          fm(
              len, [](float t) { return 420 + 30 * std::sin(2 * kPi * t / 2); }, 0.5f,
              [](float t) { return 2 + std::sin(2 * kPi * t); }),
          0.25f);
  modulate(s, [](float t) { return 0.8f + 0.2f * std::sin(2 * kPi * 4 * t); });
  return s;
}

Signal laser(Noise&, int v) {
  // Variants 0 to 2 start at 2200, 2600 and 3000 Hz. The first falls to about 190 Hz by the end at
  // 0.35 s.
  const float top = 2200 + 400 * v;
  Signal s = tone(
      0.35f, [top](float t) { return top * std::exp(-t * 7); }, Wave::Square);
  mixInto(s,
          fm(
              0.35f, [top](float t) { return top * 0.5f * std::exp(-t * 6); }, 1.01f, [](float) { return 3.f; }),
          0.6f);
  lowpass(s, 6000);
  decay(s, 0.002f, 0.12f);
  return s;
}

Signal robotBeep(Noise& rng, int) {
  Signal s;
  // Gives two to four beeps. Each takes a random semitone from note 72 to 83, lasts 0.08 s and
  // starts 0.1 s after the one before, leaving 0.02 s of silence between.
  const int beeps = 2 + static_cast<int>(rng.next() % 3);
  for (int i = 0; i < beeps; ++i) {
    const float hz = noteHz(72 + static_cast<int>(rng.next() % 12));
    Signal b = tone(0.08f, hz, Wave::Square);
    mixInto(b, tone(0.08f, hz * 2), 0.3f);
    adsr(b, 0.003f, 0.02f, 0.7f, 0.02f);
    mixInto(s, b, 1, 0.1f * i);
  }
  lowpass(s, 4000);
  return s;
}

Signal horn(Noise&, int) {
  Signal s = tone(0.8f, 405, Wave::Square);
  mixInto(s, tone(0.8f, 510, Wave::Square), 0.8f);
  lowpass(s, 1800, 1.5f);
  adsr(s, 0.01f, 0.05f, 0.9f, 0.05f);
  return s;
}

Signal tvStatic(Noise& rng, int) {
  const float len = 2 + kLoopCrossfade;
  Signal s = noise(len, rng, Color::White);
  highpass(s, 600);
  mixInto(s, tone(len, 15750), 0.03f);  // line whine of an old set
  return s;
}

Signal buzzer(Noise&, int) {
  // The gate's release signal: two short rasping buzzes.
  Signal s;
  // The second buzz starts at 0.3 s, 0.08 s after the first ends, and the whole runs 0.52 s.
  for (int i = 0; i < 2; ++i) {
    Signal b = tone(0.22f, 220, Wave::Saw);
    mixInto(b, tone(0.22f, 331, Wave::Square), 0.4f);
    lowpass(b, 2500);
    adsr(b, 0.005f, 0.02f, 0.8f, 0.03f);
    mixInto(s, b, 1, 0.3f * i);
  }
  return s;
}

}  // namespace

// Kept in every program that links this folder (see its CMakeLists).
extern "C" void gw_sounds_checkpoint_machines() {}

// The true flag marks loops and goes with builders that add kLoopCrossfade to their length; change
// one with the other. The count before it sets how many variants a sound has.
const PresetRegistrar kMachineSounds({
    {"gunshot_distant", 3, false, 0.10f, gunshotDistant},
    {"explosion", 2, false, 0.20f, explosion},
    {"helicopter", 1, true, 0.16f, helicopter},
    {"engine_hum", 1, true, 0.14f, engineHum},
    {"tyre_skid", 1, true, 0.10f, tyreSkid},
    {"crane_motor", 1, true, 0.12f, craneMotor},
    {"siren", 1, true, 0.12f, siren},
    {"sparks", 3, false, 0.08f, sparks},
    {"ufo_hum", 1, true, 0.14f, ufoHum},
    {"laser", 3, false, 0.12f, laser},
    {"robot_beep", 4, false, 0.10f, robotBeep},
    {"horn", 1, false, 0.14f, horn},
    {"tv_static", 1, true, 0.06f, tvStatic},
    {"buzzer", 1, false, 0.12f, buzzer},
});

}  // namespace gw::sounds
