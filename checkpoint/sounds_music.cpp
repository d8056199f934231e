// Radio tunes, the music box, the verdict jingles, and the rain.
#include <cmath>
#include <vector>

#include "engine/audio/synth/presets.h"

namespace gw::sounds {

using namespace eng::synth;

namespace {

struct Note {
  int midi;  // 0: rest
  float beats;
};

enum class Voice { Lead, Bass, Bell };

Signal instrument(Voice voice, float hz, float seconds) {
  Signal s;
  switch (voice) {
    case Voice::Lead:
      s = tone(seconds, hz, Wave::Triangle);
      mixInto(s, tone(seconds, hz * 1.003f, Wave::Square), 0.2f);
      adsr(s, 0.01f, 0.1f, 0.6f, 0.05f);
      break;
    case Voice::Bass:
      s = tone(seconds, hz, Wave::Saw);
      lowpass(s, 500);
      adsr(s, 0.005f, 0.15f, 0.5f, 0.04f);
      break;
    case Voice::Bell:  // a music-box tine: a fundamental and a bright, quickly fading overtone
      s = tone(seconds + 0.6f, hz);
      {
        Signal over = tone(seconds + 0.6f, hz * 4.07f);
        decay(over, 0.001f, 0.05f);
        mixInto(s, over, 0.4f);
      }
      decay(s, 0.002f, 0.35f);
      fadeOut(s, 0.15f);  // the tine is damped before the next note, without a click
      break;
  }
  return s;
}

// Plays the notes one after another at beat seconds per beat; the last notes may ring past the end.
Signal line(Voice voice, const std::vector<Note>& notes, float beat, float transpose = 0) {
  Signal s;
  float at = 0;
  for (const Note& n : notes) {
    if (n.midi > 0) mixInto(s, instrument(voice, noteHz(n.midi + static_cast<int>(transpose)), n.beats * beat), 1, at);
    at += n.beats * beat;
  }
  if (s.size() < static_cast<size_t>(framesFor(at))) s.resize(framesFor(at), 0.f);  // rests at the end count
  return s;
}

// Through a small loudspeaker: narrow band, a little grit, a little hiss.
void radio(Signal& s, Noise& rng) {
  highpass(s, 350);
  lowpass(s, 3200);
  softClip(s, 1.8f);
  Signal hiss = noise(secondsOf(s), rng, Color::White);
  highpass(hiss, 2000);
  mixInto(s, hiss, 0.02f);
}

Signal radioTune(Noise& rng, int v) {
  static const std::vector<Note> leads[3] = {
      {{72, 1},
       {74, .5f},
       {76, .5f},
       {79, 1},
       {76, 1},
       {74, .5f},
       {72, .5f},
       {69, 1},
       {67, 2},
       {69, 1},
       {72, .5f},
       {74, .5f},
       {76, 1},
       {74, 1},
       {72, 3},
       {0, 1}},
      {{69, 1},
       {72, 1},
       {76, 1},
       {74, 2},
       {72, 1},
       {71, 1},
       {72, 1},
       {69, 1},
       {64, 3},
       {65, 1},
       {69, 1},
       {72, 1},
       {71, 2},
       {68, 1},
       {69, 3}},
      {{67, .5f}, {71, .5f}, {74, .5f}, {71, .5f}, {72, .5f}, {76, .5f}, {74, 1},   {71, .5f}, {67, .5f},
       {69, .5f}, {71, .5f}, {72, 1},   {69, 1},   {67, .5f}, {71, .5f}, {74, .5f}, {79, .5f}, {78, .5f},
       {76, .5f}, {74, 1},   {72, .5f}, {71, .5f}, {69, .5f}, {66, .5f}, {67, 2}},
  };
  static const std::vector<Note> basses[3] = {
      {{48, 2}, {55, 2}, {53, 2}, {55, 2}, {45, 2}, {53, 2}, {48, 2}, {43, 2}},
      {{45, 3}, {45, 3}, {40, 3}, {40, 3}, {41, 3}, {38, 3}, {40, 3}, {45, 3}},
      {{43, 1},
       {50, 1},
       {43, 1},
       {50, 1},
       {48, 1},
       {43, 1},
       {50, 1},
       {43, 1},
       {43, 1},
       {50, 1},
       {48, 1},
       {45, 1},
       {50, 1},
       {50, 1},
       {43, 2}},
  };
  const float beat[3] = {0.5f, 0.4f, 0.3f};
  Signal s = line(Voice::Lead, leads[v], beat[v]);
  mixInto(s, line(Voice::Bass, basses[v], beat[v]), 0.7f);
  radio(s, rng);
  // The tune comes round again: its head follows its end, so the loop seam blends into itself.
  const Signal head(s.begin(), s.begin() + framesFor(kLoopCrossfade));
  mixInto(s, head, 1, secondsOf(s));
  return s;
}

Signal jackInTheBox(Noise& rng, int) {
  // A music-box tune in six-eight that winds up, then the lid springs open.
  const std::vector<Note> tune = {
      {72, 1},   {72, .5f}, {74, 1},    {74, .5f}, {76, .5f}, {79, .5f}, {76, .5f}, {72, 1.5f}, {72, 1},   {72, .5f},
      {74, 1},   {74, .5f}, {76, 1.5f}, {72, 1},   {0, .5f},  {72, 1},   {72, .5f}, {74, 1},    {74, .5f}, {76, .5f},
      {79, .5f}, {76, .5f}, {81, 1.5f}, {77, 1},   {76, .5f}, {74, 1},   {71, .5f}, {72, 1.5f}, {0, 1.5f}};
  const float beat = 0.22f;
  Signal s = line(Voice::Bell, tune, beat);
  Signal boing = tone(0.7f, [](float t) { return 300 + 500 * t + 60 * std::sin(60 * t) * std::exp(-t * 4); });
  decay(boing, 0.003f, 0.25f);
  Signal pop = noise(0.1f, rng, Color::Pink);
  lowpass(pop, 1500);
  decay(pop, 0.001f, 0.02f);
  const float end = secondsOf(s) - beat;
  mixInto(s, pop, 1.2f, end);
  mixInto(s, boing, 0.8f, end + 0.02f);
  return s;
}

Signal verdictRight(Noise&, int) { return line(Voice::Bell, {{72, 1}, {76, 1}, {79, 1}, {84, 3}}, 0.09f); }

Signal verdictWrong(Noise&, int) {
  Signal s = line(Voice::Bass, {{43, 1}, {38, 2.5f}}, 0.18f);
  mixInto(s, line(Voice::Bass, {{44, 1}, {39, 2.5f}}, 0.18f), 0.7f);  // a sour second
  return s;
}

Signal rain(Noise& rng, int) {
  const float len = 6 + kLoopCrossfade;
  Signal s = noise(len, rng, Color::Pink);
  highpass(s, 500);
  lowpass(s, 9000);
  Signal wash = noise(len, rng, Color::Brown);
  lowpass(wash, 300);
  mixInto(s, wash, 0.5f);
  for (int i = 0; i < 900; ++i) {  // single drops on leaves and metal
    Signal drop = noise(0.02f, rng, Color::White);
    bandpass(drop, rng.range(2000, 7000), 4);
    decay(drop, 0.0005f, 0.003f);
    mixInto(s, drop, rng.range(0.2f, 1.2f), rng.range(0, len - 0.02f));
  }
  return s;
}

}  // namespace

// Kept in every program that links this folder (see its CMakeLists).
extern "C" void gw_sounds_checkpoint_music() {}

const PresetRegistrar kMusicSounds({
    {"radio_tune", 3, true, 0.12f, radioTune},
    {"jack_in_the_box", 1, false, 0.10f, jackInTheBox},
    {"verdict_right", 1, false, 0.10f, verdictRight},
    {"verdict_wrong", 1, false, 0.12f, verdictWrong},
    {"rain", 1, true, 0.10f, rain},
});

}  // namespace gw::sounds
