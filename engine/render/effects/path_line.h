// A path line: a flat ribbon drawn just above the ground through given world points (a route for the
// player to follow).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

class MeshRenderer;

class PathLine : public Component {
 public:
  float width = 0.4f;                    // metres
  float lift = 0.06f;                    // metres above the points, against z-fighting
  Color color{0.25f, 0.85f, 1.f, 0.8f};

  // World points; the ribbon is rebuilt at once.
  void setPoints(std::vector<Vec3> points);
  const std::vector<Vec3>& points() const { return points_; }
  void clear() { setPoints({}); }
  // Metres along the points.
  float length() const;
  // The ribbon in world space (two vertices per point).
  const MeshPtr& mesh() const { return mesh_; }

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void rebuild();

  std::vector<Vec3> points_;
  MeshPtr mesh_ = std::make_shared<Mesh>();
  MaterialPtr material_;
  Ref<Entity> holder_;  // an entity at the world origin carrying the ribbon's renderer
};

}  // namespace eng
