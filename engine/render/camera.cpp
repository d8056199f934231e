/*
 * Converts points between world space, the viewport's 0..1 range and target pixels, and builds the
 * matrices and frustum planes for drawing and culling. The target's size leads to pixelRect and
 * from there to aspect, so projections and point conversions follow both the viewport and the
 * render texture. The pixel functions are thin layers over the viewport ones and pass depth
 * through unchanged. Enabling a camera adds it to RenderSystem, whose list main searches.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/entity.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"

namespace eng {

namespace {
// Engine space is left-handed (+Z forward); GL eye space looks down -Z. Flipping Z converts.
const Mat4 kFlipZ = glm::scale(Mat4(1), Vec3(1, 1, -1));
}  // namespace

// Tests the box against one plane at a time. r is the box's half extent along the plane normal:
// with half sizes of 1 and normal (1, 0, 0), r is 1, so the box is rejected once its centre lies
// more than 1 outside.
bool Frustum::intersects(const Bounds& b) const {
  const Vec3 c = b.center(), e = b.size() * 0.5f;
  for (const Vec4& p : planes) {
    const float r = e.x * std::abs(p.x) + e.y * std::abs(p.y) + e.z * std::abs(p.z);
    if (glm::dot(Vec3(p), c) + p.w < -r) return false;
  }
  return true;
}

Frustum Camera::frustum() const {
  // Planes from the rows of the view-projection matrix (GL clip space, -w <= x, y, z <= w).
  const Mat4 t = glm::transpose(viewProjection());
  Frustum f{{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]}};
  // Dividing w along with the normal makes the normal unit length without moving the plane.
  for (Vec4& v : f.planes) v /= glm::length(Vec3(v));
  return f;
}

Vec2 Camera::targetSize() const {
  if (targetTexture) return {float(targetTexture->width()), float(targetTexture->height())};
  return runtime().input().screenSize();
}

Rect2D Camera::pixelRect() const {
  const Vec2 s = targetSize();
  return {viewport.x * s.x, viewport.y * s.y, viewport.width * s.x, viewport.height * s.y};
}

float Camera::aspect() const {
  const Rect2D r = pixelRect();
  // An empty viewport counts as square, which keeps the height out of the division.
  return r.height > 0 ? r.width / r.height : 1.f;
}

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // Unscaled camera pose: scale on a camera's parents must not squash the view.
  const Mat4 pose = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  // The flip comes after the inverse: a point 5 metres ahead has z = 5 in the camera's own space
  // and z = -5 in eye space.
  return kFlipZ * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize, w = h * aspect();
    return glm::ortho(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

Vec3 Camera::viewportToWorldPoint(const Vec3& v) const {
  const Vec2 ndc{v.x * 2 - 1, v.y * 2 - 1};
  Vec3 local;  // camera space, +Z forward
  if (orthographic) {
    local = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, v.z};
  } else {
    const float halfH = std::tan(glm::radians(fieldOfView) / 2);
    // The visible area grows with depth. At 60 degrees halfH is about 0.577, so the top edge at z
    // = 10 is about 5.77 metres above the axis.
    local = {ndc.x * halfH * aspect() * v.z, ndc.y * halfH * v.z, v.z};
  }
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
  const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  Vec2 ndc;
  if (orthographic) {
    ndc = {local.x / (orthographicSize * aspect()), local.y / orthographicSize};
  } else {
    const float halfH = std::tan(glm::radians(fieldOfView) / 2);
    // Keeps the division finite at the camera plane. Negative depths stay negative, so x and y
    // come out mirrored for points behind the camera; callers must check the returned z.
    const float z = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
    ndc = {local.x / (halfH * aspect() * z), local.y / (halfH * z)};
  }
  return {(ndc.x + 1) / 2, (ndc.y + 1) / 2, local.z};
}

Vec2 Camera::screenToViewport(Vec2 p) const {
  const Rect2D r = pixelRect();
  // A pixel at 600 in a viewport starting at 400 and 400 wide gives 0.5. An empty side gives 0.
  return {r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
}

Vec3 Camera::screenToWorldPoint(const Vec3& s) const {
  const Vec2 v = screenToViewport({s.x, s.y});
  return viewportToWorldPoint({v.x, v.y, s.z});
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  const Vec3 v = worldToViewportPoint(world);
  const Rect2D r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

ViewRay Camera::viewportPointToRay(Vec2 v) const {
  // Orthographic rays are parallel and start on the near plane; perspective rays all start at the
  // camera, and the depth of 1 below merely picks a point to aim through.
  if (orthographic) return {viewportToWorldPoint({v.x, v.y, nearClip}), transform().forward()};
  const Vec3 origin = transform().position();
  return {origin, glm::normalize(viewportToWorldPoint({v.x, v.y, 1}) - origin)};
}

ViewRay Camera::screenPointToRay(Vec2 s) const { return viewportPointToRay(screenToViewport(s)); }

Camera* Camera::main(Runtime& runtime) {
  RenderSystem* rs = runtime.findSystem<RenderSystem>();
  if (!rs) return nullptr;
  for (Camera* c : rs->cameras())
    if (c->entity().compareTag(kMainTag)) return c;
  return nullptr;
}

void Camera::onEnable() { runtime().system<RenderSystem>().add(*this); }
void Camera::onDisable() { runtime().system<RenderSystem>().remove(*this); }

}  // namespace eng
