// Where on screen the sky can show. Rooms the sky can be seen out of only through their openings (a
// booth's window and doorways): while a camera stands in one, the renderer draws the sky only within the
// screen rectangle the openings cover, and, where the ground hides the sky below the horizon from the
// room, only above that. On a software renderer even the sky's hidden pixels cost their depth test.
#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw2d.h"

namespace eng {

struct SkyRoom {
  Vec3 min{0}, max{0};                        // world-space box of the room's inside
  std::vector<std::array<Vec3, 4>> openings;  // each a flat outline, world space, corners in order around it
  // From inside the room the ground hides every direction more than this many degrees below the horizon
  // (negative: not known). Below the horizon the sky is one colour (the fog's, or the horizon's without
  // fog), which the picture is cleared to where the sky is not drawn.
  float groundBelow = -1;
};

// The part of `pixels` (the camera's pixel rectangle) where the sky can show, for a perspective camera at
// `eye` with `view` and `projection`: all of it unless the eye is inside one of the rooms; then the pixel
// bounds of that room's openings on screen (each outline cut to what lies in front of the eye), above
// the room's `groundBelow` when it is known, within `pixels` (zero size when none is in view). A room
// must be closed apart from its openings: elsewhere its walls are trusted to hide the sky.
Rect2D skyRect(const Mat4& view, const Mat4& projection, const Vec3& eye, const std::vector<SkyRoom>& rooms,
               const Rect2D& pixels);

}  // namespace eng
