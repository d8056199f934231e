// The render system: the registry of cameras, lights and renderers, the scene settings and the 2D
// layer, and (when the platform has given it a GL context) the drawing of each frame.
//
//   auto& rs = runtime.system<eng::RenderSystem>();
//   rs.settings().fog = {true, fogColour, 0.04f};
//   rs.draw2d().text(...);
//
// Headless runs keep every component and setting but draw nothing.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/draw2d.h"
#include "engine/render/frame_effects.h"
#include "engine/render/held_picture.h"
#include "engine/render/render_settings.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"

namespace eng {

class Camera;
class Light;
class MeshRenderer;
class GlRenderer;

// Counters of the last drawn frame.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int instances = 0;  // renderer sub-meshes drawn
  int triangles = 0;
  int culled = 0;  // renderer sub-meshes outside a camera's view
  int quads2d = 0;
};

class RenderSystem : public System {
 public:
  // After the UI (1000) and the screen fades (1100), which queue their layers with drawOverlay: the
  // frame is drawn once they are all known, so shades that cover the screen fold into the 3D shading.
  static constexpr int kOrder = 1200;
  static constexpr float kLowestScale = 0.4f;  // the dynamic scale's default floor
  // Under screen shades that leave this little of the picture's brightness or less (a black screen
  // lifting, a card's backdrop), the 3D is drawn at kDimScale at most, for a quarter of the pixels:
  // a step between two stretched pixels shows at this share of its contrast or less. Only lamps,
  // brighter than white before the shade, keep edges bright enough to show their two-pixel steps.
  static constexpr float kDimLight = 0.125f, kDimScale = 0.5f;

  explicit RenderSystem(Runtime& runtime);
  ~RenderSystem() override;
  int order() const override { return kOrder; }

  Runtime& runtime() const { return runtime_; }
  RenderSettings& settings() { return settings_; }
  Draw2D& draw2d() { return draw2d_; }
  // This frame's post-process, see-through spheres and highlights (emptied at the end of the frame).
  FrameEffects& frameEffects() { return frameEffects_; }
  Fonts& fonts() { return fonts_; }

  // Enabled cameras, lights and renderers in active entities.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  // Cameras in drawing order: render-texture cameras first, then by depth (stable).
  std::vector<Camera*> drawOrder() const;
  // The renderers the camera draws: on a layer of its culling mask, with a mesh and a material, inside
  // its view and nearer than the fog hides lit surfaces. culled (optional) counts the sub-meshes left
  // out by the view and fog tests.
  std::vector<MeshRenderer*> visibleTo(const Camera& camera, int* culled = nullptr) const;

  // Starts drawing through the GL context current on this thread (OpenGL 3.3 core or GLES 3);
  // false, with a log line, when the shaders do not build.
  bool attachGpu();
  // Frees the GL objects; call while the context is still current.
  void detachGpu();
  bool hasGpu() const { return gpu_ != nullptr; }
  // The back buffer's size, pixels (also sets the input's screen size).
  void setDrawableSize(int width, int height);
  // Reads the finished frame from the back buffer (before it is swapped), RGBA rows bottom-up.
  bool readBackBuffer(std::vector<uint8_t>& rgba, int& width, int& height) const;
  const RenderStats& stats() const { return stats_; }
  // Fraction of the screen's resolution the 3D cameras draw at (0.25..1), stretched to the screen
  // (nearest pixels: the cheapest stretch) before the 2D layer, which stays sharp. Below 1 it trades
  // detail for speed on slow renderers. While the dynamic scale is on, it moves this value itself.
  void setResolutionScale(float scale);
  float resolutionScale() const { return resolutionScale_; }
  // The scale the last frame's 3D was drawn at: the resolution scale, or kDimScale under a deep shade.
  float frameScale() const { return dimFrame_ ? std::min(resolutionScale_, kDimScale) : resolutionScale_; }
  // The dynamic scale: lowers the 3D resolution when frames run over the budget and raises it again
  // when there is room (never the 2D layer). On by default when the GL driver renders in software,
  // unless chosen here first; turning it off leaves the scale where setResolutionScale puts it.
  void setDynamicResolution(bool on);
  bool dynamicResolution() const { return dynamic_; }
  // Frame time the dynamic scale holds, seconds (1/60 unless set); lowest scale it goes to. The
  // default floor is below half because a software renderer pays ~10 ms a frame that no scale
  // shrinks (submission, the stretch to the window, the 2D): with the goggles on, half resolution
  // alone still runs over the budget there.
  void setFrameBudget(float seconds, float lowestScale = kLowestScale);
  // Reports a finished frame's working time (the frame interval without pacing waits), seconds;
  // the windowed loop calls it after each swap, and the dynamic scale follows it.
  void frameWorked(float seconds);
  // Whether the GL driver renders in software (known once attached).
  bool softwareRenderer() const { return software_; }
  // Metres beyond which the fog hides lit surfaces completely (infinite without fog).
  float fogOpaqueDistance() const;
  // A 2D layer drawn over the screen after draw2d(): queued by systems that render before this one,
  // drawn at once by those that render after it.
  void drawOverlay(Draw2D layer);
  // Holds the world picture while on: for a game paused under an overlay, whose world does not move.
  // The screen cameras' 3D is drawn once into an off-screen image (at the current 3D scale) and each
  // later frame shows that image, then the 2D on top. The brightness the screen shades leave is
  // applied as the image is shown, so fades over it do not draw it again (with the night-vision look
  // on it is part of the picture). Anything else the picture depends on changing (the window's size,
  // the 3D scale, a screen camera, the night-vision look, the see-through openings, highlights) draws
  // it again at once; releasing it or a scene load draws live from the next frame. The dynamic scale
  // stays where it is meanwhile.
  void holdWorldPicture(bool on) { held_.request(on); }
  bool worldPictureHeld() const { return held_.requested(); }
  // Whether the last frame showed the held picture rather than drawing the cameras.
  bool showedHeldPicture() const { return showedHeld_; }
  // What this frame's world picture is drawn from, for a screen of this size.
  HeldPictureKey pictureKey(Vec2 screen) const;

  // For a pacer about to wait for the next frame's time: on a software renderer, waits until this
  // frame's picture is finished, so its rasterising threads have the cores meanwhile (rather than
  // a pacer spinning beside them) and the swap at the due time only copies it to the window.
  // Elsewhere it returns at once (the GPU works on while the CPU waits).
  void finishPicture();

  void render() override;
  void endFrame() override;
  void sceneUnloaded() override;

  // Registry, used by the components.
  void add(Camera& c);
  void remove(Camera& c);
  void add(Light& l);
  void remove(Light& l);
  void add(MeshRenderer& r);
  void remove(MeshRenderer& r);

 private:
  // Lists keep each member's index in it, so removal is constant time.
  template <class T>
  static void addTo(std::vector<T*>& list, T& item);
  template <class T>
  static void removeFrom(std::vector<T*>& list, T& item);

  Runtime& runtime_;
  RenderSettings settings_;
  Fonts& fonts_;
  Draw2D draw2d_;
  std::vector<Draw2D> overlays_;  // this frame's queued layers, in order
  bool drawn_ = false;            // this frame's picture is drawn
  bool primed_ = false;           // the scene's 3D has been drawn once
  int blackFrames_ = 0;           // frames of this scene drawn black before it was
  FrameEffects frameEffects_;
  HeldPicture held_;
  bool showedHeld_ = false;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<MeshRenderer*> renderers_;
  std::unique_ptr<GlRenderer> gpu_;
  RenderStats stats_;
  uint64_t registrations_ = 0;
  float resolutionScale_ = 1;
  bool dimFrame_ = false;  // the last frame's live picture lay under a deep shade
  bool dynamic_ = false, dynamicChosen_ = false, software_ = false;
  float budget_ = 1.f / 60, lowestScale_ = kLowestScale;
  float smoothed_ = 0;  // seconds, recent frames' working time
  int settle_ = 0;      // frames to wait before the next change, so each one shows in the timings
  // The 3D image when it is drawn off-screen (reduced resolution or a post-process pass).
  std::shared_ptr<RenderTexture> offscreen_;
  // The 3D image's size at this frame's scale.
  void imageSize(int width, int height, int& imageWidth, int& imageHeight) const;
  // keep: the picture is held, so it goes off-screen even at full resolution.
  RenderTexture* prepareOffscreen(int width, int height, bool covered, bool keep);
  // Takes the screen shades out of the frame's 2D layers and returns the brightness they leave.
  float takeScreenShades(Vec2 screen);
  // Shades this frame's effects (the vignette's brightness or the night-vision fade, highlights).
  void shadeEffects(float light);
  void paintLayer(const Draw2D& layer);
};

}  // namespace eng
