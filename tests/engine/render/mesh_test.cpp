/*
 * Builds primitive meshes, a merged mesh and a transformed bounding box, and checks their geometry
 * with no runtime or window. A table of shapes goes through one helper, which compares each
 * triangle's winding with its vertex normals and with the direction away from the mesh's centre;
 * the measured bounds are then compared with the table. The plane and the merged mesh have checks
 * of their own, because one shared centre does not suit a flat sheet or two separate boxes.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <functional>

using namespace eng;

namespace {

struct Shape {
  const char* name;
  std::function<MeshPtr()> make;
  Vec3 size;  // expected bounds
};

// Every non-degenerate triangle faces along its vertex normals and away from the centre.
void expectOutwardAndConsistent(const Mesh& m, const char* name) {
  ASSERT_EQ(m.indices.size() % 3, 0u) << name;
  // The outward test needs a convex shape around this point; a concave shape could fail it with
  // correct winding.
  const Vec3 centre = m.bounds().center();
  int checked = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // The cross product's length is twice the triangle's area, so triangles collapsed to a line or
    // a point, which have no facing to test, are skipped here.
    if (glm::length(face) < 1e-7f) continue;
    const Vec3 mid = (a.position + b.position + c.position) / 3.f;
    // Smooth shading gives the three corners different normals; the sign of the dot product with
    // their sum is enough, so nothing is normalised.
    EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << name << " triangle " << i / 3 << " faces inward";
    EXPECT_GT(glm::dot(face, mid - centre), 0) << name << " triangle " << i / 3 << " points at the centre";
    ++checked;
  }
  // Without this, an empty mesh or one made of degenerate triangles alone would pass.
  EXPECT_GT(checked, 0) << name;
  for (const Vertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f) << name;
}

}  // namespace

TEST(Meshes, PrimitivesHaveUnitNormalsOutwardWindingAndExpectedBounds) {
  const Shape shapes[] = {
      {"box",
       [] {
         return meshes::box({2, 1, 0.5f});
       },
       {2, 1, 0.5f}},
      {"tessellated box",
       [] {
         return meshes::box({3, 3, 3}, {}, 4);
       },
       {3, 3, 3}},
      {"sphere", [] { return meshes::sphere(0.5f); }, {1, 1, 1}},
      {"capsule", [] { return meshes::capsule(0.3f, 2); }, {0.6f, 2, 0.6f}},
      {"cylinder", [] { return meshes::cylinder(0.5f, 3); }, {1, 3, 1}},
      {"cone", [] { return meshes::cone(1, 2); }, {2, 2, 2}},
  };
  for (const Shape& s : shapes) {
    const MeshPtr m = s.make();
    expectOutwardAndConsistent(*m, s.name);
    const Vec3 size = m->bounds().size();
    EXPECT_NEAR(size.x, s.size.x, 1e-3f) << s.name;
    EXPECT_NEAR(size.y, s.size.y, 1e-3f) << s.name;
    EXPECT_NEAR(size.z, s.size.z, 1e-3f) << s.name;
    // The cone is held to this too: with height 2 it spans y from -1 to 1 instead of standing on
    // the origin.
    EXPECT_NEAR(glm::length(m->bounds().center()), 0, 1e-4f) << s.name << " is centred";
  }
}

TEST(Meshes, PlaneFacesUpWithRequestedCells) {
  const MeshPtr p = meshes::plane(4, 6, {}, 2, 3);
  // Neighbouring cells share corners: 2 by 3 cells need 3 * 4 = 12 vertices, and 6 cells of two
  // triangles need 36 indices.
  EXPECT_EQ(p->vertices.size(), 3u * 4u);
  EXPECT_EQ(p->indices.size(), 2u * 3u * 6u);
  for (size_t i = 0; i < p->indices.size(); i += 3) {
    const Vec3 a = p->vertices[p->indices[i]].position, b = p->vertices[p->indices[i + 1]].position,
               c = p->vertices[p->indices[i + 2]].position;
    EXPECT_GT(glm::cross(b - a, c - a).y, 0) << "front faces look up";
  }
  EXPECT_EQ(p->bounds().size(), Vec3(4, 0, 6));
}

TEST(Meshes, BuilderMergesTransformedPartsKeepingFacesOutward) {
  const MeshPtr box = meshes::box({1, 1, 1}, Color{1, 0, 0, 1});
  MeshBuilder b;
  b.add(*box, trs({2, 0, 0}));
  b.nextSubMesh();
  // A mirroring scale would turn faces inside out unless the builder reverses them.
  b.add(*box, trs({-2, 0, 0}, {0, 45, 0}, {-1, 2, 1}), Color{0.5f, 1, 1, 1});
  const MeshPtr m = b.build();
  EXPECT_EQ(m->vertices.size(), box->vertices.size() * 2);
  ASSERT_EQ(m->subMeshCount(), 2u);
  EXPECT_EQ(m->subMesh(0).indexCount, box->indices.size());
  EXPECT_EQ(m->subMesh(1).firstIndex, box->indices.size());
  // The first box, one unit wide and centred at x = 2, reaches 2.5; the second has its height
  // doubled, so it sets y to -1 and 1.
  EXPECT_NEAR(m->bounds().max.x, 2.5f, 1e-4f);
  EXPECT_NEAR(m->bounds().max.y, 1.f, 1e-4f);
  EXPECT_NEAR(m->bounds().min.y, -1.f, 1e-4f);
  EXPECT_EQ(m->vertices.back().color, Vec4(0.5f, 0, 0, 1)) << "tint multiplies the part's colours";
  // Each part is convex: check it around its own centre.
  for (const Vec3 centre : {Vec3(2, 0, 0), Vec3(-2, 0, 0)}) {
    // The parts lie in the index list in the order they were added, so the second one starts right
    // after the first box's indices.
    const size_t first = centre.x > 0 ? 0 : box->indices.size();
    for (size_t i = first; i < first + box->indices.size(); i += 3) {
      const Vertex &a = m->vertices[m->indices[i]], &bb = m->vertices[m->indices[i + 1]],
                   &c = m->vertices[m->indices[i + 2]];
      const Vec3 face = glm::cross(bb.position - a.position, c.position - a.position);
      EXPECT_GT(glm::dot(face, (a.position + bb.position + c.position) / 3.f - centre), 0);
      EXPECT_GT(glm::dot(face, a.normal), 0);
    }
  }
}

TEST(Meshes, BoundsFollowTransforms) {
  const Bounds b{{-1, -1, -1}, {1, 1, 1}};
  const Bounds t = b.transformed(trs({10, 0, 0}, {0, 45, 0}, {1, 2, 1}));
  EXPECT_NEAR(t.center().x, 10, 1e-4f);
  // A square of side 2 turned by 45 degrees is as wide as its diagonal, about 2.83.
  EXPECT_NEAR(t.size().x, 2 * std::sqrt(2.f), 1e-4f);
  EXPECT_NEAR(t.size().y, 4, 1e-4f);
}
