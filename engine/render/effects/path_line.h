// A path line: a flat ribbon drawn just above the ground through given world points, or along a route
// from a moving source (the player) to a destination, asked again of a router every so often. The
// router is how navigation plugs in:
//   line.setRouter([&nav](const Vec3& a, const Vec3& b) { return nav.findPath(a, b).corners; });
// Without one the route is the straight line.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

class MeshRenderer;

// World points of a route between two points (empty when there is none).
using PathRouter = std::function<std::vector<Vec3>(const Vec3& from, const Vec3& to)>;

class PathLine : public Component {
 public:
  float width = 0.4f;  // metres
  float lift = 0.06f;  // metres above the points, against z-fighting
  Color color{0.25f, 0.85f, 1.f, 0.8f};
  float repathInterval = 0.25f;  // scaled seconds between route updates while following

  // World points; the ribbon is rebuilt at once.
  void setPoints(std::vector<Vec3> points);
  const std::vector<Vec3>& points() const { return points_; }
  // Stops following and removes the ribbon.
  void clear();
  // Keeps the ribbon on the route from source's position to destination until clear() or new points.
  void follow(Entity& source, const Vec3& destination);
  void setDestination(const Vec3& destination);
  bool following() const { return static_cast<bool>(source_); }
  void setRouter(PathRouter router) { router_ = std::move(router); }
  // Metres along the points.
  float length() const;
  // The ribbon in world space (two vertices per point).
  const MeshPtr& mesh() const { return mesh_; }

  void onCreate() override;
  void onUpdate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void rebuild();
  void reroute();

  std::vector<Vec3> points_;
  MeshPtr mesh_ = std::make_shared<Mesh>();
  MaterialPtr material_;
  Ref<Entity> holder_;  // an entity at the world origin carrying the ribbon's renderer
  Ref<Entity> source_;
  Vec3 destination_{0};
  PathRouter router_;
  float sinceRoute_ = 0;  // scaled seconds since the last route
};

}  // namespace eng
