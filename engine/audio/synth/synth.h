// Sound synthesis: oscillators, noise, envelopes, filters and mixing on mono float signals.
//
// Everything is deterministic: noise comes from a seeded generator of its own, so a preset made
// twice from the same seed is the same sound, sample for sample.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::synth {

constexpr int kRate = 44100;  // frames per second of every synthesised signal
using Signal = std::vector<float>;
// A value that changes over a sound's life: t in seconds from its start.
using Curve = std::function<float(float t)>;

int framesFor(float seconds);
float secondsOf(const Signal& s);

// A small seeded generator (xorshift) for noise and random choices inside presets.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  uint32_t next();
  float white();  // -1..1
  float range(float lo, float hi);
  float pink();   // -1..1, -3 dB per octave
  float brown();  // -1..1, -6 dB per octave

 private:
  uint32_t state_;
  float p_[7] = {};
  float brown_ = 0;
};

// Seed of a preset variant, stable across runs and platforms.
uint32_t seedOf(std::string_view name, int variant);

enum class Wave { Sine, Triangle, Saw, Square };
enum class Color { White, Pink, Brown };

// One cycle of a wave at phase (in cycles).
float waveAt(Wave wave, double phase);
// A tone whose frequency (Hz) follows freq over its life.
Signal tone(float seconds, const Curve& freq, Wave wave = Wave::Sine);
Signal tone(float seconds, float hz, Wave wave = Wave::Sine);
// Frequency modulation: carrier hz modulated by a sine at ratio × hz with this index.
Signal fm(float seconds, const Curve& hz, float ratio, const Curve& index);
Signal noise(float seconds, Noise& rng, Color color = Color::White);
Signal silence(float seconds);

// Envelopes, applied in place.
// Linear attack, exponential decay with this time constant (seconds).
void decay(Signal& s, float attack, float tau);
// Attack, decay to sustain level, release over the last `release` seconds.
void adsr(Signal& s, float attack, float decayTime, float sustain, float release);
// Piecewise linear gain through (seconds, gain) points; held after the last one.
void shape(Signal& s, std::initializer_list<std::pair<float, float>> points);
// Multiplies by a gain that follows g over the signal's life.
void modulate(Signal& s, const Curve& g);
void fadeIn(Signal& s, float seconds);
void fadeOut(Signal& s, float seconds);

// Second-order filter (RBJ cookbook), state kept between samples.
class Biquad {
 public:
  enum class Type { Lowpass, Highpass, Bandpass, Peak };
  Biquad(Type type, float hz, float q, float gainDb = 0);
  void set(Type type, float hz, float q, float gainDb = 0);
  float process(float x);

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

void lowpass(Signal& s, float hz, float q = 0.707f);
void highpass(Signal& s, float hz, float q = 0.707f);
void bandpass(Signal& s, float hz, float q);
void peak(Signal& s, float hz, float q, float gainDb);
// Filters whose cutoff (Hz) follows a curve, updated every few samples.
void sweep(Signal& s, Biquad::Type type, const Curve& hz, float q);
// Comb resonance at hz, for metallic and tubular bodies.
void resonate(Signal& s, float hz, float feedback);

// Mixing.
// Adds src × gain into dst starting at `at` seconds, growing dst as needed.
void mixInto(Signal& dst, const Signal& src, float gain = 1, float at = 0);
void gain(Signal& s, float g);
void softClip(Signal& s, float drive);
// Repeats the signal after delay seconds with feedback, taps times (a slap or a far wall).
void echo(Signal& s, float delay, float feedback, int taps);
float peakOf(const Signal& s);
float rmsOf(const Signal& s);
// Scales to this RMS loudness, then down further if the peak would pass `ceiling`.
void level(Signal& s, float rms, float ceiling = 0.89f);
// Crossfades the tail into the head so the signal loops without a click (shortens it).
void makeLoop(Signal& s, float crossfade);

}  // namespace eng::synth
