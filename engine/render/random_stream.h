// A small seeded generator for content built by the renderer itself (star fields, noise), kept
// apart from the game's random generator so drawing never changes game randomness.
#pragma once

#include <cstdint>

namespace eng {

class RandomStream {
 public:
  explicit RandomStream(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  // Uniform in [0, 1).
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ >> 8) / float(1u << 24);
  }
  // Uniform in [lo, hi).
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }

 private:
  uint32_t state_;
};

}  // namespace eng
