/*
 * Computes textures texel by texel on the CPU, from layered value noise or simple arithmetic
 * patterns. Most patterns pass a colour function to generate, which calls it with u and v from 0
 * up to but not including 1; chainLink works in whole pixels and fills its own texture. Noise
 * starts at hash, is blended between lattice points by valueNoise and summed by fractalNoise. No
 * state is kept between calls, so equal arguments give equal pixels.
 */
#include "engine/render/procedural.h"

#include <algorithm>
#include <cmath>

namespace eng::textures {

namespace {

float hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Keeps 24 bits, which a float holds exactly, so the result runs from 0 to 1 inclusive. The
  // unsigned arithmetic above may wrap freely.
  return float((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF);
}

// Flat at both ends, so neighbouring noise cells join without a crease; 0.25 becomes about 0.156.
float smooth(float t) { return t * t * (3 - 2 * t); }

// i wrapped into [0, period).
int wrap(int i, int period) {
  // The remainder takes the sign of i: with period 8, -1 gives -1, then 7.
  const int r = i % period;
  return r < 0 ? r + period : r;
}

// Value noise that repeats every period cells. The far corners are the near ones plus one, wrapped
// by a compare: two divisions a sample instead of eight (a texture takes a million samples).
float valueNoise(float x, float y, int period, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = smooth(x - x0), fy = smooth(y - y0);
  const int i0 = wrap(x0, period), j0 = wrap(y0, period);
  // At x = 7.25 with period 8 the near corner is 7 and the far one 0, which makes the pattern
  // repeat.
  const int i1 = i0 + 1 == period ? 0 : i0 + 1, j1 = j0 + 1 == period ? 0 : j0 + 1;
  const float a = hash(i0, j0, seed), b = hash(i1, j0, seed), c = hash(i0, j1, seed), d = hash(i1, j1, seed);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

template <class F>
TexturePtr generate(int size, F&& colorAt) {
  auto t = std::make_shared<Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t->setPixel(x, y, colorAt(float(x) / size, float(y) / size));
  t->markChanged();
  return t;
}

}  // namespace

float fractalNoise(float x, float y, int period, uint32_t seed) {
  float sum = 0, amplitude = 0.5f, total = 0;
  for (int octave = 0; octave < 4; ++octave) {
    // The period doubles along with the frequency, so every octave still repeats over the same
    // distance.
    const int p = period << octave;
    sum += valueNoise(x * (1 << octave), y * (1 << octave), p, seed + octave) * amplitude;
    total += amplitude;
    amplitude *= 0.5f;
  }
  // The amplitudes add up to 0.9375; dividing by that brings the sum back to the range 0 to 1.
  return sum / total;
}

TexturePtr noise(int size, const Color& a, const Color& b, int cells, uint32_t seed) {
  return generate(size, [&](float u, float v) { return mix(a, b, fractalNoise(u * cells, v * cells, cells, seed)); });
}

TexturePtr stripes(int size, const Color& a, const Color& b, int count) {
  // u + v is constant along a diagonal. With count 4, u = 0.1 and v = 0.05 give 0.6, so b.
  return generate(size, [&](float u, float v) { return std::fmod((u + v) * count, 1.f) < 0.5f ? a : b; });
}

TexturePtr checker(int size, const Color& a, const Color& b, int count) {
  return generate(size, [&](float u, float v) {
    return (static_cast<int>(u * count) + static_cast<int>(v * count)) % 2 == 0 ? a : b;
  });
}

TexturePtr chainLink(int size, const Color& wire, int cells) {
  const int pitch = std::max(size / std::max(cells, 1), 4), thickness = std::max(pitch / 8, 1);
  auto t = std::make_shared<Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Each remainder is constant along one diagonal direction. Adding size * pitch keeps the
      // second from going negative without changing it: x = 0, y = 1, size 256, pitch 64 gives 63.
      const int a = (x + y) % pitch, b = (x - y + size * pitch) % pitch;
      t->setPixel(x, y, a < thickness || b < thickness ? wire : Color{0, 0, 0, 0});
    }
  t->markChanged();
  return t;
}

TexturePtr grime(int size, float strength, uint32_t seed) {
  return generate(size, [&](float u, float v) {
    const float blotch = fractalNoise(u * 6, v * 6, 6, seed);
    // Streaks: noise stretched vertically, as dirt washed down by rain.
    const float streak = fractalNoise(u * 24, v * 2, 24, seed + 7);
    // Noise below the thresholds leaves no dirt. Blotch 0.65 and streak 0.6 give 0.308 + 0.075 =
    // 0.383, so at strength 0.5 the shade is about 0.81.
    const float dirt = std::clamp((blotch - 0.45f) * 2.2f, 0.f, 1.f) * 0.7f + std::max(streak - 0.55f, 0.f) * 1.5f;
    const float shade = 1 - std::clamp(dirt, 0.f, 1.f) * strength;
    const float speck = hash(static_cast<int>(u * size), static_cast<int>(v * size), seed) * 0.08f * strength;
    const float g = std::clamp(shade - speck, 0.f, 1.f);
    return Color{g, g * 0.98f, g * 0.95f, 1};
  });
}

}  // namespace eng::textures
