#include "engine/render/sky_openings.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

bool inside(const SkyRoom& room, const Vec3& p) {
  return p.x >= room.min.x && p.y >= room.min.y && p.z >= room.min.z && p.x <= room.max.x && p.y <= room.max.y &&
         p.z <= room.max.z;
}

// Bounds in normalised device coordinates, grown point by point.
struct Box {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  void add(Vec2 p) { x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y); }
  bool empty() const { return x1 < x0 || y1 < y0; }
};

// Whole pixels, rounded outward, within the camera's rectangle.
Rect2D toPixels(const Box& b, const Rect2D& pixels) {
  const float x0 = std::max(std::floor(pixels.x + (b.x0 * 0.5f + 0.5f) * pixels.width) - 1, pixels.x);
  const float y0 = std::max(std::floor(pixels.y + (b.y0 * 0.5f + 0.5f) * pixels.height) - 1, pixels.y);
  const float x1 = std::min(std::ceil(pixels.x + (b.x1 * 0.5f + 0.5f) * pixels.width) + 1, pixels.xMax());
  const float y1 = std::min(std::ceil(pixels.y + (b.y1 * 0.5f + 0.5f) * pixels.height) + 1, pixels.yMax());
  if (b.empty() || x1 <= x0 || y1 <= y0) return {pixels.x, pixels.y, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect2D overlap(const Rect2D& a, const Rect2D& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  if (x1 <= x0 || y1 <= y0) return {a.x, a.y, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

// The union of the openings' bounds on screen.
Rect2D openingsRect(const Mat4& viewProjection, const SkyRoom& room, const Rect2D& pixels) {
  constexpr float kNearest = 1e-3f;  // clip w (metres in front of the eye) an outline is cut at
  bool any = false;
  Rect2D all{pixels.x, pixels.y, 0, 0};
  for (const auto& opening : room.openings) {
    // The outline cut to what lies in front of the eye (a doorway beside the camera is partly behind it).
    Box box;
    for (size_t i = 0; i < opening.size(); ++i) {
      const Vec4 a = viewProjection * Vec4(opening[i], 1);
      const Vec4 b = viewProjection * Vec4(opening[(i + 1) % opening.size()], 1);
      if (a.w > kNearest) box.add(Vec2(a) / a.w);
      if ((a.w > kNearest) != (b.w > kNearest)) {
        const Vec4 cut = a + (b - a) * ((kNearest - a.w) / (b.w - a.w));
        box.add(Vec2(cut) / cut.w);
      }
    }
    const Rect2D r = toPixels(box, pixels);
    if (r.width <= 0 || r.height <= 0) continue;  // behind the eye or out of view
    if (!any) all = r;
    const float x0 = std::min(all.x, r.x), y0 = std::min(all.y, r.y);
    all = {x0, y0, std::max(all.xMax(), r.xMax()) - x0, std::max(all.yMax(), r.yMax()) - y0};
    any = true;
  }
  return all;
}

// The part of the picture whose view rays point higher than `below` degrees under the horizon.
Rect2D aboveGround(const Mat4& view, const Mat4& projection, float below, const Rect2D& pixels) {
  if (projection[3][3] != 0 || projection[0][0] == 0 || projection[1][1] == 0) return pixels;  // orthographic
  // The world height of the eye-space ray (x, y, -1) through a point of the picture: linear across the
  // picture. The ray is at most `longest` long, so every ray less than `below` under the horizon has a
  // height above -sin(below) * longest: a straight line on the picture, taken conservatively.
  const Mat3 toWorld = glm::transpose(Mat3(view));
  const float sx = 1 / projection[0][0], sy = 1 / projection[1][1];
  const float longest = std::sqrt(1 + sx * sx + sy * sy);
  const float floor = -std::sin(glm::radians(std::clamp(below, 0.f, 89.f))) * longest;
  const auto height = [&](Vec2 ndc) { return (toWorld * Vec3(ndc.x * sx, ndc.y * sy, -1)).y - floor; };
  const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  Box box;
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = corners[i], b = corners[(i + 1) % 4];
    const float ha = height(a), hb = height(b);
    if (ha >= 0) box.add(a);
    if ((ha >= 0) != (hb >= 0)) box.add(a + (b - a) * (ha / (ha - hb)));
  }
  return toPixels(box, pixels);
}

}  // namespace

Rect2D skyRect(const Mat4& view, const Mat4& projection, const Vec3& eye, const std::vector<SkyRoom>& rooms,
               const Rect2D& pixels) {
  const auto room = std::find_if(rooms.begin(), rooms.end(), [&](const SkyRoom& r) { return inside(r, eye); });
  if (room == rooms.end()) return pixels;
  const Rect2D through = openingsRect(projection * view, *room, pixels);
  if (room->groundBelow < 0 || through.width <= 0) return through;
  return overlap(through, aboveGround(view, projection, room->groundBelow, pixels));
}

}  // namespace eng
