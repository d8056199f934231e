// Textures: RGBA8 images kept on the CPU (procedural textures, glyph atlases) and render textures
// that cameras draw into. Both can be shown by materials and by the 2D layer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gpu_slot.h"

namespace eng {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
 public:
  // A width x height image, transparent black.
  Texture(int width, int height);
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Row 0 is the bottom row; 4 bytes per pixel.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& mutablePixels() { return pixels_; }
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, const Color& c);
  // Call after changing pixels so the GPU copy is refreshed.
  void markChanged() { ++version_; }
  uint64_t version() const { return version_; }

  TextureFilter filter() const { return filter_; }
  void setFilter(TextureFilter f) {
    filter_ = f;
    ++version_;
  }
  TextureWrap wrap() const { return wrap_; }
  void setWrap(TextureWrap w) {
    wrap_ = w;
    ++version_;
  }

  // True for render textures: their pixels live on the GPU only.
  virtual bool isRenderTarget() const { return false; }
  GpuSlot& gpu() const { return gpu_; }

 protected:
  int width_;
  int height_;

 private:
  std::vector<uint8_t> pixels_;
  TextureFilter filter_ = TextureFilter::Linear;
  TextureWrap wrap_ = TextureWrap::Repeat;
  uint64_t version_ = 1;
  mutable GpuSlot gpu_;
};

// A texture that cameras render into (colour plus a depth buffer); usable as an image afterwards.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height);
  bool isRenderTarget() const override { return true; }
  // Changes the size; the GPU target is rebuilt at the next draw.
  void resize(int width, int height);
  // Frame on which a camera last drew into it (0: never).
  int64_t renderedFrame() const { return renderedFrame_; }
  void setRenderedFrame(int64_t frame) { renderedFrame_ = frame; }

 private:
  int64_t renderedFrame_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace eng
