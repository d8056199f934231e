/*
 * Rasterises shapes by signed distance into a float canvas of premultiplied colour. A shape method
 * gives paint() its bounds and a function for the coverage at a pixel centre; paint() clips the
 * bounds to the canvas and blend() lays the colour over what is there, so the order of calls
 * decides what is on top. gradient() is the exception and fills in beneath. finish() comes last:
 * it converts the canvas to straight 8-bit RGBA, looks at the nine-slice centre and leaves the
 * painter without a canvas.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace eng {

namespace {

// Incremented before use, so the first finished sprite gets id 1 and 0 stays the mark of a Sprite
// that did not come from finish(). Atomic, so painters on several threads get different ids.
std::atomic<uint64_t> gSpriteIds{0};

// Signed distance to a rounded box, negative inside. The radius is capped at the shorter half
// side: a half size of (10, 5) with radius 8 uses 5, which gives a pill shape.
float sdRoundBox(Vec2 p, Vec2 center, Vec2 half, float radius) {
  radius = std::min(radius, std::min(half.x, half.y));
  const Vec2 q = glm::abs(p - center) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// Distance to the nearest point of the segment. Clamping h to the ends is what gives line() its
// round caps; when a equals b, h is 0 and the result is the distance to that point, so a line
// becomes a dot.
float sdSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float len2 = glm::dot(ba, ba);
  const float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
  return glm::length(pa - ba * h);
}

// Coverage of a pixel by a shape whose signed distance at its centre is d (negative inside).
float coverageOf(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

// Coverage fades out half a pixel beyond a shape's edge, so bounds need this margin or the soft
// edge would be cut off.
Rect inflate(const Rect& r, float by) { return {r.min - Vec2(by), r.max + Vec2(by)}; }

}  // namespace

// x and y must lie inside the image, as nothing checks them here. The cast to size_t comes before
// the multiplication so that the index is not computed in int.
Color Sprite::pixel(int x, int y) const {
  const size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {pixels[i] / 255.f, pixels[i + 1] / 255.f, pixels[i + 2] / 255.f, pixels[i + 3] / 255.f};
}

SpritePainter::SpritePainter(int width, int height)
    : width_(width), height_(height), rgba_(static_cast<size_t>(width) * height * 4, 0.f) {}

// c is straight colour and the canvas is premultiplied, so c is scaled by its alpha times the
// coverage first. Opaque white at coverage 0.5 over an empty pixel stores 0.5 in all four
// channels. paint() keeps x and y in range.
void SpritePainter::blend(int x, int y, Color c, float coverage) {
  float* d = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  const float a = c.a * coverage;
  d[0] = c.r * a + d[0] * (1 - a);
  d[1] = c.g * a + d[1] * (1 - a);
  d[2] = c.b * a + d[2] * (1 - a);
  d[3] = a + d[3] * (1 - a);
}

template <class F>
void SpritePainter::paint(const Rect& bounds, Color c, F coverage) {
  // The range is half open: bounds from 4.3 to 9.2 visit pixels 4 to 9. A shape wholly off the
  // canvas leaves a range with no pixels.
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.min.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.min.y)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.max.x)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(bounds.max.y)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (const float cov = coverage(Vec2(x + 0.5f, y + 0.5f)); cov > 0) blend(x, y, c, cov);
}

void SpritePainter::fillRoundedRect(const Rect& r, float radius, Color c) {
  const Vec2 center = r.center(), half = r.size() * 0.5f;
  paint(inflate(r, 1), c, [&](Vec2 p) { return coverageOf(sdRoundBox(p, center, half, radius)); });
}

// Measures the distance to the stroke's centre line, which runs half the width inside r. With
// width 3 and radius 12 the box shrinks by 1.5 a side and the radius to 10.5, so the outer edge of
// the band still meets r.
void SpritePainter::strokeRoundedRect(const Rect& r, float radius, float width, Color c) {
  const Vec2 center = r.center(), half = r.size() * 0.5f - Vec2(width * 0.5f);
  const float inner = std::max(0.f, radius - width * 0.5f);
  paint(inflate(r, 1), c,
        [&](Vec2 p) { return coverageOf(std::abs(sdRoundBox(p, center, half, inner)) - width * 0.5f); });
}

void SpritePainter::fillCircle(Vec2 center, float radius, Color c) {
  paint(inflate({center - Vec2(radius), center + Vec2(radius)}, 1), c,
        [&](Vec2 p) { return coverageOf(glm::length(p - center) - radius); });
}

void SpritePainter::strokeCircle(Vec2 center, float radius, float width, Color c) {
  const float mid = radius - width * 0.5f;
  paint(inflate({center - Vec2(radius), center + Vec2(radius)}, 1), c,
        [&](Vec2 p) { return coverageOf(std::abs(glm::length(p - center) - mid) - width * 0.5f); });
}

void SpritePainter::strokeArc(Vec2 center, float radius, float width, float fromDegrees, float toDegrees, Color c) {
  const float mid = radius - width * 0.5f;
  const float from = glm::radians(fromDegrees);
  float span = glm::radians(toDegrees - fromDegrees);
  const float full = glm::two_pi<float>();
  // fmod keeps the sign of its first argument, so a turn is added and the remainder taken again to
  // land in 0 to one turn. From 300 to 60 degrees is -240, which becomes a sweep of 120.
  span = std::fmod(std::fmod(span, full) + full, full);
  // Equal start and end angles mean the whole ring, not an arc of no length.
  if (span == 0) return strokeCircle(center, radius, width, c);
  const Vec2 ends[2] = {center + mid * Vec2(std::cos(from), std::sin(from)),
                        center + mid * Vec2(std::cos(from + span), std::sin(from + span))};
  paint(inflate({center - Vec2(radius), center + Vec2(radius)}, 1), c, [&](Vec2 p) {
    const Vec2 d = p - center;
    // The pixel's angle counted counter-clockwise from the start of the arc, so one comparison
    // with span tells whether it lies in the sweep. Outside it the nearer end point counts, which
    // draws the round ends.
    const float a = std::fmod(std::fmod(std::atan2(d.y, d.x) - from, full) + full, full);
    const float dist =
        a <= span ? std::abs(glm::length(d) - mid) : std::min(glm::length(p - ends[0]), glm::length(p - ends[1]));
    return coverageOf(dist - width * 0.5f);
  });
}

void SpritePainter::fillPolygon(const std::vector<Vec2>& pts, Color c) {
  if (pts.size() < 3) return;
  Rect bounds{pts[0], pts[0]};
  for (Vec2 p : pts) bounds = {glm::min(bounds.min, p), glm::max(bounds.max, p)};
  paint(inflate(bounds, 1), c, [&](Vec2 p) {
    int winding = 0;
    float dist = 1e9f;
    // j trails i and starts at the last point, so the closing edge is included without repeating
    // the first point.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vec2 a = pts[j], b = pts[i];
      dist = std::min(dist, sdSegment(p, a, b));
      const float cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
      // Counts the edges that a ray towards +x crosses: upward ones add, downward ones subtract.
      // Each test includes one end of the edge and not the other, so a vertex level with p is not
      // counted twice.
      if (a.y <= p.y && b.y > p.y && cross > 0) ++winding;
      if (a.y > p.y && b.y <= p.y && cross < 0) --winding;
    }
    return coverageOf(winding != 0 ? -dist : dist);
  });
}

void SpritePainter::line(Vec2 a, Vec2 b, float width, Color c) {
  const Rect bounds = inflate({glm::min(a, b), glm::max(a, b)}, width * 0.5f + 1);
  paint(bounds, c, [&](Vec2 p) { return coverageOf(sdSegment(p, a, b) - width * 0.5f); });
}

void SpritePainter::gradient(Color bottom, Color top) {
  for (int y = 0; y < height_; ++y) {
    // The top row gets exactly t = 1; a canvas one row high takes the bottom colour instead of
    // dividing by zero.
    const float t = height_ > 1 ? static_cast<float>(y) / (height_ - 1) : 0.f;
    const Color c{lerp(bottom.r, top.r, t), lerp(bottom.g, top.g, t), lerp(bottom.b, top.b, t),
                  lerp(bottom.a, top.a, t)};
    for (int x = 0; x < width_; ++x) {
      float* d = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
      const float keep = 1 - d[3];  // the gradient goes under what is already painted
      d[0] += c.r * c.a * keep;
      d[1] += c.g * c.a * keep;
      d[2] += c.b * c.a * keep;
      d[3] += c.a * keep;
    }
  }
}

std::shared_ptr<Sprite> SpritePainter::finish(Vec4 border) {
  auto s = std::make_shared<Sprite>();
  s->width = width_;
  s->height = height_;
  s->border = border;
  s->id = ++gSpriteIds;
  s->pixels.resize(rgba_.size());
  for (size_t i = 0; i < rgba_.size(); i += 4) {
    const float a = rgba_[i + 3];
    for (int k = 0; k < 3; ++k) {
      // Undoes the premultiplication. Fully transparent pixels have no colour to recover and
      // become black.
      const float straight = a > 0 ? rgba_[i + k] / a : 0.f;
      s->pixels[i + k] = static_cast<uint8_t>(std::lround(std::clamp(straight, 0.f, 1.f) * 255));
    }
    s->pixels[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255));
  }
  if (s->sliced()) {
    // The centre slice as drawn: the texels between the borders, the one either side included (filtering
    // reaches them).
    const int x0 = std::max(int(border.x) - 1, 0), y0 = std::max(int(border.y) - 1, 0);
    // The upper ends are exclusive. A 28-pixel sprite with borders of 13 checks columns 12 to 15:
    // the two centre texels and one neighbour on each side.
    const int x1 = std::min(width_ - int(border.z) + 1, width_), y1 = std::min(height_ - int(border.w) + 1, height_);
    // A range without texels leaves both flags false.
    bool white = x1 > x0 && y1 > y0, empty = white;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = &s->pixels[(size_t(y) * width_ + x) * 4];
        white = white && p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
        empty = empty && p[3] == 0;
      }
    s->whiteCentre = white;
    s->emptyCentre = empty;
  }
  // With a size of zero, later paint calls clip to nothing instead of indexing the cleared buffer.
  rgba_.clear();
  width_ = height_ = 0;
  return s;
}

}  // namespace eng
