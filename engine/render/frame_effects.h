// Per-frame requests the effects module makes of the renderer: a full-screen post-process pass,
// see-through spheres that surfaces with "_CircleStrength" open around, and highlighted meshes to
// outline or show through walls. Filled before the render system draws and emptied at the end of the
// frame, so the data is plain and readable without a GL context.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw2d.h"
#include "engine/render/mesh.h"

namespace eng {

// Night-vision look of the 3D picture, shaded into its surfaces and sky (the 2D layer stays untouched).
struct PostProcess {
  bool on = false;
  Color tint{0.25f, 1.f, 0.35f, 1};  // colour the amplified image is shown in
  float tintStrength = 0.9f;         // 0..1: share of the image replaced by the tinted brightness
  float gain = 6;                    // brightness amplification of the image
  float grain = 0.18f;               // 0..1 strength of the animated noise
  float vignette = 0.85f;            // 0..1 darkness at the corners
  float fade = 0;                    // 0..1 toward black
  float time = 0;                    // seconds, animates the grain
  friend bool operator==(const PostProcess&, const PostProcess&) = default;
};

// The material property that lets see-through spheres open a surface (0: never, 1: fully).
inline constexpr const char* kCircleStrengthProperty = "_CircleStrength";

// The largest number of see-through spheres one camera applies.
constexpr int kMaxSeeThroughSpheres = 8;

// The narrowest soft rim, as a share of the radius (a hard edge would alias).
constexpr float kMinSoftness = 0.02f;

// A sphere that opens see-through surfaces in front of it, for cameras near enough.
struct SeeThroughSphere {
  Vec3 centre{0};
  float radius = 1;          // metres
  float cameraDistance = 6;  // metres: cameras farther away see nothing opened
  float minOpacity = 0.15f;  // opacity of a strength-1 surface in the middle of the circle
  float softness = 0.3f;     // 0..1: share of the radius over which the opening fades out
};

// One highlighted object as seen through one camera.
struct HighlightPass {
  struct Part {
    MeshPtr mesh;
    Mat4 model{1};
  };
  std::vector<Part> parts;
  Mat4 viewProjection{1};
  Rect2D viewport{0, 0, 1, 1};  // the camera's pixel rectangle on the screen
  Color outline{0, 0, 0, 0};    // alpha 0: no outline
  float outlineWidth = 3;       // pixels
  Color fill{0, 0, 0, 0};       // silhouette over everything in front; alpha is the blend
  float seeThrough = 0;         // 0..1: how far the outline shows where the object is hidden
};

// Darkened screen edges, fading to clear toward the middle along nested rounded rectangles, applied
// as the 3D picture is shaded (a multiply in the surface and sky shaders, so no blended layer). The
// interface draws over it untouched.
struct ScreenVignette {
  float darkness = 0;      // 0..1 at the screen's edge; 0: none
  float reach = 0;         // pixels of the screen from the edge to where the darkness ends
  float cornerRadius = 0;  // pixels: the rings are rounded rectangles, clear outside the outermost
  float brightness = 1;    // of the whole picture: what the interface's screen shades leave (0: black)
  friend bool operator==(const ScreenVignette&, const ScreenVignette&) = default;
};

struct FrameEffects {
  PostProcess post;
  ScreenVignette vignette;
  std::vector<SeeThroughSphere> spheres;
  std::vector<HighlightPass> highlights;

  // True when the 3D image may have to go through an off-screen target first: highlights read its
  // depth (at full size the renderer may read the back buffer's instead).
  bool needsOffscreen() const { return !highlights.empty(); }
  void clear() { *this = {}; }
};

}  // namespace eng
