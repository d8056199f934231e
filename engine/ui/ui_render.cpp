/*
 * Measures text with the renderer's fonts and replays a UI draw list into a 2D layer. Measuring
 * and line drawing share font names, and an unknown family falls back to the standard face.
 * Painting walks the commands in list order, switching clips as needed, and takes each quad's
 * texture from a per-sprite cache or from an external object.
 */
#include "engine/ui/ui_render.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace eng {

namespace {

// Rounds to the nearest whole pixel but never below 1: 14.6 gives 15, and 0.3 gives 1.
float wholePixels(float size) { return static_cast<float>(std::max(1L, std::lround(size))); }

Rect2D toRect2D(const Rect& r) { return {r.min.x, r.min.y, r.size().x, r.size().y}; }

}  // namespace

Font& FontMetrics::face(std::string_view family) const {
  if (!lastFace_ || family != lastFamily_) {
    lastFamily_ = family;
    Font* f = fonts_.get(family);
    lastFace_ = f ? f : &fonts_.standard();
  }
  return *lastFace_;
}

float FontMetrics::advance(std::string_view font, char32_t c, float size) const {
  return face(font).advance(c, wholePixels(size));
}

float FontMetrics::lineHeight(std::string_view font, float size) const {
  return face(font).lineHeight(wholePixels(size));
}

float FontMetrics::ascent(std::string_view font, float size) const { return face(font).ascender(wholePixels(size)); }

std::shared_ptr<const Texture> UiPainter::textureOf(const std::shared_ptr<const Sprite>& sprite) {
  if (auto it = cache_.find(sprite->id); it != cache_.end()) return it->second.texture;
  auto tex = std::make_shared<Texture>(sprite->width, sprite->height);
  // The pixels are copied, so the texture does not depend on the sprite staying alive.
  tex->mutablePixels() = sprite->pixels;
  tex->setWrap(TextureWrap::Clamp);
  tex->markChanged();
  cache_[sprite->id] = {sprite, tex};
  return tex;
}

std::shared_ptr<const Texture> UiPainter::externalTexture(const UiTexture& t) {
  if (!t.object) return nullptr;
  // The stored type must match exactly before the cast; any other type gives null, and paint fills
  // a plain rectangle.
  if (t.type == typeid(RenderTexture)) return std::static_pointer_cast<const RenderTexture>(t.object);
  if (t.type == typeid(Texture)) return std::static_pointer_cast<const Texture>(t.object);
  return nullptr;
}

void UiPainter::paint(const UiDrawList& list, Draw2D& layer) {
  std::erase_if(cache_, [](const auto& entry) { return entry.second.sprite.expired(); });
  std::optional<Rect> clip;
  for (const UiDrawCmd& cmd : list.cmds) {
    const std::optional<Rect> wanted = cmd.clipped ? std::optional<Rect>(cmd.clip) : std::nullopt;
    // The layer holds at most one UI clip at a time, because cmd.clip is already the intersection
    // of nested masks.
    if (wanted != clip) {
      if (clip) layer.popClip();
      if (wanted) layer.pushClip(toRect2D(*wanted));
      clip = wanted;
    }
    if (cmd.kind == UiDrawKind::Text) {
      layer.textLine(cmd.text, cmd.rect.min, cmd.fontSize, cmd.color, cmd.font);
      continue;
    }
    std::shared_ptr<const Texture> tex = cmd.sprite ? textureOf(cmd.sprite) : externalTexture(cmd.texture);
    if (tex)
      layer.image(toRect2D(cmd.rect), tex, cmd.color, toRect2D(cmd.uv));
    else
      layer.rect(toRect2D(cmd.rect), cmd.color);
  }
  if (clip) layer.popClip();
}

}  // namespace eng
