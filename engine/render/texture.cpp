/*
 * Keeps images as a flat byte array indexed by row, and render textures as a size with no bytes
 * behind it. Writing a pixel leaves the version alone, so a batch of setPixel calls needs one
 * markChanged at the end.
 */
#include "engine/render/texture.h"

#include <algorithm>

namespace eng {

namespace {
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

Texture::Texture(int width, int height, TextureFormat format)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      format_(format),
      pixels_(size_t(width_) * height_ * bytesPerPixel(), 0) {}

Color Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return {0, 0, 0, 0};
  const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * bytesPerPixel()];
  if (format_ == TextureFormat::Coverage8) return Color::rgb(255, 255, 255, p[0]);
  return Color::rgb(p[0], p[1], p[2], p[3]);
}

void Texture::setPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
  uint8_t* p = &pixels_[(size_t(y) * width_ + x) * bytesPerPixel()];
  if (format_ == TextureFormat::Coverage8) {
    p[0] = toByte(c.a);
    return;
  }
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
}

RenderTexture::RenderTexture(int width, int height) : Texture(1, 1) {
  // Drops the base's 1x1 image, so pixel() returns transparent black and setPixel() does nothing
  // at any size.
  mutablePixels().clear();
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

void RenderTexture::resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  markChanged();
}

}  // namespace eng
