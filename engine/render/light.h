// Lights: directional (sun, moon), point (lamps) and spot (floodlights, torches), shining along the
// entity's forward axis. Lights affect renderers on the layers of their culling mask.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/fwd.h"
#include "engine/core/math.h"

namespace eng {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
 public:
  Light() = default;
  explicit Light(LightType t) : type(t) {}

  LightType type = LightType::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;   // multiplier of color
  float range = 10;      // metres, point and spot
  float spotAngle = 45;  // degrees, full cone angle of a spot light
  uint32_t cullingMask = ~0u;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  int slot_ = -1;
};

struct LightLook {
  LightType type = LightType::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;  // multiplier of color
  float range = 10;     // metres
};

// A new entity under parent carrying a light at a world position, aimed at a world target.
Light& addLight(Runtime& rt, Entity& parent, const char* name, const LightLook& look, const Vec3& position,
                const Vec3& target);

}  // namespace eng
