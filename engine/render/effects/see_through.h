// See-through volumes: a material whose float property "_CircleStrength" is above 0 turns transparent
// per pixel where it stands in front of a registered volume, inside the circle the volume's sphere
// shows the camera, with a soft rim, while the camera is within the volume's camera distance of it.
// Strength 1 gives the volume's lowest opacity; in between it blends. The rest of the object stays
// opaque.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/frame_effects.h"

namespace eng {

class MeshRenderer;
class Material;
struct Bounds;

class SeeThroughVolume : public Component {
 public:
  static constexpr const char* kStrengthProperty = kCircleStrengthProperty;

  float radius = 1.5f;       // metres around the entity's position
  float cameraDistance = 6;  // metres: the volume opens only for a camera this close
  float minOpacity = 0.15f;  // opacity of a strength-1 material inside
  float softness = 0.3f;     // 0..1: share of the radius over which the opening fades out

  void onEnable() override;
  void onDisable() override;
};

// The spheres of the live volumes, at most kMaxSeeThroughSpheres, for the renderer.
std::vector<SeeThroughSphere> seeThroughSpheres(const std::vector<SeeThroughVolume*>& volumes);
// Opacity of a surface point of the given strength seen from cameraPosition: the rule the renderer
// applies per pixel (1 outside every circle, behind a sphere's centre or with the camera too far).
float seeThroughOpacityAt(float strength, const Vec3& point, const Vec3& cameraPosition,
                          const std::vector<SeeThroughSphere>& spheres);
// Lowest opacity a material of the given strength can show on an object with these world bounds,
// seen from cameraPosition, given the live volumes (1 when nothing opens any of it).
float seeThroughOpacity(float strength, const Bounds& worldBounds, const Vec3& cameraPosition,
                        const std::vector<SeeThroughVolume*>& volumes);
// The same for sub-mesh material i of a renderer.
float seeThroughOpacity(const MeshRenderer& renderer, size_t materialIndex, const Vec3& cameraPosition,
                        const std::vector<SeeThroughVolume*>& volumes);

}  // namespace eng
