// The OpenGL drawing of a frame: each camera's pass (culling, instanced batches, lights, fog, sky)
// and the 2D layer. Used only by RenderSystem, and only with a context current.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/draw2d.h"
#include "engine/render/frame_effects.h"
#include "engine/render/render_settings.h"

namespace eng {

class Camera;
class Light;
class MeshRenderer;
class Texture;
class RenderTexture;
struct RenderStats;

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  // Builds the shaders and shared buffers; false when they do not build.
  bool init();
  // Whether the driver rasterises in software (llvmpipe, softpipe, SwiftShader).
  bool softwareRenderer() const;
  // Binds the screen; clear fills it when no camera will cover all of it.
  void beginFrame(int width, int height, bool clear);
  // Draws the renderers the camera sees into its render texture, or into the screen: the back buffer,
  // or screen (an off-screen copy of it, scale times its size) when given. Surfaces with
  // "_CircleStrength" open around the spheres within their camera distance.
  // The vignette darkens screen cameras' pictures (not render textures); its sizes are in screen
  // pixels and scale with the image. The night-vision look (when given and on) is shaded into screen
  // cameras' pictures as well, so it needs no off-screen image and no pass of its own.
  void drawCamera(Camera& camera, const std::vector<MeshRenderer*>& renderers, const std::vector<Light*>& lights,
                  const RenderSettings& settings, const std::vector<SeeThroughSphere>& spheres, RenderStats& stats,
                  const RenderTexture* screen = nullptr, float scale = 1, const ScreenVignette& vignette = {},
                  Vec2 screenSize = Vec2(0), const PostProcess* night = nullptr);
  // Composites highlighted objects into screen (null: the back buffer), width x height pixels, hidden
  // parts told by depth's depth buffer (both null: the back buffer's own).
  void drawHighlights(const std::vector<HighlightPass>& passes, const RenderTexture* screen, const RenderTexture* depth,
                      int width, int height, float scale, RenderStats& stats);
  // True while highlights can go over a picture drawn straight into the back buffer (its depth can
  // be read back); false: they need the picture drawn off-screen.
  bool highlightsOnWindow() const;
  void clearTarget(const RenderTexture& target);
  // Stretches a reduced-resolution (or kept) screen over the back buffer, its colours times light.
  void present(const RenderTexture& scaled, int width, int height, float light = 1);
  void draw2d(const Draw2D& layer, int width, int height, RenderStats& stats);
  // Waits until everything drawn so far is finished.
  void finish();
  bool readBackBuffer(int width, int height, std::vector<uint8_t>& rgba) const;

 private:
  void bindTarget(const Texture* target);
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace eng
