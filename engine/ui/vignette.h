// Vignette: darkens the edges of its rectangle, fading to clear toward the middle, drawn as nested
// rounded rings of untextured quads whose corners carry the darkness. The clear middle is not drawn
// at all, and no texture is fetched, so a full-screen vignette costs a software renderer a fraction of
// a stretched image.
#pragma once

#include "engine/ui/graphic.h"

namespace eng {

class Vignette : public Graphic {
 public:
  // The colour at the very edge is color() (its alpha is the darkness there); the darkness falls off
  // with the square of the distance from the edge and is gone at reach.
  float reach = 540;         // canvas units from the edge to where the darkness ends
  float cornerRadius = 300;  // canvas units: the rings are rounded rectangles, clear outside the outermost
  int rings = 8;             // steps of the falloff (the shading between them is linear)

  bool hitTest(Vec2, const Rect&) const override { return false; }
  void draw(UiDrawList& out, const Rect& rect, float pixelsPerUnit, float alpha) const override;
};

}  // namespace eng
