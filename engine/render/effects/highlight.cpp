#include "engine/render/effects/highlight.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/effects/effects_system.h"
#include "engine/render/mesh_renderer.h"

namespace eng {

void Highlight::setSeeThrough(float intensity) { seeThrough_ = std::clamp(intensity, 0.f, 1.f); }

std::vector<MeshRenderer*> Highlight::renderers() const {
  std::vector<MeshRenderer*> out;
  for (MeshRenderer* r : entity().getComponentsInChildren<MeshRenderer>())
    if (r->isActiveAndEnabled() && r->mesh) out.push_back(r);
  return out;
}

bool Highlight::worldBounds(Bounds& out) const {
  bool any = false;
  for (MeshRenderer* r : renderers()) {
    const Bounds b = r->worldBounds();
    out = any ? Bounds{glm::min(out.min, b.min), glm::max(out.max, b.max)} : b;
    any = true;
  }
  return any;
}

bool Highlight::screenRect(const Camera& camera, Rect2D& out) const {
  Bounds b;
  if (!worldBounds(b)) return false;
  Vec2 lo{1e9f}, hi{-1e9f};
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
    const Vec3 s = camera.worldToScreenPoint(corner);
    if (s.z <= camera.nearClip) return false;  // partly behind the camera: no sensible frame
    lo = glm::min(lo, Vec2(s));
    hi = glm::max(hi, Vec2(s));
  }
  out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

// Corner brackets a little outside the object's screen rectangle.
void Highlight::drawOutline(const Rect2D& r, Draw2D& layer) const {
  const float pad = 6, w = outlineWidth;
  const float x0 = r.x - pad, y0 = r.y - pad, x1 = r.xMax() + pad, y1 = r.yMax() + pad;
  const float arm = std::max(8.f, std::min(x1 - x0, y1 - y0) * 0.3f);
  for (const Vec2 c : {Vec2(x0, y0), Vec2(x1, y0), Vec2(x0, y1), Vec2(x1, y1)}) {
    const float sx = c.x == x0 ? 1.f : -1.f, sy = c.y == y0 ? 1.f : -1.f;
    const float hx = sx > 0 ? c.x : c.x - arm, vy = sy > 0 ? c.y : c.y - arm;
    layer.rect({hx, sy > 0 ? c.y : c.y - w, arm, w}, outlineColor);
    layer.rect({sx > 0 ? c.x : c.x - w, vy, w, arm}, outlineColor);
  }
}

// Faces turned toward the camera only (by their vertex normals), so the silhouette has an even tint
// where front and back faces would overlap.
void Highlight::drawSilhouette(const Camera& camera, const MeshRenderer& renderer, Draw2D& layer) const {
  const Mesh& mesh = *renderer.mesh;
  const Mat4& world = renderer.transform().localToWorld();
  const Mat3 normalToWorld = glm::transpose(glm::inverse(Mat3(world)));
  const Vec3 eye = camera.transform().position();
  std::vector<Vec3> worldPos(mesh.vertices.size()), screen(mesh.vertices.size());
  for (size_t i = 0; i < screen.size(); ++i) {
    worldPos[i] = Vec3(world * Vec4(mesh.vertices[i].position, 1));
    screen[i] = camera.worldToScreenPoint(worldPos[i]);
  }
  Color c = seeThroughColor;
  c.a *= seeThroughOpacity * seeThrough_;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
    const Vec3 n = normalToWorld * (mesh.vertices[i0].normal + mesh.vertices[i1].normal + mesh.vertices[i2].normal);
    if (glm::dot(n, eye - worldPos[i0]) <= 0) continue;
    const Vec3 a = screen[i0], b = screen[i1], d = screen[i2];
    if (a.z <= camera.nearClip || b.z <= camera.nearClip || d.z <= camera.nearClip) continue;
    layer.quad({Vec2(a), Vec2(b), Vec2(d), Vec2(d)}, nullptr, c);
  }
}

void Highlight::draw(const Camera& camera, Draw2D& layer) const {
  if (seeThrough_ > 0)
    for (MeshRenderer* r : renderers()) drawSilhouette(camera, *r, layer);
  Rect2D r;
  if (outline && screenRect(camera, r)) drawOutline(r, layer);
}

void Highlight::onEnable() { runtime().system<EffectsSystem>().highlights().add(*this); }
void Highlight::onDisable() { runtime().system<EffectsSystem>().highlights().remove(*this); }

}  // namespace eng
