/*
 * Turns the scene's colliders into triangles, has a navmesh built from them and gives it to
 * nav::Impl, which answers the queries and steps the agents. stale_ starts true and is set again
 * when a scene unloads. update, nearestPoint and findPath build a stale mesh first, while built
 * and polygonCount only report what is there.
 */
#include "engine/nav/nav_system.h"

#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/nav/internal/builder.h"
#include "engine/nav/internal/nav_impl.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"

namespace eng {

namespace {

// World-space triangles of the colliders that shape the navmesh.
nav::Geometry gather(const Runtime& rt, uint32_t layerMask) {
  std::vector<Vec3> verts;
  std::vector<int> tris;
  for (Collider* c : rt.findComponents<Collider>()) {
    // attachedRigidBody() is null for triggers too, so they need their own test.
    if (!c->isActiveAndEnabled() || c->isTrigger() || c->attachedRigidBody()) continue;
    if (c->entity().getComponentInParent<NavAgent>()) continue;  // walkers are not the ground they walk on
    const int layer = c->entity().layer();
    // The range test comes first because shifting a 32-bit mask by a negative count or by 32 or
    // more is undefined.
    if (layer < 0 || layer >= 32 || !((layerMask >> layer) & 1u)) continue;
    c->appendTriangles(verts, tris);
  }
  nav::Geometry g;
  g.verts.reserve(verts.size() * 3);
  // Vertex i fills floats 3i to 3i + 2, so the indices, which count vertices, stay valid.
  for (const Vec3& v : verts) g.verts.insert(g.verts.end(), {v.x, v.y, v.z});
  g.tris = std::move(tris);
  return g;
}

}  // namespace

NavSystem::NavSystem(Runtime& runtime) : runtime_(runtime), impl_(std::make_unique<nav::Impl>(*this)) {}

NavSystem::~NavSystem() = default;

bool NavSystem::build() {
  // Cleared even if nothing walkable results, so update() does not repeat a fruitless build every
  // frame.
  stale_ = false;
  const nav::Geometry g = gather(runtime_, settings_.layerMask);
  impl_->adopt(nav::buildNavMesh(g, settings_));
  if (!impl_->mesh && !g.tris.empty()) logWarning("navmesh: the scene's colliders hold nothing walkable");
  return impl_->mesh != nullptr;
}

bool NavSystem::built() const { return impl_->mesh != nullptr; }

int NavSystem::polygonCount() const {
  if (!impl_->mesh) return 0;
  int n = 0;
  const dtNavMesh& m = *impl_->mesh;
  // getMaxTiles() is the capacity; unused slots have no header.
  for (int i = 0; i < m.getMaxTiles(); ++i)
    if (const dtMeshTile* t = m.getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

void NavSystem::sceneUnloaded() {
  impl_->adopt(nullptr);
  stale_ = true;
}

void NavSystem::ensureBuilt() {
  if (stale_) build();
}

void NavSystem::update(float dt) {
  ensureBuilt();
  if (dt > 0) impl_->step(dt);
}

std::optional<Vec3> NavSystem::nearestPoint(const Vec3& point, float maxDistance) {
  ensureBuilt();
  Vec3 snapped;
  // The reach is a box, not a sphere: for maxDistance 2 its corners lie about 3.46 m away.
  if (!impl_->nearest(point, Vec3(maxDistance), snapped)) return std::nullopt;
  return snapped;
}

NavPath NavSystem::findPath(const Vec3& from, const Vec3& to) {
  ensureBuilt();
  return impl_->path(from, to);
}

}  // namespace eng
