// Vertical stacking of child rectangles (lists, menus): each active child is placed below the
// previous one from the top, stretched across the width, and the container's height follows.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class VerticalLayout : public Component {
 public:
  float spacing = 8;   // canvas units between children
  Vec4 padding{0};     // left, bottom, right, top, canvas units
  bool fitHeight = true;  // set the container's height to hold every child

  // Places the children now (also runs before the first frame and after every update).
  void apply();

  void onStart() override { apply(); }
  void onLateUpdate() override { apply(); }
};

}  // namespace eng
