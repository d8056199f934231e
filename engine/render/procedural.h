// Procedural textures: value noise, stripes, checker and grime, generated on the CPU at start-up.
// All tile seamlessly and are deterministic for a given seed.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng::textures {

// Fractal value noise blending a into b; cells is the feature count across the texture.
TexturePtr noise(int size, const Color& a, const Color& b, int cells = 8, uint32_t seed = 1);
// Diagonal stripes of a and b, count pairs across the texture (hazard paint, barriers).
TexturePtr stripes(int size, const Color& a, const Color& b, int count = 4);
TexturePtr checker(int size, const Color& a, const Color& b, int count = 8);
// A near-white base with dark stains and streaks running down: multiply onto concrete and metal.
TexturePtr grime(int size, float strength = 0.5f, uint32_t seed = 1);
// Chain-link wire: diamonds of wire colour with transparent holes, cells diamonds across.
TexturePtr chainLink(int size, const Color& wire, int cells = 4);
// Sample of the tileable fractal noise in [0, 1] at texel coordinates; period in cells.
float fractalNoise(float x, float y, int period, uint32_t seed);

}  // namespace eng::textures
