// The UI's link to the renderer: font metrics from its font library, and the painter that turns a
// UI draw list into commands of its 2D layer.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/draw2d.h"
#include "engine/render/text.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/text.h"

namespace eng {

// Glyph metrics of the renderer's fonts, at whole pixel sizes as the 2D layer draws them.
class FontMetrics : public TextMetrics {
 public:
  explicit FontMetrics(Fonts& fonts) : fonts_(fonts) {}
  float advance(std::string_view font, char32_t codepoint, float size) const override;
  float lineHeight(std::string_view font, float size) const override;
  float ascent(std::string_view font, float size) const override;

 private:
  Font& face(std::string_view family) const;
  Fonts& fonts_;
  mutable std::string lastFamily_;  // one-entry cache: labels ask for the same face glyph after glyph
  mutable Font* lastFace_ = nullptr;
};

class UiPainter {
 public:
  // Records the list into layer: sprites become textures (built once per sprite), clip rectangles
  // become the layer's clips.
  void paint(const UiDrawList& list, Draw2D& layer);
  // Textures kept for sprites still alive.
  size_t cachedTextures() const { return cache_.size(); }

 private:
  std::shared_ptr<const Texture> textureOf(const std::shared_ptr<const Sprite>& sprite);
  static std::shared_ptr<const Texture> externalTexture(const UiTexture& t);

  struct Cached {
    std::weak_ptr<const Sprite> sprite;
    std::shared_ptr<const Texture> texture;
  };
  std::unordered_map<uint64_t, Cached> cache_;
};

}  // namespace eng
