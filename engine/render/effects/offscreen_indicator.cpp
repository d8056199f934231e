/*
 * Places a marker for a world point on a camera's screen and draws it as an arrow head. An enabled
 * indicator sits in the EffectsSystem's list and leaves it when disabled. Drawing asks for a
 * placement, which adds the offset to the entity's position and runs the screen geometry; nothing
 * is kept between calls, so each camera gets its own answer.
 */
#include "engine/render/effects/offscreen_indicator.h"

#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/effects/effects_system.h"

namespace eng {

IndicatorPlacement placeIndicator(const Camera& camera, const Vec3& target, float margin) {
  const Rect2D view = camera.pixelRect();
  const Vec3 s = camera.worldToScreenPoint(target);
  const Vec2 lo{view.x + margin, view.y + margin}, hi{view.xMax() - margin, view.yMax() - margin};
  const Vec2 centre{view.x + view.width / 2, view.y + view.height / 2};
  IndicatorPlacement out;
  if (s.z > 0 && s.x >= lo.x && s.x <= hi.x && s.y >= lo.y && s.y <= hi.y) {
    out.position = Vec2(s);
    out.onScreen = true;
    out.angle = -90;  // a marker above the target points down at it
    return out;
  }
  // Behind the camera the projection mirrors, so the direction flips.
  Vec2 dir = Vec2(s) - centre;
  if (s.z <= 0) dir = -dir;
  // A target in line with the view centre gives no direction, so the arrow falls back to pointing
  // down.
  if (glm::length(dir) < 1e-4f) dir = {0, -1};
  const Vec2 half = (hi - lo) * 0.5f;
  // How far dir must be stretched to meet the side edges (tx) and the top or bottom (ty); the
  // smaller is met first. With half = (350, 250) and dir = (700, 250), tx = 0.5 and ty = 1, so the
  // marker lands at centre + (350, 125), on the right edge. The 1e9 stands in for an edge the
  // direction never meets and avoids a division by zero.
  const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f;
  const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f;
  out.position = centre + dir * std::min(tx, ty);
  out.angle = glm::degrees(std::atan2(dir.y, dir.x));
  return out;
}

IndicatorPlacement OffScreenIndicator::placement(const Camera& camera) const {
  return placeIndicator(camera, transform().position() + offset, margin);
}

void OffScreenIndicator::draw(const Camera& camera, Draw2D& layer) const {
  const IndicatorPlacement p = placement(camera);
  if (p.onScreen && !markOnScreen) return;
  const float a = glm::radians(p.angle);
  const Vec2 f{std::cos(a), std::sin(a)}, side{-f.y, f.x};
  // An arrow head whose tip lies on the placement point, with a dark rim for contrast.
  const Vec2 tip = p.position, back = tip - f * size;
  const Color rim{0, 0, 0, color.a * 0.6f};
  const float r = size * 0.15f;
  // The rim goes first so that the coloured head covers its middle.
  layer.quad({tip + f * r, back - f * r + side * (size * 0.6f + r), back - f * (size * 0.35f),
              back - f * r - side * (size * 0.6f + r)},
             nullptr, rim);
  layer.quad({tip, back + side * (size * 0.6f), back + f * (size * 0.3f), back - side * (size * 0.6f)}, nullptr, color);
}

void OffScreenIndicator::onEnable() { runtime().system<EffectsSystem>().indicators().add(*this); }
void OffScreenIndicator::onDisable() { runtime().system<EffectsSystem>().indicators().remove(*this); }

}  // namespace eng
