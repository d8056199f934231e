#include "engine/ui/vignette.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

constexpr int kArcSteps = 4;                // segments of each rounded corner
constexpr float kInvisible = 0.5f / 255.f;  // alpha that changes no 8-bit pixel
constexpr float kQuarterTurn = 1.5707963f;  // radians

// The outline of rect shrunk by inset with rounded corners, counter-clockwise from the bottom-left
// corner's arc; every ring has the same number of points, so neighbouring rings pair up point by point.
std::vector<Vec2> ringOutline(const Rect& rect, float inset, float radius) {
  const Vec2 mid = (rect.min + rect.max) * 0.5f;
  const Vec2 lo = glm::min(rect.min + Vec2(inset + radius), mid), hi = glm::max(rect.max - Vec2(inset + radius), mid);
  const float r = std::max(std::min({radius, mid.x - rect.min.x - inset, mid.y - rect.min.y - inset}), 0.f);
  const Vec2 centres[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  std::vector<Vec2> points;
  points.reserve(4 * (kArcSteps + 1));
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= kArcSteps; ++i) {
      const float a = kQuarterTurn * (2 + c) + kQuarterTurn * static_cast<float>(i) / kArcSteps;
      points.push_back(centres[c] + r * Vec2(std::cos(a), std::sin(a)));
    }
  return points;
}

}  // namespace

void Vignette::draw(UiDrawList& out, const Rect& rect, float pixelsPerUnit, float alpha) const {
  const Color edge = drawnColor();
  const int n = std::max(rings, 1);
  const float depth = reach * pixelsPerUnit, radius = cornerRadius * pixelsPerUnit;
  if (depth <= 0 || edge.a * alpha <= kInvisible) return;
  const auto darkness = [&](int k) {
    const float t = 1 - static_cast<float>(k) / n;
    return edge.a * alpha * t * t;
  };
  std::vector<Vec2> outer = ringOutline(rect, 0, radius);
  for (int k = 0; k < n && darkness(k) > kInvisible; ++k) {
    std::vector<Vec2> inner = ringOutline(rect, depth * static_cast<float>(k + 1) / n, radius);
    const Color a{edge.r, edge.g, edge.b, darkness(k)}, b{edge.r, edge.g, edge.b, darkness(k + 1)};
    for (size_t i = 0; i < outer.size(); ++i) {
      const size_t j = (i + 1) % outer.size();
      if (outer[i] == outer[j] && inner[i] == inner[j]) continue;
      UiDrawCmd cmd;
      cmd.kind = UiDrawKind::Shaded;
      cmd.rect = rect;
      cmd.color = {1, 1, 1, 1};
      cmd.corners = {outer[i], outer[j], inner[j], inner[i]};
      cmd.cornerColors = {a, a, b, b};
      out.cmds.push_back(std::move(cmd));
    }
    outer = std::move(inner);
  }
}

}  // namespace eng
