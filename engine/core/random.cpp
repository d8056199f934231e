/*
 * Draws integers, fractions and uniform points from one seeded 64-bit generator; the float and
 * point methods all go through value().
 */
#include "engine/core/random.h"

#include <cmath>

namespace eng {

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(gen_);
}

float Random::value() {
  // 24 random bits over 2^24 - 1, so both 0 and 1 can come out.
  const uint32_t bits = static_cast<uint32_t>(gen_() >> 40);
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

Vec3 Random::onUnitSphere() {
  const float z = range(-1.f, 1.f);
  const float a = range(0.f, 6.2831853f);
  const float r = std::sqrt(std::max(0.f, 1.f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// Volume grows with the cube of the radius, so the cube root evens it out: a draw of 0.125 gives
// radius 0.5, which encloses an eighth of the volume.
Vec3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vec2 Random::insideUnitCircle() {
  const float a = range(0.f, 6.2831853f);
  const float r = std::sqrt(value());
  return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace eng
