// Meshes built in code: vertices with normals, vertex colours and texture coordinates, and
// sub-meshes that take one material each. Front faces have cross(b - a, c - a) pointing along the
// outward normal, which in the engine's left-handed space is clockwise seen from outside.
//
//   auto block = eng::meshes::box({2, 1, 1}, eng::Color::rgb(120, 120, 115));
//   eng::MeshBuilder b;  b.add(*post, translateMat);  b.add(*bar, otherMat);  auto fence = b.build();
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gpu_slot.h"

namespace eng {

struct Vertex {
  Vec3 position;  // metres
  Vec3 normal;    // unit length
  Vec4 color{1};  // linear RGBA, multiplied with the material
  Vec2 uv{0};
};

struct Bounds {
  Vec3 min{0}, max{0};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  // Bounds of these bounds after a transform.
  Bounds transformed(const Mat4& m) const;
};

struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class Mesh {
 public:
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;   // triangles
  std::vector<SubMesh> subMeshes;  // empty: one sub-mesh of every index

  // Recomputes the bounds and marks the GPU copy stale; call after editing the arrays.
  void changed();
  const Bounds& bounds() const { return bounds_; }
  size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
  SubMesh subMesh(size_t i) const;
  uint64_t version() const { return version_; }
  GpuSlot& gpu() const { return gpu_; }

 private:
  Bounds bounds_;
  uint64_t version_ = 0;
  mutable GpuSlot gpu_;
};

using MeshPtr = std::shared_ptr<Mesh>;

// Merges transformed parts into one mesh (one sub-mesh per part unless merged into the current one).
class MeshBuilder {
 public:
  // Appends part transformed by m, its colours multiplied by tint, into the current sub-mesh.
  MeshBuilder& add(const Mesh& part, const Mat4& m = Mat4(1), const Color& tint = {});
  // Starts a new sub-mesh; later parts take the next material.
  MeshBuilder& nextSubMesh();
  MeshPtr build();

 private:
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
  uint32_t subStart_ = 0;
};

// Transform helper for builders: translation, Euler rotation (degrees) and scale.
Mat4 trs(const Vec3& position, const Vec3& eulerDegrees = Vec3(0), const Vec3& scale = Vec3(1));

namespace meshes {

// Centred at the origin. Segments run around the Y axis, rings from bottom to top. Lighting is
// computed per vertex, so large surfaces near lamps want cells (per face side) or plane cells.
MeshPtr box(const Vec3& size, const Color& color = {}, int cells = 1);
MeshPtr sphere(float radius, const Color& color = {}, int segments = 16, int rings = 10);
// Y-axis capsule of total height (at least 2 * radius).
MeshPtr capsule(float radius, float height, const Color& color = {}, int segments = 16, int rings = 8);
MeshPtr cylinder(float radius, float height, const Color& color = {}, int segments = 16);
// Base of radius at -height/2, apex at +height/2.
MeshPtr cone(float radius, float height, const Color& color = {}, int segments = 16);
// Horizontal plane in XZ facing +Y, divided into cells for smooth per-vertex effects.
MeshPtr plane(float sizeX, float sizeZ, const Color& color = {}, int cellsX = 1, int cellsZ = 1);

}  // namespace meshes

}  // namespace eng
