// Sounds of the survivor that the engine's preset bank does not have.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "visitors/survivor_parts.h"

namespace gw {

namespace {

constexpr int kRate = 22050;  // frames per second

// A small deterministic noise source, so every run makes the same take.
class Noise {
 public:
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) * 2.f - 1.f;
  }

 private:
  uint32_t state_ = 0x5eed1234u;
};

// 2.4 s: teeth clicking about 14 times a second with a little jitter, over breath that trembles at
// 7 Hz and a low hum, fading in and out.
std::vector<float> shiverSamples() {
  const float seconds = 2.4f;
  const auto frames = static_cast<size_t>(seconds * kRate);
  std::vector<float> out(frames, 0.f);
  Noise noise;
  float nextClick = 0;
  float clickAge = 1;
  float breathLow = 0;
  for (size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kRate;
    if (t >= nextClick) {
      clickAge = 0;
      nextClick = t + 0.07f + 0.015f * noise.next();
    }
    const float click = std::exp(-clickAge * 900.f) * noise.next() * 0.9f;
    clickAge += 1.f / kRate;
    breathLow += 0.08f * (noise.next() - breathLow);
    const float tremble = 0.5f + 0.5f * std::sin(2 * std::numbers::pi_v<float> * 7.f * t);
    const float hum = std::sin(2 * std::numbers::pi_v<float> * 110.f * t * (1 + 0.02f * tremble)) * 0.12f;
    const float envelope = std::min({1.f, t / 0.15f, (seconds - t) / 0.4f});
    out[i] = (click + breathLow * 0.6f * tremble + hum * tremble) * envelope * 0.7f;
  }
  return out;
}

}  // namespace

const eng::ClipHandle& SurvivorStock::shiver() {
  if (!shiver_) shiver_ = eng::makeClip("shiver", kRate, shiverSamples());
  return shiver_;
}

}  // namespace gw
