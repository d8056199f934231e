/*
 * Turns a collider description and its scale into a Bullet shape. makeShape picks the shape by
 * type and hands meshes to makeMesh, and both pass what they build to the caller's ShapeHolder and
 * return the pointer it gives back. A null result means the description gives no usable shape.
 * Scale is baked into the dimensions, so a new scale needs a new shape.
 */
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include <algorithm>

#include "engine/physics/internal/proxy.h"

namespace eng::phys {

namespace {

constexpr float kMinExtent = 1e-3f;  // metres: Bullet shapes must not be flat

btCollisionShape* makeMesh(const ShapeDesc& d, const Vec3& scale, bool forBody, ShapeHolder& holder) {
  if (!d.mesh || d.mesh->indices.size() < 3 || d.mesh->vertices.empty()) return nullptr;
  const auto& v = d.mesh->vertices;
  if (d.convex || forBody) {
    // Moving bodies cannot use concave triangle soups; their hull is the closest Bullet can simulate.
    auto hull = std::make_unique<btConvexHullShape>();
    // The false flag puts off the bounds update for each point; recalcLocalAabb then does it once.
    for (const Vec3& p : v) hull->addPoint(toBt(p * scale), false);
    hull->recalcLocalAabb();
    return holder.add(std::move(hull));
  }
  auto tris = std::make_unique<btTriangleMesh>();
  const auto& idx = d.mesh->indices;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    // A triangle with an index past the vertices is dropped and the rest of the mesh kept.
    if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
    tris->addTriangle(toBt(v[idx[i]] * scale), toBt(v[idx[i + 1]] * scale), toBt(v[idx[i + 2]] * scale));
  }
  if (tris->getNumTriangles() == 0) return nullptr;
  auto shape = std::make_unique<btBvhTriangleMeshShape>(tris.get(), true);
  // Bullet's mesh shape only points at its triangles, so the holder must keep them as long as the
  // shape.
  holder.meshes.push_back(std::move(tris));
  return holder.add(std::move(shape));
}

}  // namespace

btCollisionShape* makeShape(const ShapeDesc& d, const Vec3& scale, bool forBody, ShapeHolder& holder) {
  switch (d.type) {
    case ShapeDesc::Type::Box: {
      // Size is the full edge length: (2, 0, 2) at scale 1 gives half extents (1, 0.001, 1).
      const Vec3 half = glm::max(glm::abs(d.size * scale) * 0.5f, Vec3(kMinExtent));
      return holder.add(std::make_unique<btBoxShape>(toBt(half)));
    }
    case ShapeDesc::Type::Sphere: {
      const float s = glm::max(glm::max(scale.x, scale.y), scale.z);
      return holder.add(std::make_unique<btSphereShape>(std::max(d.radius * s, kMinExtent)));
    }
    case ShapeDesc::Type::Capsule: {
      const int axis = std::clamp(d.axis, 0, 2);
      const float along = scale[axis];
      const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const float r = std::max(d.radius * across, kMinExtent);
      // Bullet's capsule height leaves out the round caps: radius 0.5 and height 2 give a cylinder
      // of 1, while height 0.8 gives 0, a plain sphere.
      const float cylinder = std::max(d.height * along - 2 * r, 0.f);
      if (axis == 0) return holder.add(std::make_unique<btCapsuleShapeX>(r, cylinder));
      if (axis == 2) return holder.add(std::make_unique<btCapsuleShapeZ>(r, cylinder));
      return holder.add(std::make_unique<btCapsuleShape>(r, cylinder));
    }
    case ShapeDesc::Type::Mesh:
      return makeMesh(d, scale, forBody, holder);
  }
  return nullptr;
}

}  // namespace eng::phys
