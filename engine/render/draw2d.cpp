#include "engine/render/draw2d.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

std::array<Vec2, 4> cornersOf(const Rect& r) {
  return {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.xMax(), r.yMax()}, Vec2{r.x, r.yMax()}};
}

Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

void Draw2D::rect(const Rect& r, const Color& color) { quad(cornersOf(r), nullptr, color); }

void Draw2D::image(const Rect& r, std::shared_ptr<const Texture> texture, const Color& tint, const Rect& uv) {
  quad(cornersOf(r), std::move(texture), tint, uv);
}

void Draw2D::quad(const std::array<Vec2, 4>& corners, std::shared_ptr<const Texture> texture, const Color& tint,
                  const Rect& uv) {
  quads_.push_back({corners, cornersOf(uv), tint, std::move(texture), clipStack_.empty() ? -1 : clipStack_.back()});
}

TextLayout Draw2D::text(std::string_view utf8, const Rect& box, const TextStyle& style) {
  Font* font = fonts_.get(style.font);
  if (!font) font = &fonts_.standard();
  TextLayout layout = font->layout(utf8, style, box.width);
  const float top = style.valign == TextVAlign::Top      ? box.yMax()
                    : style.valign == TextVAlign::Middle ? box.y + (box.height + layout.size.y) / 2
                                                         : box.y + layout.size.y;
  std::shared_ptr<const Texture> atlas = font->atlas();
  for (const PlacedGlyph& g : layout.glyphs) {
    const AtlasGlyph& a = font->atlasGlyph(g.code, layout.pixelSize);
    if (a.size.x <= 0 || a.size.y <= 0) continue;
    // Whole pixels keep small text sharp.
    const Vec2 origin{std::round(box.x + g.pen.x + a.offset.x), std::round(top - g.pen.y + a.offset.y)};
    const Rect r{origin.x, origin.y, a.size.x, a.size.y};
    quad(cornersOf(r), atlas, style.color, {a.uv0.x, a.uv0.y, a.uv1.x - a.uv0.x, a.uv1.y - a.uv0.y});
  }
  return layout;
}

void Draw2D::pushClip(const Rect& r) {
  const Rect clipped = clipStack_.empty() ? r : intersect(clips_[clipStack_.back()], r);
  clips_.push_back(clipped);
  clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void Draw2D::popClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void Draw2D::clear() {
  quads_.clear();
  clips_.clear();
  clipStack_.clear();
}

}  // namespace eng
