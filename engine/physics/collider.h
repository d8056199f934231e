// Colliders: the shapes the physics world sees. A collider on an entity (or a descendant) of a
// RigidBody is part of that body; any other collider is static and follows its entity's transform.
// Trigger colliders never block; they report enter, stay and exit to both entities involved.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class PhysicsWorld;
class RigidBody;
namespace phys {
struct Proxy;
struct Impl;
}  // namespace phys

// Triangles for mesh colliders, in the entity's local space.
struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
};

// What a collider's shape is, in the collider entity's local space before scale.
struct ShapeDesc {
  enum class Type { Box, Sphere, Capsule, Mesh };
  Type type = Type::Box;
  Vec3 center{0};
  Vec3 size{1};         // box edge lengths, metres
  float radius = 0.5f;  // sphere and capsule, metres
  float height = 2;     // capsule, end to end, metres
  int axis = 1;         // capsule axis: 0 x, 1 y, 2 z
  std::shared_ptr<const TriangleMesh> mesh;
  bool convex = false;  // mesh used as its convex hull (required on moving bodies)
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on);
  Vec3 center() const { return center_; }  // local offset of the shape, metres
  void setCenter(const Vec3& c);
  // The rigid body this collider belongs to, or null when static.
  RigidBody* attachedRigidBody() const;
  // Unique within the process; names this collider in contact bookkeeping.
  uint64_t id() const { return id_; }

  virtual ShapeDesc shape() const = 0;
  // Appends this collider's surface as world-space triangles (spheres and capsules as boxes).
  void appendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const;

  void onEnable() override;
  void onDisable() override;

 protected:
  // Asks the world to rebuild this collider's shape before the next step or query.
  void changed();
  // Stores a shape setting and asks for the rebuild.
  template <class T>
  void update(T& field, const T& value) {
    field = value;
    changed();
  }
  // A description of this collider's type with its centre filled in.
  ShapeDesc describe(ShapeDesc::Type type) const;

 private:
  friend struct phys::Proxy;
  friend class PhysicsWorld;
  friend struct phys::Impl;

  bool trigger_ = false;
  Vec3 center_{0};
  uint64_t id_;
  PhysicsWorld* world_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vec3 size() const { return size_; }  // edge lengths, metres
  void setSize(const Vec3& s) { update(size_, s); }
  ShapeDesc shape() const override;

 private:
  Vec3 size_{1};
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }  // metres
  void setRadius(float r) { update(radius_, r); }
  ShapeDesc shape() const override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }  // metres
  void setRadius(float r) { update(radius_, r); }
  float height() const { return height_; }  // end to end, metres
  void setHeight(float h) { update(height_, h); }
  int direction() const { return axis_; }  // 0 x, 1 y, 2 z
  void setDirection(int axis);
  ShapeDesc shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int axis_ = 1;
};

class MeshCollider : public Collider {
 public:
  const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
  void setMesh(const std::shared_ptr<const TriangleMesh>& mesh) { update(mesh_, mesh); }
  bool convex() const { return convex_; }
  void setConvex(bool on) { update(convex_, on); }
  ShapeDesc shape() const override;

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
  bool convex_ = false;
};

}  // namespace eng
