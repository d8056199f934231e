/*
 * Turns a list of world points into a flat ribbon mesh. The points are either given directly or
 * routed from a followed entity to a destination, and both ways end in rebuild(), which refills
 * the mesh the renderer holds. While following, the update asks for a new route each time the
 * interval has passed.
 */
#include "engine/render/effects/path_line.h"

#include "engine/core/entity.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"

namespace eng {

void PathLine::setPoints(std::vector<Vec3> points) {
  // Following ends first, or the next reroute would overwrite these points.
  source_.reset();
  points_ = std::move(points);
  rebuild();
}

void PathLine::clear() { setPoints({}); }

void PathLine::follow(Entity& source, const Vec3& destination) {
  source_ = &source;
  destination_ = destination;
  reroute();
}

void PathLine::setDestination(const Vec3& destination) {
  destination_ = destination;
  // Without a source the destination is only stored.
  if (source_) reroute();
}

void PathLine::reroute() {
  sinceRoute_ = 0;
  const Vec3 from = source_->transform().position();
  // An empty route from the router clears the ribbon.
  points_ = router_ ? router_(from, destination_) : std::vector<Vec3>{from, destination_};
  rebuild();
}

void PathLine::onUpdate() {
  if (!source_) return;
  sinceRoute_ += time().deltaTime();
  if (sinceRoute_ >= repathInterval) reroute();
}

float PathLine::length() const {
  float total = 0;
  for (size_t i = 1; i < points_.size(); ++i) total += glm::length(points_[i] - points_[i - 1]);
  return total;
}

// Each point gets a left and right vertex across the average direction of its two segments.
void PathLine::rebuild() {
  Mesh& m = *mesh_;
  m.vertices.clear();
  m.indices.clear();
  if (points_.size() >= 2) {
    float along = 0;
    for (size_t i = 0; i < points_.size(); ++i) {
      // The end points have one neighbour, so the point itself stands in for the missing one and
      // the direction is that of the single segment.
      const Vec3 prev = points_[i > 0 ? i - 1 : i], next = points_[i + 1 < points_.size() ? i + 1 : i];
      Vec3 dir = next - prev;
      dir.y = 0;
      // Points that coincide or lie straight above each other leave no horizontal direction, and
      // normalizing zero would give NaN.
      if (glm::length(dir) < 1e-5f) dir = kForward;
      const Vec3 side = glm::normalize(glm::cross(kUp, dir)) * (width * 0.5f);
      // The second texture coordinate counts metres along the line, so it isn't stretched by
      // uneven spacing.
      if (i > 0) along += glm::length(points_[i] - points_[i - 1]);
      const Vec3 p = points_[i] + kUp * lift;
      const Vec4 c = color.vec4();
      m.vertices.push_back({p - side, kUp, c, {0, along}});
      m.vertices.push_back({p + side, kUp, c, {1, along}});
    }
    for (uint32_t i = 0; i + 1 < points_.size(); ++i) {
      // Point i owns vertices 2i and 2i + 1: segment 1 joins 2 and 3 to 4 and 5.
      const uint32_t l0 = 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
      m.indices.insert(m.indices.end(), {l0, l1, r1, l0, r1, r0});
    }
  }
  // Needed for an empty result too, so the old ribbon disappears.
  m.changed();
}

void PathLine::onCreate() {
  material_ = std::make_shared<Material>();
  material_->unlit = true;
  material_->doubleSided = true;
  material_->setTransparent(1);
  // The vertices are in world space, so the holder isn't parented to this entity, whose transform
  // would move them again. Its activity and destruction must therefore be passed on by hand below.
  Entity& holder = runtime().createEntity(entity().name() + " path");
  holder.addComponent<MeshRenderer>(mesh_, material_);
  holder_ = &holder;
  rebuild();
}

void PathLine::onEnable() {
  if (holder_) holder_->setActive(true);
}

void PathLine::onDisable() {
  if (holder_) holder_->setActive(false);
}

void PathLine::onDestroy() {
  if (holder_) holder_->destroy();
}

}  // namespace eng
