// The night sky: a dome of vertex-coloured gradient, a field of star quads and the moon, drawn at the
// far plane where nothing else was drawn. All colour work is per vertex, so each sky pixel costs no
// more than a clear.
#pragma once

#include <epoxy/gl.h>

#include "engine/core/math.h"
#include "engine/render/frame_effects.h"
#include "engine/render/render_settings.h"

namespace eng {

class Camera;

class GlSky {
 public:
  GlSky() = default;
  ~GlSky();
  GlSky(const GlSky&) = delete;
  GlSky& operator=(const GlSky&) = delete;
  bool init();
  // vignette in the pixels of the image drawn, screenSize pixels.
  void draw(const Camera& camera, const RenderSettings& settings, const ScreenVignette& vignette, Vec2 screenSize);

 private:
  void build(const Vec3& moon);

  GLuint program_ = 0, vao_ = 0, vertices_ = 0, indices_ = 0;
  GLint viewRotProj_ = -1, zenith_ = -1, horizon_ = -1, stars_ = -1, fog_ = -1, vignette_ = -1, screenSize_ = -1;
  GLsizei indexCount_ = 0;
  Vec3 builtMoon_{-1e9f};
};

}  // namespace eng
