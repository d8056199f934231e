// Builds a tiled Detour navmesh from world-space triangles with Recast, tiles in parallel.
#pragma once

#include <DetourNavMesh.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/nav/nav_system.h"

namespace eng::nav {

struct Geometry {
  std::vector<float> verts;  // x, y, z per vertex
  std::vector<int> tris;     // three vertex indices per triangle
};

// Null when the geometry holds nothing walkable.
dtNavMesh* buildNavMesh(const Geometry& geometry, const NavSettings& settings);

}  // namespace eng::nav
