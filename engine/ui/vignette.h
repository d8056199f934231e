// Vignette: darkened screen edges fading to clear toward the middle along nested rounded rectangles,
// for the 3D picture under the interface. It draws no quads: each frame it hands its look, faded by
// its canvas groups, to the renderer, which darkens the picture as it shades it (a blended full-screen
// layer would cost a software renderer a third of its frame). Its rectangle is the whole screen.
#pragma once

#include "engine/ui/graphic.h"

namespace eng {

class Vignette : public Graphic {
 public:
  // The vignette is black (the colour's rgb is not used); the darkness at the very edge is
  // color().a. It falls off with the square of the distance from
  // the edge and is gone at reach.
  float reach = 540;         // canvas units from the edge to where the darkness ends
  float cornerRadius = 300;  // canvas units: clear outside the outermost ring's rounded corners

  bool hitTest(Vec2, const Rect&) const override { return false; }
  void draw(UiDrawList&, const Rect&, float, float) const override {}
  // Hands this frame's look to the renderer (the strongest vignette of the frame wins).
  void onLateUpdate() override;
};

}  // namespace eng
