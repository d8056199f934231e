/*
 * Checks generated textures, material float properties and the PNG round trip through concrete
 * pixel values and return codes. The noise and pattern tests compare results with each other or
 * with known pixels, so they need no reference images. The PNG test writes a tiny image to a
 * temporary file, reads it back and compares the stored bytes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/render/material.h"
#include "engine/render/procedural.h"
#include "engine/render/screenshot.h"

using namespace eng;

TEST(Textures, ProceduralNoiseTilesAndRepeats) {
  for (int period : {4, 8}) {
    for (float y : {0.f, 1.3f, 2.7f}) {
      EXPECT_NEAR(textures::fractalNoise(0, y, period, 3), textures::fractalNoise(float(period), y, period, 3), 1e-5f);
      EXPECT_NEAR(textures::fractalNoise(y, 0, period, 3), textures::fractalNoise(y, float(period), period, 3), 1e-5f);
      // No seam where the last cell meets the first, from either side, negative coordinates too.
      for (float x : {float(period) - 1e-3f, -1e-3f})
        EXPECT_NEAR(textures::fractalNoise(x, y, period, 3), textures::fractalNoise(0, y, period, 3), 1e-3f) << x;
      // A negative coordinate has to wrap, not mirror: with period 4, x = -2.6 must match x = 1.4.
      EXPECT_NEAR(textures::fractalNoise(-2.6f, y, period, 3), textures::fractalNoise(period - 2.6f, y, period, 3),
                  1e-5f);
    }
  }
  const TexturePtr a = textures::grime(32, 0.5f, 9), b = textures::grime(32, 0.5f, 9);
  EXPECT_EQ(a->pixels(), b->pixels()) << "same seed, same texture";
  EXPECT_NE(a->pixels(), textures::grime(32, 0.5f, 10)->pixels());
  // The last argument counts squares per side, so 8 pixels split into squares of 4 and the colour
  // flips at x = 4.
  const TexturePtr c = textures::checker(8, {1, 1, 1, 1}, {0, 0, 0, 1}, 2);
  EXPECT_EQ(c->pixel(0, 0), (Color{1, 1, 1, 1}));
  EXPECT_EQ(c->pixel(4, 0), (Color{0, 0, 0, 1}));
  EXPECT_EQ(c->pixel(4, 4), (Color{1, 1, 1, 1}));
  // Four pitches over 64 pixels give 16 pixels each, so x = 8 falls halfway between two crossings.
  const TexturePtr wire = textures::chainLink(64, {1, 1, 1, 1}, 4);
  EXPECT_EQ(wire->pixel(0, 0).a, 1) << "wire where the diagonals cross";
  EXPECT_EQ(wire->pixel(8, 0).a, 0) << "a hole inside a diamond";
  EXPECT_EQ(wire->pixel(16, 0).a, 1) << "the next crossing, one pitch on";
}

TEST(Textures, MaterialFloatPropertiesAndTransparency) {
  Material m;
  EXPECT_FLOAT_EQ(m.getFloat("_CircleStrength", 0.5f), 0.5f);
  EXPECT_FALSE(m.hasFloat("_CircleStrength"));
  m.setFloat("_CircleStrength", 1);
  // Overwriting with zero shows that a stored 0 still counts as set and beats the 0.5 fallback,
  // without adding a second entry.
  m.setFloat("_CircleStrength", 0);
  EXPECT_TRUE(m.hasFloat("_CircleStrength"));
  EXPECT_FLOAT_EQ(m.getFloat("_CircleStrength", 0.5f), 0);
  EXPECT_EQ(m.floats().size(), 1u);
  const MaterialPtr glass = makeMaterial({1, 1, 1, 0.4f});
  EXPECT_TRUE(glass->transparent) << "a translucent colour makes a blended material";
  EXPECT_GE(glass->renderQueue, Material::kQueueTransparent);
}

TEST(Textures, PngKeepsPixelsAndRowOrder) {
  // The process id keeps test processes running at the same time from overwriting each other's
  // file.
  const auto path =
      std::filesystem::temp_directory_path() / ("gw_render_png_test_" + std::to_string(getpid()) + ".png");
  Texture t(3, 2);
  t.setPixel(0, 0, {1, 0, 0, 1});     // bottom-left
  t.setPixel(2, 1, {0, 0, 1, 0.5f});  // top-right
  ASSERT_TRUE(writePng(path.string(), 3, 2, t.pixels()));
  int w = 0, h = 0;
  std::vector<uint8_t> back;
  ASSERT_TRUE(readPng(path.string(), w, h, back));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(back, t.pixels());
  // Removed before the final read, which relies on the path no longer existing.
  std::filesystem::remove(path);
  EXPECT_FALSE(writePng("/nonexistent-dir/x.png", 3, 2, t.pixels()));
  EXPECT_FALSE(readPng(path.string(), w, h, back));
}
