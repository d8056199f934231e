// The one seedable random generator.
#pragma once

#include <cstdint>
#include <random>

#include "engine/core/math.h"

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }

  // Integer in [lo, hi); returns lo when the range is empty.
  int range(int lo, int hi);
  // Float in [lo, hi], both ends included.
  float range(float lo, float hi);
  // Fraction in [0, 1].
  float value();
  // Uniform point on the unit sphere.
  Vec3 onUnitSphere();
  // Uniform point inside the unit sphere.
  Vec3 insideUnitSphere();
  // Uniform point inside the unit circle.
  Vec2 insideUnitCircle();

 private:
  std::mt19937_64 gen_;
};

}  // namespace eng
