/*
 * Builds and combines triangle meshes on the CPU and keeps their bounds and version current. Each
 * generator fills a new mesh through addGrid, with addDisc for flat ends, then passes it to
 * finish, which fixes the triangle order and calls changed. MeshBuilder instead copies transformed
 * parts into one mesh and records index ranges as sub-meshes until build hands it over. Code that
 * edits the arrays itself has to call changed afterwards, or bounds and version still describe the
 * old contents.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {

// Takes the box around the eight moved corners, so the result stays axis-aligned and after a
// rotation can be larger than the geometry needs.
Bounds Bounds::transformed(const Mat4& m) const {
  Bounds out{Vec3(1e30f), Vec3(-1e30f)};
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: i = 5 is binary 101, giving max.x, min.y, max.z.
    const Vec3 corner{i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
    const Vec3 p = Vec3(m * Vec4(corner, 1));
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return out;
}

void Mesh::changed() {
  bounds_ = {};
  if (!vertices.empty()) {
    // Starts from the first vertex, not from zero, so a mesh away from the origin does not stretch
    // its box to include it. An empty mesh keeps zero bounds.
    bounds_ = {vertices[0].position, vertices[0].position};
    for (const Vertex& v : vertices) {
      bounds_.min = glm::min(bounds_.min, v.position);
      bounds_.max = glm::max(bounds_.max, v.position);
    }
  }
  ++version_;
}

SubMesh Mesh::subMesh(size_t i) const {
  // Has to come first: on an empty list size() - 1 below would wrap around. Past the end, i falls
  // back to the last sub-mesh.
  if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
  return subMeshes[std::min(i, subMeshes.size() - 1)];
}

Mat4 trs(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale) {
  // Applied right to left: scale, then rotation, then translation, so the scale follows the part's
  // own axes and leaves the position alone.
  return glm::translate(Mat4(1), position) * glm::mat4_cast(eulerToQuat(eulerDegrees)) * glm::scale(Mat4(1), scale);
}

MeshBuilder& MeshBuilder::add(const Mesh& part, const Mat4& m, const Color& tint) {
  // The inverse transpose keeps normals perpendicular under uneven scale: doubling x turns (0.707,
  // 0.707, 0) into (0.354, 0.707, 0), about (0.447, 0.894, 0) once normalised. The 3x3 part of m
  // must be invertible, so no axis may have zero scale.
  const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(m)));
  // A mirroring transform turns the triangles inside out unless their order is reversed.
  const bool mirrored = glm::determinant(Mat3(m)) < 0;
  // Taken before the vertices are appended: the part's indices count from 0 and must be shifted
  // past what is already there.
  const auto base = static_cast<uint32_t>(mesh_->vertices.size());
  for (Vertex v : part.vertices) {
    v.position = Vec3(m * Vec4(v.position, 1));
    v.normal = glm::normalize(normalMatrix * v.normal);
    v.color *= tint.vec4();
    mesh_->vertices.push_back(v);
  }
  for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    mesh_->indices.push_back(base + part.indices[i]);
    mesh_->indices.push_back(base + part.indices[i + (mirrored ? 2 : 1)]);
    mesh_->indices.push_back(base + part.indices[i + (mirrored ? 1 : 2)]);
  }
  return *this;
}

MeshBuilder& MeshBuilder::nextSubMesh() {
  const auto end = static_cast<uint32_t>(mesh_->indices.size());
  // Parts of 36 and 24 indices, each followed by a call, give {0, 36} and {36, 24}. An empty range
  // is dropped, so repeated calls add nothing.
  if (end > subStart_) mesh_->subMeshes.push_back({subStart_, end - subStart_});
  subStart_ = end;
  return *this;
}

MeshPtr MeshBuilder::build() {
  // Closes the last range only if others exist; with none, the empty list already stands for the
  // whole mesh.
  if (!mesh_->subMeshes.empty()) nextSubMesh();
  mesh_->changed();
  MeshPtr out = std::move(mesh_);
  // The move left mesh_ null, so a new mesh and a zero start make the builder usable again.
  mesh_ = std::make_shared<Mesh>();
  subStart_ = 0;
  return out;
}

namespace meshes {

namespace {

constexpr float kPi = 3.14159265358979f;

// Makes every triangle face the way its vertex normals point (front faces: cross(b - a, c - a)
// along the normal), so each generator only has to get positions and normals right.
void orient(Mesh& m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle with no area gives a zero dot product and keeps its order.
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

MeshPtr finish(std::shared_ptr<Mesh> m) {
  orient(*m);
  m->changed();
  return m;
}

void addQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A grid of vertices from a surface function f(u, v) -> (position, normal), u around, v along.
void addGrid(Mesh& m, int cu, int cv, const Color& color, auto&& f) {
  const auto base = static_cast<uint32_t>(m.vertices.size());
  // Both loops run one past the cell count, so on a closed shape the column at u = 1 repeats the
  // positions of u = 0 with its own texture coordinate. cu and cv must be at least 1, as both are
  // divisors.
  for (int j = 0; j <= cv; ++j)
    for (int i = 0; i <= cu; ++i) {
      const float u = float(i) / cu, v = float(j) / cv;
      auto [p, n] = f(u, v);
      m.vertices.push_back({p, n, color.vec4(), {u, v}});
    }
  const auto row = static_cast<uint32_t>(cu + 1);
  for (int j = 0; j < cv; ++j)
    for (int i = 0; i < cu; ++i) {
      // With base 0 and cu = 2 a row has 3 vertices, so cell i = 1, j = 1 uses 4, 5, 8, 7.
      const uint32_t a = base + j * row + i;
      addQuad(m, a, a + 1, a + row + 1, a + row);
    }
}

// A flat disc at height y facing ny (+1 up, -1 down).
void addDisc(Mesh& m, float radius, float y, float ny, int segments, const Color& color) {
  const auto centre = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, ny, 0}, color.vec4(), {0.5f, 0.5f}});
  // The last rim vertex repeats the first, so the fan below needs no wrap at centre + 2 + i.
  for (int i = 0; i <= segments; ++i) {
    const float a = 2 * kPi * i / segments;
    const Vec3 p{std::sin(a) * radius, y, std::cos(a) * radius};
    m.vertices.push_back({p, {0, ny, 0}, color.vec4(), {0.5f + std::sin(a) / 2, 0.5f + std::cos(a) / 2}});
  }
  for (int i = 0; i < segments; ++i) m.indices.insert(m.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
}

Vec3 around(float u) { return {std::sin(2 * kPi * u), 0, std::cos(2 * kPi * u)}; }

}  // namespace

MeshPtr box(const Vec3& size, const Color& color, int cells) {
  cells = std::max(cells, 1);
  auto m = std::make_shared<Mesh>();
  const Vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (int sign = -1; sign <= 1; sign += 2) {
      Vec3 n(0);
      n[axis] = float(sign);
      const Vec3 t = axis == 1 ? Vec3(1, 0, 0) : Vec3(0, 1, 0);  // in-face axes
      const Vec3 b = glm::cross(n, t);
      addGrid(*m, cells, cells, color, [&](float u, float v) {
        // A point on the cube from -1 to 1, scaled per axis: for size (2, 1, 1), the +X face at u
        // = 0, v = 1 gives (1, -1, 1) * (1, 0.5, 0.5) = (1, -0.5, 0.5).
        const Vec3 p = (n + t * (u * 2 - 1) + b * (v * 2 - 1)) * h;
        return std::pair{p, n};
      });
    }
  return finish(m);
}

MeshPtr sphere(float radius, const Color& color, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  addGrid(*m, segments, rings, color, [&](float u, float v) {
    const float lat = kPi * (v - 0.5f);
    const Vec3 n = around(u) * std::cos(lat) + Vec3(0, std::sin(lat), 0);
    return std::pair{n * radius, n};
  });
  return finish(m);
}

MeshPtr capsule(float radius, float height, const Color& color, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  const float half = std::max(height * 0.5f - radius, 0.f);  // centre-to-cap-centre distance
  // Rings of the two hemispheres, with the equator ring repeated at both ends of the straight part.
  const int total = rings * 2 + 1;
  addGrid(*m, segments, total, color, [&](float u, float v) {
    // Recovers the row from v, rounding away float error. With 8 rings, total is 17: row 8 is the
    // lower equator, row 9 the upper one, and the quads between them form the straight wall.
    const int j = static_cast<int>(std::lround(v * total));
    const bool top = j > rings;
    const float lat = kPi * 0.5f * (top ? float(j - rings - 1) / rings : float(j) / rings - 1);
    const Vec3 n = around(u) * std::cos(lat) + Vec3(0, std::sin(lat), 0);
    return std::pair{n * radius + Vec3(0, top ? half : -half, 0), n};
  });
  return finish(m);
}

MeshPtr cylinder(float radius, float height, const Color& color, int segments) {
  auto m = std::make_shared<Mesh>();
  const float h = height * 0.5f;
  addGrid(*m, segments, 1, color, [&](float u, float v) {
    const Vec3 n = around(u);
    return std::pair{n * radius + Vec3(0, v * height - h, 0), n};
  });
  addDisc(*m, radius, h, 1, segments, color);
  addDisc(*m, radius, -h, -1, segments, color);
  return finish(m);
}

MeshPtr cone(float radius, float height, const Color& color, int segments) {
  auto m = std::make_shared<Mesh>();
  const float h = height * 0.5f;
  // The side's normal rises by radius / height: for radius 1 and height 2 the side runs (-1, 2)
  // outward and up, perpendicular to (1, 0.5). The floor avoids dividing by a zero height.
  const float slope = radius / std::max(height, 1e-6f);
  addGrid(*m, segments, 1, color, [&](float u, float v) {
    const Vec3 n = glm::normalize(around(u) + Vec3(0, slope, 0));
    return std::pair{around(u) * radius * (1 - v) + Vec3(0, v * height - h, 0), n};
  });
  addDisc(*m, radius, -h, -1, segments, color);
  return finish(m);
}

MeshPtr plane(float sizeX, float sizeZ, const Color& color, int cellsX, int cellsZ) {
  auto m = std::make_shared<Mesh>();
  addGrid(*m, std::max(cellsX, 1), std::max(cellsZ, 1), color, [&](float u, float v) {
    // u runs along +X and v along +Z, whose cross product is -Y, so with positive sizes orient
    // swaps every triangle here.
    return std::pair{Vec3((u - 0.5f) * sizeX, 0, (v - 0.5f) * sizeZ), kUp};
  });
  return finish(m);
}

}  // namespace meshes

}  // namespace eng
