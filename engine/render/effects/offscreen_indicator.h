// Off-screen indicator: marks its entity on the screen, or, when the entity is outside the view (or
// behind the camera), an arrow at the screen edge pointing toward it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw2d.h"

namespace eng {

class Camera;

struct IndicatorPlacement {
  Vec2 position{0};       // pixels
  bool onScreen = false;  // the target itself is visible inside the margin
  float angle = 0;        // degrees, counter-clockwise from +x: where the arrow points
};

// Where the marker of a world point goes on camera's screen, kept margin pixels inside the edges.
IndicatorPlacement placeIndicator(const Camera& camera, const Vec3& target, float margin);

class OffScreenIndicator : public Component {
 public:
  Color color{1, 0.75f, 0.15f, 1};
  float size = 26;           // pixels
  float margin = 48;         // pixels kept between the arrow and the screen edge
  Vec3 offset{0, 2.1f, 0};   // metres from the entity to the marked point
  bool markOnScreen = true;  // also show a marker while the target is in view

  IndicatorPlacement placement(const Camera& camera) const;
  void draw(const Camera& camera, Draw2D& layer) const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
