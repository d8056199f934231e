// Textures: images kept on the CPU (procedural textures, glyph atlases) and render textures that
// cameras draw into. Both can be shown by materials and by the 2D layer. An image is RGBA8 or
// coverage: one byte a pixel, drawn as white with that byte as its alpha (glyph atlases), a quarter
// of the memory on the CPU and on the GPU.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gpu_slot.h"

namespace eng {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Repeat, Clamp };
enum class TextureFormat { Rgba8, Coverage8 };

class Texture {
 public:
  // A width x height image, transparent black (RGBA8) or transparent white (coverage).
  Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8);
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  int bytesPerPixel() const { return format_ == TextureFormat::Coverage8 ? 1 : 4; }
  // Row 0 is the bottom row; bytesPerPixel() bytes per pixel.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& mutablePixels() { return pixels_; }
  // A coverage pixel reads as white with its byte as alpha; setting one keeps only the alpha.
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
  TextureFormat format_ = TextureFormat::Rgba8;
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
