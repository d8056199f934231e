/*
 * Builds mono sounds as float buffers at kRate. Generators return a new Signal, and envelopes,
 * filters and mixing then rework it in place, so the order of those calls shapes the result. Times
 * in seconds become sample counts through framesFor. Oscillator phase is counted in cycles, not
 * radians. Noise and Biquad carry state from one sample to the next, so their samples depend on
 * what went before.
 */
#include "engine/audio/synth/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::synth {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr int kSweepBlock = 32;  // samples between coefficient updates of a sweeping filter

float timeOf(size_t i) { return static_cast<float>(i) / kRate; }

}  // namespace

// Rounds to the nearest sample. A negative time gives 0, so the count cannot wrap to a huge
// size_t.
int framesFor(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kRate))); }
float secondsOf(const Signal& s) { return static_cast<float>(s.size()) / kRate; }

// A state of 0 would stay 0 for ever, which is why the constructor replaces a zero seed.
uint32_t Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// The top 24 bits fit a float exactly: 0 gives -1, 2^23 gives 0, and the largest value falls just
// short of 1.
float Noise::white() { return static_cast<float>(next() >> 8) / static_cast<float>(1 << 23) - 1.f; }

float Noise::range(float lo, float hi) { return lo + (hi - lo) * (white() * 0.5f + 0.5f); }

float Noise::pink() {
  // Paul Kellet's refined filter bank.
  const float w = white();
  p_[0] = 0.99886f * p_[0] + w * 0.0555179f;
  p_[1] = 0.99332f * p_[1] + w * 0.0750759f;
  p_[2] = 0.96900f * p_[2] + w * 0.1538520f;
  p_[3] = 0.86650f * p_[3] + w * 0.3104856f;
  p_[4] = 0.55000f * p_[4] + w * 0.5329522f;
  p_[5] = -0.7616f * p_[5] - w * 0.0168980f;
  const float out = p_[0] + p_[1] + p_[2] + p_[3] + p_[4] + p_[5] + p_[6] + w * 0.5362f;
  // Stored after the sum, so this term reaches the output one call later.
  p_[6] = w * 0.115926f;
  return out * 0.11f;
}

float Noise::brown() {
  brown_ = (brown_ + 0.02f * white()) / 1.02f;
  return brown_ * 3.5f;
}

uint32_t seedOf(std::string_view name, int variant) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  h = (h ^ static_cast<uint32_t>(variant)) * 16777619u;
  return h ? h : 1;
}

float waveAt(Wave wave, double phase) {
  // Wrapping in double, before narrowing, keeps precision at large phases. floor also handles
  // negative ones: -0.25 becomes 0.75.
  const float p = static_cast<float>(phase - std::floor(phase));
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * p);
    case Wave::Triangle:
      return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Saw:
      return 2 * p - 1;
    case Wave::Square:
      return p < 0.5f ? 1.f : -1.f;
  }
  return 0;
}

Signal tone(float seconds, const Curve& freq, Wave wave) {
  Signal s(framesFor(seconds));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] = waveAt(wave, phase);
    // Summing the frequency sample by sample keeps the wave continuous while the pitch moves.
    phase += freq(timeOf(i)) / kRate;
  }
  return s;
}

Signal tone(float seconds, float hz, Wave wave) {
  Signal s(framesFor(seconds));
  if (wave == Wave::Sine) {
    // A steady sine by rotating a phasor: no sine call per sample.
    const double w = 2 * std::numbers::pi * hz / kRate;
    const double cw = std::cos(w), sw = std::sin(w);
    double c = 1, si = 0;
    for (float& v : s) {
      v = static_cast<float>(si);
      // The new cosine waits in nc because the sine update still needs the old one.
      const double nc = c * cw - si * sw;
      si = si * cw + c * sw;
      c = nc;
    }
    return s;
  }
  const double step = static_cast<double>(hz) / kRate;
  double phase = 0;
  for (float& v : s) {
    v = waveAt(wave, phase);
    phase += step;
    if (phase >= 1) phase -= 1;
  }
  return s;
}

Signal fm(float seconds, const Curve& hz, float ratio, const Curve& index) {
  Signal s(framesFor(seconds));
  double carrier = 0, mod = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    const float f = hz(t);
    s[i] = std::sin(kTwoPi * static_cast<float>(carrier) + index(t) * std::sin(kTwoPi * static_cast<float>(mod)));
    carrier = std::fmod(carrier + f / kRate, 1.0);
    mod = std::fmod(mod + f * ratio / kRate, 1.0);
  }
  return s;
}

Signal noise(float seconds, Noise& rng, Color color) {
  Signal s(framesFor(seconds));
  for (float& v : s) v = color == Color::White ? rng.white() : color == Color::Pink ? rng.pink() : rng.brown();
  return s;
}

Signal silence(float seconds) { return Signal(framesFor(seconds), 0.f); }

void decay(Signal& s, float attack, float tau) {
  const int a = framesFor(attack);
  // One multiplication by k per sample replaces an exp call; tau seconds after the attack, g has
  // fallen to about 0.37.
  const float k = std::exp(-1.f / (std::max(tau, 1e-4f) * kRate));
  float g = 1;
  for (size_t i = 0; i < s.size(); ++i) {
    if (static_cast<int>(i) < a) {
      s[i] *= static_cast<float>(i) / a;
    } else {
      s[i] *= g;
      g *= k;
    }
  }
}

void adsr(Signal& s, float attack, float decayTime, float sustain, float release) {
  const float total = secondsOf(s);
  const float relStart = std::max(0.f, total - release);
  modulate(s, [=](float t) {
    float g = t < attack ? t / attack : t < attack + decayTime ? 1 - (1 - sustain) * (t - attack) / decayTime : sustain;
    // The release scales whatever level is in force: in a 1 s sound with a 0.25 s release it has
    // halved that level at 0.875 s.
    if (t > relStart) g *= std::max(0.f, 1 - (t - relStart) / std::max(release, 1e-4f));
    return g;
  });
}

void shape(Signal& s, std::initializer_list<std::pair<float, float>> points) {
  const std::vector<std::pair<float, float>> pts(points);
  if (pts.empty()) return;
  // k only moves forward, as t does, so points must come in ascending time. Two points at the same
  // time make a step.
  size_t k = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    while (k + 1 < pts.size() && pts[k + 1].first <= t) ++k;
    float g = pts[k].second;
    if (t < pts[0].first) {
      g = pts[0].second;
    } else if (k + 1 < pts.size()) {
      const auto [t0, g0] = pts[k];
      const auto [t1, g1] = pts[k + 1];
      g = g0 + (g1 - g0) * (t - t0) / std::max(t1 - t0, 1e-6f);
    }
    s[i] *= g;
  }
}

void modulate(Signal& s, const Curve& g) {
  for (size_t i = 0; i < s.size(); ++i) s[i] *= g(timeOf(i));
}

void fadeIn(Signal& s, float seconds) {
  const size_t n = std::min(s.size(), static_cast<size_t>(framesFor(seconds)));
  for (size_t i = 0; i < n; ++i) s[i] *= static_cast<float>(i) / n;
}

void fadeOut(Signal& s, float seconds) {
  const size_t n = std::min(s.size(), static_cast<size_t>(framesFor(seconds)));
  for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / n;
}

Biquad::Biquad(Type type, float hz, float q, float gainDb) { set(type, hz, q, gainDb); }

// Replaces the coefficients but leaves the sample history alone, which lets sweep retune a running
// filter.
void Biquad::set(Type type, float hz, float q, float gainDb) {
  const float w = kTwoPi * std::clamp(hz, 10.f, kRate * 0.45f) / kRate;
  const float cw = std::cos(w), alpha = std::sin(w) / (2 * std::max(q, 0.05f));
  // Half the gain in decibels: Peak multiplies by amp in b and divides by it in a, and at the
  // centre the two combine. 12 dB gives amp near 2 and a centre gain near 4.
  const float amp = std::pow(10.f, gainDb / 40);
  float b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (type) {
    case Type::Lowpass:
      b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = b0, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Type::Highpass:
      b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = b0, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Type::Bandpass:
      b0 = alpha, b1 = 0, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Type::Peak:
      b0 = 1 + alpha * amp, b1 = -2 * cw, b2 = 1 - alpha * amp, a0 = 1 + alpha / amp, a1 = -2 * cw,
      a2 = 1 - alpha / amp;
      break;
  }
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

float Biquad::process(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older slots are filled first, or x1_ and y1_ would be lost.
  x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
  return y;
}

namespace {
void filter(Signal& s, Biquad::Type type, float hz, float q, float gainDb = 0) {
  Biquad f(type, hz, q, gainDb);
  for (float& v : s) v = f.process(v);
}
}  // namespace

void lowpass(Signal& s, float hz, float q) { filter(s, Biquad::Type::Lowpass, hz, q); }
void highpass(Signal& s, float hz, float q) { filter(s, Biquad::Type::Highpass, hz, q); }
void bandpass(Signal& s, float hz, float q) { filter(s, Biquad::Type::Bandpass, hz, q); }
void peak(Signal& s, float hz, float q, float gainDb) { filter(s, Biquad::Type::Peak, hz, q, gainDb); }

void sweep(Signal& s, Biquad::Type type, const Curve& hz, float q) {
  Biquad f(type, hz(0), q);
  for (size_t i = 0; i < s.size(); ++i) {
    // Recomputing about every 0.7 ms saves the trigonometry on the samples between.
    if (i % kSweepBlock == 0) f.set(type, hz(timeOf(i)), q);
    s[i] = f.process(s[i]);
  }
}

void resonate(Signal& s, float hz, float feedback) {
  const size_t d = std::max<size_t>(1, static_cast<size_t>(kRate / std::max(hz, 20.f)));
  // s[i - d] already holds its own feedback, so a click repeats at feedback, then feedback
  // squared. The repeats die away only if feedback lies between -1 and 1.
  for (size_t i = d; i < s.size(); ++i) s[i] += feedback * s[i - d];
}

void mixInto(Signal& dst, const Signal& src, float g, float at) {
  const size_t start = framesFor(at);
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.f);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += g * src[i];
}

void gain(Signal& s, float g) {
  for (float& v : s) v *= g;
}

void softClip(Signal& s, float drive) {
  // Dividing by tanh(drive) keeps 1 at 1 while quieter samples rise: with drive 2, 0.1 becomes
  // about 0.2. drive must not be 0.
  const float norm = std::tanh(drive);
  for (float& v : s) v = std::tanh(drive * v) / norm;
}

void echo(Signal& s, float delay, float feedback, int taps) {
  const size_t d = framesFor(delay);
  if (d == 0) return;
  const size_t dry = s.size();
  // The added length, not a counter, ends the repeats: 0.1 s with 3 taps adds 13230 samples.
  s.resize(dry + d * taps, 0.f);
  for (size_t i = d; i < s.size(); ++i) s[i] += feedback * s[i - d];
}

float peakOf(const Signal& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

float rmsOf(const Signal& s) {
  if (s.empty()) return 0;
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / s.size()));
}

void level(Signal& s, float rms, float ceiling) {
  const float r = rmsOf(s), p = peakOf(s);
  if (r <= 0 || p <= 0) return;
  // The smaller gain meets both limits: raising an rms of 0.1 to 0.2 wants 2, but a peak of 0.6
  // under a ceiling of 0.89 allows about 1.48.
  gain(s, std::min(rms / r, ceiling / p));
}

void makeLoop(Signal& s, float crossfade) {
  const size_t n = std::min(static_cast<size_t>(framesFor(crossfade)), s.size() / 2);
  if (n == 0) return;
  const size_t keep = s.size() - n;
  for (size_t i = 0; i < n; ++i) {
    const float a = static_cast<float>(i) / n;  // the head fades in as the tail fades out
    // At i = 0 the result is s[keep], the sample that used to follow the new last one, so the wrap
    // runs on without a jump.
    s[i] = s[i] * a + s[keep + i] * (1 - a);
  }
  s.resize(keep);
}

}  // namespace eng::synth
