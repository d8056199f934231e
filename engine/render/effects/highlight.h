// Object highlight: an outline around the object's silhouette on screen, and a see-through intensity
// from 0 to 1 at which a coloured silhouette of the object shows through whatever stands in front of
// it (drawn without a depth test, blended by the intensity). The renderer draws the silhouette into a
// mask and composites the fill and the outline over the 3D image, under the 2D layer.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw2d.h"
#include "engine/render/frame_effects.h"
#include "engine/render/mesh.h"

namespace eng {

class Camera;
class MeshRenderer;

class Highlight : public Component {
 public:
  bool outline = true;  // draw the outline
  Color outlineColor{1, 0.8f, 0.2f, 1};
  float outlineWidth = 3;  // pixels
  Color seeThroughColor{1, 0.3f, 0.25f, 1};
  float seeThroughOpacity = 0.7f;  // silhouette opacity at intensity 1

  float seeThrough() const { return seeThrough_; }
  void setSeeThrough(float intensity);

  // World bounds of every renderer of the object; false when it has none.
  bool worldBounds(Bounds& out) const;
  // The bounds' screen rectangle seen through camera; false when the object is behind it.
  bool screenRect(const Camera& camera, Rect2D& out) const;
  // The renderer's pass for this object as seen through camera; false when there is nothing to draw
  // (no outline and no see-through, no renderers, or the object behind the camera).
  bool pass(const Camera& camera, HighlightPass& out) const;

  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<MeshRenderer*> renderers() const;

  float seeThrough_ = 0;
};

}  // namespace eng
