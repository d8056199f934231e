// Layouts of child rectangles. VerticalLayout stacks rows (lists, menus): each active child is placed
// below the previous one from the top, stretched across the width. GridLayout places fixed-size cells
// in rows of a given number of columns (icon grids). Both can make the container tall enough.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class VerticalLayout : public Component {
 public:
  float spacing = 8;      // canvas units between children
  Vec4 padding{0};        // left, bottom, right, top, canvas units
  bool fitHeight = true;  // set the container's height to hold every child

  // Places the children now (also runs before the first frame and after every update).
  void apply();

  void onStart() override { apply(); }
  void onLateUpdate() override { apply(); }
};

class GridLayout : public Component {
 public:
  Vec2 cellSize{120, 120};  // canvas units
  Vec2 spacing{12, 12};     // canvas units between cells
  int columns = 4;
  Vec4 padding{0};  // left, bottom, right, top, canvas units
  bool fitHeight = true;

  // Places the children now (also runs before the first frame and after every update).
  void apply();

  void onStart() override { apply(); }
  void onLateUpdate() override { apply(); }
};

}  // namespace eng
