// See-through volumes: a material whose float property "_CircleStrength" is above 0 turns transparent
// on objects that reach into a registered volume, while the camera is within the volume's camera
// distance of it. Strength 1 gives the volume's lowest opacity; in between it blends.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class MeshRenderer;
class Material;
struct Bounds;

class SeeThroughVolume : public Component {
 public:
  static constexpr const char* kStrengthProperty = "_CircleStrength";

  float radius = 1.5f;          // metres around the entity's position
  float cameraDistance = 6;     // metres: the volume opens only for a camera this close
  float minOpacity = 0.15f;     // opacity of a strength-1 material inside

  void onEnable() override;
  void onDisable() override;
};

// Opacity a material of the given strength shows on an object with these world bounds, seen from
// cameraPosition, given the live volumes (1 when nothing opens it).
float seeThroughOpacity(float strength, const Bounds& worldBounds, const Vec3& cameraPosition,
                        const std::vector<SeeThroughVolume*>& volumes);
// The same for sub-mesh material i of a renderer.
float seeThroughOpacity(const MeshRenderer& renderer, size_t materialIndex, const Vec3& cameraPosition,
                        const std::vector<SeeThroughVolume*>& volumes);

}  // namespace eng
