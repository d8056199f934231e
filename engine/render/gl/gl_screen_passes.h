// The full-screen passes: the night-vision look over the finished 3D image, and highlighted objects
// (a silhouette mask, then its fill and outline composited over the image).
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "engine/render/frame_effects.h"
#include "engine/render/gl/gl_resources.h"

namespace eng {

class RenderTexture;
struct RenderStats;

class GlScreenPasses {
 public:
  GlScreenPasses() = default;
  ~GlScreenPasses();
  GlScreenPasses(const GlScreenPasses&) = delete;
  GlScreenPasses& operator=(const GlScreenPasses&) = delete;
  // Builds the programs; alive is the owning renderer's, for the mask's texture objects.
  bool init(gl::Liveness alive);
  // Composites each highlight into target (null: the back buffer) of the given size; scale is
  // target pixels per screen pixel. The parts hidden behind others are told by depth's depth buffer
  // (the 3D picture, of the same size), which may be another image than target, so a highlight can
  // go over the night-vision look. With neither target nor depth the picture is the back buffer's:
  // its depth is copied where each highlight can be (none told when that copy is not possible).
  void highlights(const std::vector<HighlightPass>& passes, const RenderTexture* target, const RenderTexture* depth,
                  int width, int height, float scale, RenderStats& stats);
  // False once the back buffer's depth turned out not to be copyable (no depth, an odd format):
  // highlights then need the 3D picture drawn off-screen.
  bool windowDepthUsable() const { return !windowDepthFailed_; }

 private:
  void drawMask(const HighlightPass& pass, bool depthTested, float scale, RenderStats& stats);
  void drawParts(const HighlightPass& pass, RenderStats& stats);
  void composite(const HighlightPass& pass, const RenderTexture* target, int width, int height, float scale);
  GLuint windowDepth(int width, int height);
  bool copyWindowDepth(int x, int y, int width, int height);

  gl::Liveness alive_;
  GLuint mask_ = 0, outline_ = 0, vao_ = 0, instances_ = 0;
  GLuint maskFramebuffer_ = 0;  // the mask's colour with the scene's depth
  // A copy of the back buffer's depth, taken only where highlights are, for a picture drawn there.
  GLuint windowDepth_ = 0;
  int windowDepthWidth_ = 0, windowDepthHeight_ = 0;
  bool windowDepthFailed_ = false, windowDepthChecked_ = false;
  GLint maskViewProj_ = -1, maskColor_ = -1;
  GLint outlineMask_ = -1, outlineTexel_ = -1, outlineWidth_ = -1, outlineColor_ = -1, outlineFill_ = -1,
        outlineThrough_ = -1;
  std::unique_ptr<RenderTexture> maskTarget_;
  std::vector<gl::InstanceData> instanceData_;
};

}  // namespace eng
