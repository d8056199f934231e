// Sprites built in code: RGBA images painted from vector shapes (rounded rectangles, circles, rings,
// polygons, thick lines) with anti-aliased edges, and a set of stock shapes and icons.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace eng {

struct Sprite {
  int width = 0;                // pixels
  int height = 0;               // pixels
  std::vector<uint8_t> pixels;  // RGBA, 8 bits each, row 0 at the bottom
  Vec4 border{0};               // nine-slice borders (left, bottom, right, top), pixels; 0 means stretch
  uint64_t id = 0;              // unique per sprite, for texture caches
  // What the nine-slice centre holds, found when the sprite is finished: only opaque white (drawn as a
  // plain colour, no texture to sample), or nothing at all (not drawn).
  bool whiteCentre = false, emptyCentre = false;

  Color pixel(int x, int y) const;
  bool sliced() const { return border != Vec4(0); }
};

// Paints shapes into an RGBA canvas with "over" blending; coordinates are pixels from the bottom left.
class SpritePainter {
 public:
  SpritePainter(int width, int height);

  void fillRoundedRect(const Rect& r, float radius, Color c);
  // A rounded rectangle's outline of the given width, drawn inside r.
  void strokeRoundedRect(const Rect& r, float radius, float width, Color c);
  void fillCircle(Vec2 center, float radius, Color c);
  void strokeCircle(Vec2 center, float radius, float width, Color c);
  // Part of a circle's outline, inside radius, from one angle to another counter-clockwise (degrees,
  // 0 along +x), with round ends.
  void strokeArc(Vec2 center, float radius, float width, float fromDegrees, float toDegrees, Color c);
  // A convex or concave polygon (non-zero winding).
  void fillPolygon(const std::vector<Vec2>& points, Color c);
  void line(Vec2 a, Vec2 b, float width, Color c);
  // Vertical gradient over the whole canvas (bottom colour, top colour), drawn under what is there.
  void gradient(Color bottom, Color top);

  // Takes the painted image; the painter is empty afterwards.
  std::shared_ptr<Sprite> finish(Vec4 border = Vec4(0));

 private:
  // Blends c into the pixels of bounds by the coverage that coverage(p) returns for each pixel centre.
  template <class F>
  void paint(const Rect& bounds, Color c, F coverage);
  void blend(int x, int y, Color c, float coverage);

  int width_, height_;
  std::vector<float> rgba_;  // premultiplied, 0..1
};

// Stock sprites, built once and shared.
namespace sprites {
// White rounded rectangle, nine-sliced so it stretches to any panel size.
std::shared_ptr<Sprite> roundedRect(float radius = 12);
// White rounded outline, nine-sliced.
std::shared_ptr<Sprite> roundedOutline(float radius = 12, float width = 3);
std::shared_ptr<Sprite> circle();
// Width as a fraction of the radius; a gap (degrees, centred on the top) leaves a mark that shows
// the ring turning.
std::shared_ptr<Sprite> ring(float width = 0.15f, float gapDegrees = 0);
// Icons drawn from shapes, white on transparent: "check", "cross", "arrow", "play", "pause", "plus",
// "minus", "eye", "gear", "warning", "dot". Unknown names give an empty sprite of the same size.
std::shared_ptr<Sprite> icon(std::string_view name);
}  // namespace sprites

}  // namespace eng
