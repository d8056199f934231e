// Cameras: a view of the scene along the entity's forward axis, into the screen (a viewport
// rectangle of it) or a render texture. Several cameras draw per frame in increasing depth; cameras
// with a render texture draw before those on the screen so screens in the world show this frame.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/fwd.h"
#include "engine/core/math.h"
#include "engine/render/draw2d.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace eng {

enum class ClearMode { Skybox, SolidColor, DepthOnly, Nothing };

// A half-line in world space.
struct ViewRay {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 at(float distance) const { return origin + direction * distance; }
};

// The six planes of a camera's view volume.
struct Frustum {
  std::array<Vec4, 6> planes;  // xyz inward unit normal, w offset
  // Whether any part of the box may be inside (conservative near the corners).
  bool intersects(const Bounds& b) const;
};

class Camera : public Component {
 public:
  static constexpr const char* kMainTag = "MainCamera";

  float fieldOfView = 60;       // degrees, vertical
  float nearClip = 0.1f;        // metres
  float farClip = 400;          // metres
  uint32_t cullingMask = ~0u;   // layers drawn
  float depth = 0;              // drawing order among cameras
  Rect2D viewport{0, 0, 1, 1};  // normalised rectangle of the target
  ClearMode clearMode = ClearMode::Skybox;
  Color background{0, 0, 0, 1};    // SolidColor clear
  RenderTexturePtr targetTexture;  // null: the screen
  int frameInterval = 1;           // render-texture cameras draw every this many frames (monitors, feeds)
  bool orthographic = false;
  float orthographicSize = 5;  // metres, half the view height

  // Whether this camera draws entities of the layer.
  bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
  // Size of the target (render texture or screen), pixels.
  Vec2 targetSize() const;
  // The viewport in pixels of the target.
  Rect2D pixelRect() const;
  float aspect() const;
  // World to OpenGL eye space (the renderer's right-handed convention).
  Mat4 viewMatrix() const;
  // Eye space to clip space.
  Mat4 projectionMatrix() const;
  Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }
  Frustum frustum() const;

  // Viewport point (0..1 across the viewport, z = metres in front of the camera) to world.
  Vec3 viewportToWorldPoint(const Vec3& viewportPoint) const;
  // World to viewport point; z is the distance in front of the camera (negative behind).
  Vec3 worldToViewportPoint(const Vec3& world) const;
  // As above, in pixels of the target from its bottom-left corner.
  Vec3 screenToWorldPoint(const Vec3& screenPoint) const;
  Vec3 worldToScreenPoint(const Vec3& world) const;
  // The ray from the camera through a viewport or screen point.
  ViewRay viewportPointToRay(Vec2 viewportPoint) const;
  ViewRay screenPointToRay(Vec2 screenPoint) const;

  // The enabled camera tagged "MainCamera" (the first found), or null.
  static Camera* main(Runtime& runtime);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  Vec2 screenToViewport(Vec2 p) const;
  int slot_ = -1;
  uint64_t registration_ = 0;  // when it was enabled, to order cameras of equal depth
};

}  // namespace eng
