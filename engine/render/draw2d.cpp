/*
 * Records 2D drawing as a flat list of quads and can fold full-screen black shades into a single
 * brightness factor. Rectangles, images and glyphs all end in quad, which stamps each with the
 * index of the clip on top of clipStack_. Popping a clip leaves its rectangle in clips_, because
 * recorded quads still refer to it by index; clear empties all three lists together.
 */
#include "engine/render/draw2d.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Corners and texture coordinates both use this order, so entry i of one belongs to entry i of the
// other.
std::array<Vec2, 4> cornersOf(const Rect2D& r) {
  return {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.xMax(), r.yMax()}, Vec2{r.x, r.yMax()}};
}

Rect2D intersect(const Rect2D& a, const Rect2D& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that don't meet give a zero size, never a negative one: spans 0..10 and 20..30 give
  // x = 20 and width 0.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool coversScreen(const Rect2D& r, Vec2 screen) {
  return r.x <= 0 && r.y <= 0 && r.xMax() >= screen.x && r.yMax() >= screen.y;
}

// A plain black quad, upright and not clipped inside the screen, over every pixel of it.
bool isScreenShade(const Quad2D& q, const std::vector<Rect2D>& clips, Vec2 screen) {
  if (q.texture || q.color.r > 0 || q.color.g > 0 || q.color.b > 0 || q.color.a <= 0) return false;
  if (q.clip >= 0 && !coversScreen(clips[size_t(q.clip)], screen)) return false;
  const auto& c = q.corners;
  const bool upright = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x;
  if (!upright) return false;
  // Taking the minimum and maximum accepts mirrored quads, whose first corner isn't the
  // bottom-left one.
  const float x0 = std::min(c[0].x, c[1].x), x1 = std::max(c[0].x, c[1].x);
  const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
  return coversScreen({x0, y0, x1 - x0, y1 - y0}, screen);
}

}  // namespace

// Take an image, a black shade of alpha 0.5, a text and another such shade, with after = 1. Going
// backwards, light falls to 0.5, the text is halved, light falls to 0.25, the image is scaled by
// 0.25, and 0.25 is returned.
float Draw2D::takeScreenShades(Vec2 screen, float after) {
  // From the last command back: `light` is what the shades recorded after the current one leave.
  float light = after;
  size_t kept = quads_.size();
  for (size_t i = quads_.size(); i-- > 0;) {
    Quad2D& q = quads_[i];
    if (isScreenShade(q, clips_, screen)) {
      light *= 1 - std::min(q.color.a, 1.f);
      continue;
    }
    if (light <= 0) continue;  // under a black screen
    q.color.r *= light, q.color.g *= light, q.color.b *= light;
    // Survivors are packed towards the end of the list in their original order. kept never drops
    // below i, so a move only overwrites a slot already visited; the unused front is erased
    // afterwards.
    if (--kept != i) quads_[kept] = std::move(q);
  }
  quads_.erase(quads_.begin(), quads_.begin() + ptrdiff_t(kept));
  return light;
}

void Draw2D::rect(const Rect2D& r, const Color& color) { quad(cornersOf(r), nullptr, color); }

void Draw2D::image(const Rect2D& r, std::shared_ptr<const Texture> texture, const Color& tint, const Rect2D& uv) {
  quad(cornersOf(r), std::move(texture), tint, uv);
}

void Draw2D::quad(const std::array<Vec2, 4>& corners, std::shared_ptr<const Texture> texture, const Color& tint,
                  const Rect2D& uv) {
  // The clip is fixed at recording time, so later pushes and pops don't affect this quad.
  quads_.push_back({corners, cornersOf(uv), tint, std::move(texture), clipStack_.empty() ? -1 : clipStack_.back()});
}

Font& Draw2D::fontFor(std::string_view family) {
  Font* font = fonts_.get(family);
  return font ? *font : fonts_.standard();
}

TextLayout Draw2D::text(std::string_view utf8, const Rect2D& box, const TextStyle& style) {
  Font* font = &fontFor(style.font);
  TextLayout layout = font->layout(utf8, style, box.width);
  // Pens run downwards from top while y points up. A 20 pixel high text centred in a box from 0 to
  // 100 gets top = 60 and fills 40 to 60.
  const float top = style.valign == TextVAlign::Top      ? box.yMax()
                    : style.valign == TextVAlign::Middle ? box.y + (box.height + layout.size.y) / 2
                                                         : box.y + layout.size.y;
  std::shared_ptr<const Texture> atlas = font->atlas();
  for (const PlacedGlyph& g : layout.glyphs) {
    const AtlasGlyph& a = font->atlasGlyph(g.code, layout.pixelSize);
    // Glyphs without a picture, such as spaces, need no quad; the layout has already placed what
    // follows them.
    if (a.size.x <= 0 || a.size.y <= 0) continue;
    // Whole pixels keep small text sharp.
    const Vec2 origin{std::round(box.x + g.pen.x + a.offset.x), std::round(top - g.pen.y + a.offset.y)};
    const Rect2D r{origin.x, origin.y, a.size.x, a.size.y};
    quad(cornersOf(r), atlas, style.color, {a.uv0.x, a.uv0.y, a.uv1.x - a.uv0.x, a.uv1.y - a.uv0.y});
  }
  return layout;
}

float Draw2D::textLine(std::string_view utf8, Vec2 baseline, float size, const Color& color, std::string_view family) {
  Font& font = fontFor(family);
  // Glyphs and advances both use this whole size, so spacing matches the drawn letters: 12.6
  // becomes 13, and anything smaller than one pixel becomes 1.
  const int px = std::max(1, static_cast<int>(std::lround(size)));
  std::shared_ptr<const Texture> atlas = font.atlas();
  float x = 0;
  for (char32_t code : utf8Codepoints(utf8)) {
    const AtlasGlyph& a = font.atlasGlyph(code, px);
    if (a.size.x > 0 && a.size.y > 0) {
      const Rect2D r{std::round(baseline.x + x + a.offset.x), std::round(baseline.y + a.offset.y), a.size.x, a.size.y};
      quad(cornersOf(r), atlas, color, {a.uv0.x, a.uv0.y, a.uv1.x - a.uv0.x, a.uv1.y - a.uv0.y});
    }
    // Advances even for glyphs without a picture. x itself stays unrounded, so rounding errors
    // don't add up along the line.
    x += font.advance(code, float(px));
  }
  return x;
}

void Draw2D::pushClip(const Rect2D& r) {
  // A nested clip can only shrink the visible area, since it is cut by the one currently in force.
  const Rect2D clipped = clipStack_.empty() ? r : intersect(clips_[clipStack_.back()], r);
  // Reusing an equal rectangle keeps consecutive clipped quads in one batch.
  if (!clips_.empty() && clips_.back() == clipped) {
    clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
    return;
  }
  clips_.push_back(clipped);
  clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void Draw2D::popClip() {
  // A pop without a matching push does nothing.
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void Draw2D::clear() {
  quads_.clear();
  clips_.clear();
  clipStack_.clear();
}

}  // namespace eng
