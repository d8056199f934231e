/*
 * Cuts the ground plane into a grid of square tiles and makes one navmesh from them. buildNavMesh
 * sizes the grid from the bounds of the vertices, and its threads share one TileBuilder, which
 * they only read. For each tile, build turns the nearby triangles into voxels, keeps what the
 * agent can stand on and packs the resulting polygons into a Detour data block. Once the threads
 * are joined, the calling thread hands the blocks to the mesh, which then owns those it accepts.
 */
#include "engine/nav/internal/builder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace eng::nav {

namespace {

constexpr unsigned short kWalkFlag = 1;  // Detour's default filter rejects polygons without flags

struct Bounds {
  float min[3], max[3];
};

// A tile's block from Detour's allocator. Nothing frees it automatically: it must go to the mesh
// or to dtFree. Null data means the tile came out empty or a build step failed.
struct TileData {
  unsigned char* data = nullptr;
  int size = 0;
};

template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Deleter<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, Deleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Deleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Deleter<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, Deleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

class TileBuilder {
 public:
  TileBuilder(const Geometry& g, const NavSettings& s, const Bounds& world) : g_(g), s_(s), world_(world) {
    cfg_.cs = s.cellSize;
    cfg_.ch = s.cellHeight;
    cfg_.walkableSlopeAngle = s.maxSlope;
    // Height and radius round up and climb rounds down, so rounding to voxels errs against the
    // agent. With cells 0.25 high, a height of 1.8 becomes ceil(7.2) = 8 cells and a climb of 0.4
    // becomes floor(1.6) = 1.
    cfg_.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg_.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg_.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg_.maxEdgeLen = static_cast<int>(12 / s.cellSize);
    cfg_.maxSimplificationError = 1.3f;
    cfg_.minRegionArea = 8 * 8;
    cfg_.mergeRegionArea = 20 * 20;
    cfg_.maxVertsPerPoly = 6;
    cfg_.tileSize = s.tileCells;
    // The padding lets erosion and region building see past the tile's edge; without it the
    // walkable area would shrink at each seam and neighbours would not connect. A radius of 3
    // cells gives a border of 6, so a 64-cell tile is built on a grid of 76.
    cfg_.borderSize = cfg_.walkableRadius + 3;
    cfg_.width = cfg_.height = cfg_.tileSize + 2 * cfg_.borderSize;
    cfg_.detailSampleDist = 6 * s.cellSize;
    cfg_.detailSampleMaxError = s.cellHeight;
    // Triangles' ground-plane bounds, so each tile picks only what touches it.
    const size_t n = g.tris.size() / 3;
    triBounds_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      Bounds& b = triBounds_[i];
      for (int k = 0; k < 3; ++k) {
        const float* v = &g.verts[3 * g.tris[3 * i + k]];
        for (int a = 0; a < 3; ++a) {
          b.min[a] = k ? std::min(b.min[a], v[a]) : v[a];
          b.max[a] = k ? std::max(b.max[a], v[a]) : v[a];
        }
      }
    }
  }

  TileData build(int tx, int ty) const;

 private:
  bool rasterize(rcContext& ctx, rcConfig& cfg, rcHeightfield& solid) const;

  const Geometry& g_;
  const NavSettings& s_;
  Bounds world_;
  rcConfig cfg_{};
  std::vector<Bounds> triBounds_;
};

bool TileBuilder::rasterize(rcContext& ctx, rcConfig& cfg, rcHeightfield& solid) const {
  std::vector<int> tris;
  for (size_t i = 0; i < triBounds_.size(); ++i) {
    const Bounds& b = triBounds_[i];
    // The tile's bounds include the border here, and a triangle that merely touches them is kept.
    // Height is not tested because a tile spans the world's full height.
    if (b.max[0] < cfg.bmin[0] || b.min[0] > cfg.bmax[0] || b.max[2] < cfg.bmin[2] || b.min[2] > cfg.bmax[2]) continue;
    tris.insert(tris.end(), &g_.tris[3 * i], &g_.tris[3 * i] + 3);
  }
  if (tris.empty()) return false;
  const int ntris = static_cast<int>(tris.size() / 3);
  // Triangles steeper than the slope limit keep area 0 but are still rasterized, so they block the
  // space they fill.
  std::vector<unsigned char> areas(ntris, 0);
  const int nverts = static_cast<int>(g_.verts.size() / 3);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g_.verts.data(), nverts, tris.data(), ntris, areas.data());
  return rcRasterizeTriangles(&ctx, g_.verts.data(), nverts, tris.data(), areas.data(), ntris, solid,
                              cfg.walkableClimb);
}

TileData TileBuilder::build(int tx, int ty) const {
  rcContext ctx(false);
  rcConfig cfg = cfg_;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  const auto x = static_cast<float>(tx), y = static_cast<float>(ty);
  // With 12-metre tiles and a border of 1.5, tile 1 covers 10.5 to 25.5 metres from the world's
  // minimum.
  cfg.bmin[0] = world_.min[0] + x * tileWorld - border;
  cfg.bmin[1] = world_.min[1];
  cfg.bmin[2] = world_.min[2] + y * tileWorld - border;
  cfg.bmax[0] = world_.min[0] + (x + 1) * tileWorld + border;
  cfg.bmax[1] = world_.max[1];
  cfg.bmax[2] = world_.min[2] + (y + 1) * tileWorld + border;

  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return {};
  if (!rasterize(ctx, cfg, *solid)) return {};
  // This filter must run before the ledge filter, since it can make spans walkable again that the
  // ledge filter had rejected.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Compact chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return {};
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
  if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};
  Contours cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return {};
  if (cset->nconts == 0) return {};
  PolyMesh pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return {};
  Detail dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return {};
  if (pmesh->npolys == 0 || pmesh->nverts >= 0xffff) return {};
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  // Detour takes the agent's size in world units, not in the cell counts used for Recast above.
  p.walkableHeight = s_.agentHeight;
  p.walkableRadius = s_.agentRadius;
  p.walkableClimb = s_.maxClimb;
  p.tileX = tx;
  p.tileY = ty;
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  TileData out;
  if (!dtCreateNavMeshData(&p, &out.data, &out.size)) return {};
  return out;
}

// Smallest number of bits that can number n items: 1 gives 0, 5 gives 3 and 8 gives 3.
int bitsFor(int n) {
  int bits = 0;
  while ((1 << bits) < n) ++bits;
  return bits;
}

}  // namespace

dtNavMesh* buildNavMesh(const Geometry& g, const NavSettings& s) {
  if (g.tris.empty()) return nullptr;
  Bounds world{};
  rcCalcBounds(g.verts.data(), static_cast<int>(g.verts.size() / 3), world.min, world.max);
  const float tileWorld = static_cast<float>(s.tileCells) * s.cellSize;
  const int tw = std::max(1, static_cast<int>(std::ceil((world.max[0] - world.min[0]) / tileWorld)));
  const int th = std::max(1, static_cast<int>(std::ceil((world.max[2] - world.min[2]) / tileWorld)));
  const int tileBits = std::min(bitsFor(tw * th), 14);
  TileBuilder builder(g, s, world);

  // Tiles are independent: build them on a few threads, add them to the mesh in a fixed order.
  std::vector<TileData> tiles(static_cast<size_t>(tw) * th);
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic counter hands out each index once, so no two threads write the same element and
    // no lock is needed. In a grid 5 tiles wide, index 7 is tile (2, 1).
    for (size_t i = next++; i < tiles.size(); i = next++)
      tiles[i] = builder.build(static_cast<int>(i % tw), static_cast<int>(i / tw));
  };
  const int threads = std::clamp(s.threads, 1, 16);
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();

  dtNavMeshParams params{};
  rcVcopy(params.orig, world.min);
  params.tileWidth = tileWorld;
  params.tileHeight = tileWorld;
  // Tile and polygon indices share 22 bits of a 32-bit polygon reference, as Detour needs the
  // other 10 for its salt. Twelve tiles take 4 bits, which allows 16 tiles of up to 262144
  // polygons.
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  dtNavMesh* mesh = dtAllocNavMesh();
  bool any = false;
  if (mesh && dtStatusSucceed(mesh->init(&params))) {
    for (TileData& t : tiles) {
      if (!t.data) continue;
      if (dtStatusSucceed(mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr)))
        any = true;
      else
        dtFree(t.data);
      t.data = nullptr;
    }
  }
  // Blocks are still set here only if the mesh could not be allocated or initialised; the loop
  // above clears each one it deals with.
  for (TileData& t : tiles) dtFree(t.data);
  if (!any) {
    dtFreeNavMesh(mesh);
    return nullptr;
  }
  return mesh;
}

}  // namespace eng::nav
