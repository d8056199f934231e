/*
 * Holds the collider settings, reports changes to the physics world and turns shapes into
 * world-space triangles. Each concrete type fills a ShapeDesc in shape(), and appendTriangles
 * works from that description alone, sending boxes, spheres and capsules through one box routine.
 * world_ is set between onEnable and onDisable; a setting changed outside that time is stored
 * without marking anything.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <array>

#include "engine/core/entity.h"
#include "engine/physics/internal/world_impl.h"

namespace eng {

namespace {

uint64_t nextContactId() {
  static uint64_t counter = 0;
  return ++counter;
}

// The 12 triangles of a box given by centre and edge lengths, through the local-to-world matrix.
void appendBox(const Mat4& toWorld, const Vec3& centre, const Vec3& size, std::vector<Vec3>& v, std::vector<int>& idx) {
  // Indices are offset by the vertices already present, so many colliders can share the two
  // arrays.
  const int base = static_cast<int>(v.size());
  // Bits 0, 1 and 2 of i pick the side in x, y and z: i = 5 gives (+, -, +).
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    v.push_back(Vec3(toWorld * Vec4(centre + corner * size, 1)));
  }
  // Tied to the corner numbering above. The triangles wind counter-clockwise seen from outside, so
  // the normals point outward and the top face counts as facing up.
  static constexpr std::array<int, 36> kFaces = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                                 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  for (int f : kFaces) idx.push_back(base + f);
}

}  // namespace

Collider::Collider() : id_(nextContactId()) {}
Collider::~Collider() = default;

void Collider::setTrigger(bool on) {
  if (trigger_ == on) return;
  trigger_ = on;
  changed();
}

void Collider::setCenter(const Vec3& c) { update(center_, c); }

void Collider::changed() {
  if (world_) world_->impl().markCollider(*this);
}

// Null also while the collider is disabled, as there is no world to ask.
RigidBody* Collider::attachedRigidBody() const { return world_ && !trigger_ ? world_->impl().bodyFor(*this) : nullptr; }

void Collider::onEnable() {
  world_ = &runtime().system<PhysicsWorld>();
  world_->impl().enlist(*this);
}

void Collider::onDisable() {
  if (world_) world_->impl().dismiss(*this);
  world_ = nullptr;
}

void Collider::appendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
  const ShapeDesc d = shape();
  const Mat4& toWorld = entity().transform().localToWorld();
  switch (d.type) {
    case ShapeDesc::Type::Box:
      appendBox(toWorld, d.center, d.size, vertices, indices);
      return;
    case ShapeDesc::Type::Sphere:
      appendBox(toWorld, d.center, Vec3(2 * d.radius), vertices, indices);
      return;
    case ShapeDesc::Type::Capsule: {
      Vec3 size(2 * d.radius);
      // The length is at least the diameter: radius 0.5 and height 2 on axis 1 give (1, 2, 1),
      // while height 0.6 gives a cube of 1.
      size[std::clamp(d.axis, 0, 2)] = std::max(d.height, 2 * d.radius);
      appendBox(toWorld, d.center, size, vertices, indices);
      return;
    }
    case ShapeDesc::Type::Mesh:
      break;
  }
  if (!d.mesh) return;
  const auto& src = d.mesh->vertices;
  const int base = static_cast<int>(vertices.size());
  // The centre is added before the matrix, so it turns and scales with the entity. Unused vertices
  // are copied too, which keeps base + index correct.
  for (const Vec3& p : src) vertices.push_back(Vec3(toWorld * Vec4(d.center + p, 1)));
  const auto& tri = d.mesh->indices;
  // Leftover indices are ignored: 7 indices make two triangles. Writing i + 2 on the left avoids
  // size() - 2, which would wrap round for an empty list.
  for (size_t i = 0; i + 2 < tri.size(); i += 3) {
    // One bad index drops the whole triangle, so the output stays in threes.
    if (tri[i] >= src.size() || tri[i + 1] >= src.size() || tri[i + 2] >= src.size()) continue;
    for (size_t k = 0; k < 3; ++k) indices.push_back(base + static_cast<int>(tri[i + k]));
  }
}

// ---- shapes ----

ShapeDesc Collider::describe(ShapeDesc::Type type) const {
  // Fields a type does not set keep their ShapeDesc defaults.
  ShapeDesc d;
  d.type = type;
  d.center = center_;
  return d;
}

ShapeDesc BoxCollider::shape() const {
  ShapeDesc d = describe(ShapeDesc::Type::Box);
  d.size = size_;
  return d;
}

ShapeDesc SphereCollider::shape() const {
  ShapeDesc d = describe(ShapeDesc::Type::Sphere);
  d.radius = radius_;
  return d;
}

// Out-of-range axes go to the nearest end: 5 becomes 2, -1 becomes 0.
void CapsuleCollider::setDirection(int axis) { update(axis_, std::clamp(axis, 0, 2)); }

ShapeDesc CapsuleCollider::shape() const {
  ShapeDesc d = describe(ShapeDesc::Type::Capsule);
  d.radius = radius_;
  d.height = height_;
  d.axis = axis_;
  return d;
}

ShapeDesc MeshCollider::shape() const {
  ShapeDesc d = describe(ShapeDesc::Type::Mesh);
  // Shares ownership of the triangles instead of copying them, so the description stays valid if
  // the collider is given another mesh.
  d.mesh = mesh_;
  d.convex = convex_;
  return d;
}

}  // namespace eng
