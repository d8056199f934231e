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
  // vignette in the pixels of the image drawn, screenSize pixels; night (when given) shades the sky
  // through the night-vision look.
  void draw(const Camera& camera, const RenderSettings& settings, const ScreenVignette& vignette, Vec2 screenSize,
            const PostProcess* night = nullptr);

 private:
  struct Program {
    GLuint id = 0;
    bool tried = false;
    GLint viewRotProj = -1, zenith = -1, horizon = -1, stars = -1, fog = -1, vignette = -1, screenSize = -1,
          nightTint = -1, nightLook = -1, nightTime = -1;
    bool build(bool night);
  };
  void build(const Vec3& moon);

  Program programs_[2];  // plain, night vision
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
  GLsizei indexCount_ = 0;
  Vec3 builtMoon_{-1e9f};
};

}  // namespace eng
