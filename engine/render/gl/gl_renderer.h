// The OpenGL drawing of a frame: each camera's pass (culling, instanced batches, lights, fog, sky)
// and the 2D layer. Used only by RenderSystem, and only with a context current.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/draw2d.h"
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
  // Binds the screen; clear fills it when no camera will cover all of it.
  void beginFrame(int width, int height, bool clear);
  // Draws the renderers the camera sees into its render texture, or into the screen: the back buffer,
  // or screen (a reduced-resolution copy of it, scale times its size) when given.
  void drawCamera(Camera& camera, const std::vector<MeshRenderer*>& renderers, const std::vector<Light*>& lights,
                  const RenderSettings& settings, RenderStats& stats, const RenderTexture* screen = nullptr,
                  float scale = 1);
  void clearTarget(const RenderTexture& target);
  // Stretches a reduced-resolution screen over the back buffer.
  void present(const RenderTexture& scaled, int width, int height);
  void draw2d(const Draw2D& layer, int width, int height, RenderStats& stats);
  bool readBackBuffer(int width, int height, std::vector<uint8_t>& rgba) const;

 private:
  void bindTarget(const Texture* target);
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace eng
