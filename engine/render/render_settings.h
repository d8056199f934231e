// Scene-wide look: ambient light, fog, the night sky and the rooms it shows through. Reset to these
// defaults at every scene load.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/sky_openings.h"

namespace eng {

struct Fog {
  bool enabled = false;
  Color color{0.05f, 0.06f, 0.08f, 1};
  float density = 0.03f;  // per metre, exponential squared
};

struct NightSky {
  Color zenith{0.005f, 0.007f, 0.015f, 1};
  Color horizon{0.04f, 0.05f, 0.07f, 1};
  float stars = 1;                        // 0..1 brightness of the star field
  Vec3 moonDirection{0.4f, 0.5f, 0.75f};  // toward the moon; zero hides it
};

struct RenderSettings {
  Color ambient{0.08f, 0.09f, 0.12f, 1};  // added to every lit surface
  Fog fog;
  NightSky sky;
  std::vector<SkyRoom> skyRooms;  // rooms that show the sky only through their openings
};

}  // namespace eng
