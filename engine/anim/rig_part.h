// A visible primitive part of a procedural figure: its shape, size, colour and role ("skin",
// "shirt", ...), so looks can recolour parts by role and a renderer can draw them.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class PartShape { Box, Sphere, Capsule, Cylinder };

class RigPart : public Component {
 public:
  PartShape shape = PartShape::Box;
  Vec3 size{0.1f};   // metres
  std::string role;  // "skin", "shirt", "pants", "shoes", "hair", "eye", "pupil", "brow", "mouth"
  // Called with every new colour (the renderer's material hook).
  std::function<void(const Color&)> onColor;

  const Color& color() const { return color_; }
  void setColor(const Color& c) {
    color_ = c;
    if (onColor) onColor(c);
  }

 private:
  Color color_;
};

}  // namespace eng
