// Object highlight: an outline frame around the object on screen, and a see-through intensity from 0
// to 1 at which a coloured silhouette of the object shows through whatever stands in front of it
// (its front faces drawn in the 2D layer, which has no depth test).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw2d.h"
#include "engine/render/mesh.h"

namespace eng {

class Camera;
class MeshRenderer;

class Highlight : public Component {
 public:
  bool outline = true;                      // draw the outline frame
  Color outlineColor{1, 0.8f, 0.2f, 1};
  float outlineWidth = 3;                   // pixels
  Color seeThroughColor{1, 0.3f, 0.25f, 1};
  float seeThroughOpacity = 0.7f;           // silhouette opacity at intensity 1

  float seeThrough() const { return seeThrough_; }
  void setSeeThrough(float intensity);

  // World bounds of every renderer of the object; false when it has none.
  bool worldBounds(Bounds& out) const;
  // The bounds' screen rectangle seen through camera; false when the object is behind it.
  bool screenRect(const Camera& camera, Rect2D& out) const;
  // Records the outline and the see-through silhouette as seen through camera.
  void draw(const Camera& camera, Draw2D& layer) const;

  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<MeshRenderer*> renderers() const;
  void drawOutline(const Rect2D& r, Draw2D& layer) const;
  void drawSilhouette(const Camera& camera, const MeshRenderer& renderer, Draw2D& layer) const;

  float seeThrough_ = 0;
};

}  // namespace eng
