// Checks on the meshes the scenes build.
#pragma once

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace scenetest {

// Every edge of the mesh's triangles (corners joined by position) is met by another triangle going the
// other way: a closed surface, whose back faces its front faces always hide.
inline bool closed(const eng::Mesh& mesh) {
  std::map<std::tuple<long, long, long>, uint32_t> welded;
  std::vector<uint32_t> corner(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const eng::Vec3 p = mesh.vertices[i].position * 1e4f;
    corner[i] =
        welded.emplace(std::tuple{std::lround(p.x), std::lround(p.y), std::lround(p.z)}, uint32_t(welded.size()))
            .first->second;
  }
  std::map<std::pair<uint32_t, uint32_t>, int> edges;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    for (int k = 0; k < 3; ++k) ++edges[{corner[mesh.indices[t + k]], corner[mesh.indices[t + (k + 1) % 3]]}];
  for (const auto& [edge, count] : edges)
    if (edges.count({edge.second, edge.first}) == 0) return false;
  return !edges.empty();
}

// The renderer draws a closed mesh from both sides with an opaque material: its back faces would only
// cost pixels.
inline bool shadesHiddenBackFaces(const eng::MeshRenderer& r) {
  if (!r.mesh || !closed(*r.mesh)) return false;
  for (size_t i = 0; i < r.mesh->subMeshCount(); ++i)
    if (const eng::Material* look = r.materialFor(i); look && look->doubleSided && !look->transparent) return true;
  return false;
}

}  // namespace scenetest
