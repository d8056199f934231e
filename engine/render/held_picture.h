// Holding the world picture while a pausing overlay is up: the screen cameras' 3D is drawn once
// into an off-screen image and later frames show that image instead of drawing it again, until the
// request is released or anything the picture depends on changes (the window's size, the 3D scale,
// the cameras, the screen effects, the brightness the interface leaves, a scene load).
//
//   render.holdWorldPicture(true);   // the game is paused under a popup: nothing in the world moves
//   render.holdWorldPicture(false);  // resumed: drawn live again from the next frame
//
// The rule is kept apart from the drawing, so it can be followed without a GL context.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/frame_effects.h"

namespace eng {

// Everything a held picture was drawn from; a frame whose key differs draws live.
struct HeldPictureKey {
  struct View {
    const void* camera = nullptr;
    Mat4 viewProjection{1};
    Rect2D viewport{0, 0, 1, 1};
    uint32_t cullingMask = 0;
    int clearMode = 0;
    Color background{0, 0, 0, 1};
    bool operator==(const View&) const = default;
  };
  int width = 0, height = 0;            // the screen, pixels
  int imageWidth = 0, imageHeight = 0;  // the 3D image, pixels (the 3D scale)
  std::vector<View> views;              // the screen cameras in drawing order
  PostProcess night;                    // the night-vision look (its fade carries the brightness)
  ScreenVignette vignette;              // edges and the brightness the screen shades leave
  size_t spheres = 0, highlights = 0;   // see-through openings and highlighted objects
  bool operator==(const HeldPictureKey&) const = default;
};

class HeldPicture {
 public:
  // What a frame does with the 3D of the screen cameras.
  enum class Action {
    Live,     // draw it as usual
    Capture,  // draw it into the off-screen image and keep it
    Show,     // show the kept image; the cameras are not drawn
  };

  void request(bool on) {
    requested_ = on;
    if (!on) valid_ = false;
  }
  bool requested() const { return requested_; }
  // The kept image no longer stands for the world (a scene load, the image itself reallocated).
  void invalidate() { valid_ = false; }
  bool valid() const { return valid_; }

  // The frame's action for this key; drawable is false when the 3D is not drawn at all this frame
  // (under a black screen), which leaves nothing worth keeping.
  Action frame(const HeldPictureKey& key, bool drawable);

 private:
  bool requested_ = false, valid_ = false;
  HeldPictureKey key_;
};

}  // namespace eng
