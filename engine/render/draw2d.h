// The screen-space 2D layer: coloured and textured quads and text runs in pixels (origin at the
// bottom-left of the screen, y up), drawn in the order recorded, after every 3D camera.
//
// Record commands during the frame, up to and including the render phase of systems ordered before
// RenderSystem::kOrder; they are drawn that frame and cleared at the end of it. A system may also hand
// a Draw2D of its own to RenderSystem::drawOverlay, drawn over this one. Consecutive quads that
// share a texture and a clip rectangle are drawn in one call. In headless runs the commands are
// recorded and cleared the same way (tests can read them), and nothing is drawn.
//
//   auto& d = runtime.system<eng::RenderSystem>().draw2d();
//   d.rect({20, 20, 300, 80}, {0, 0, 0, 0.6f});
//   d.text("Страж ворот", {30, 20, 280, 80}, style);
//   d.pushClip({0, 0, 400, 300}); ... d.popClip();
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"

namespace eng {

// An axis-aligned rectangle, pixels (or normalised units for viewports and UVs).
struct Rect2D {
  float x = 0, y = 0, width = 0, height = 0;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  friend bool operator==(const Rect2D&, const Rect2D&) = default;
};

// One recorded quad: four corners counter-clockwise from bottom-left, with texture coordinates.
struct Quad2D {
  std::array<Vec2, 4> corners;  // pixels
  std::array<Vec2, 4> uvs;
  Color color;
  std::shared_ptr<const Texture> texture;  // null: plain colour
  int clip = -1;                           // index into Draw2D::clips(), -1: none
};

class Draw2D {
 public:
  explicit Draw2D(Fonts& fonts) : fonts_(fonts) {}

  // A filled rectangle.
  void rect(const Rect2D& r, const Color& color);
  // A textured rectangle tinted by color; uv selects the part of the texture (0..1, y up).
  void image(const Rect2D& r, std::shared_ptr<const Texture> texture, const Color& tint = {},
             const Rect2D& uv = {0, 0, 1, 1});
  // A textured quad with arbitrary corners (rotated or skewed images), counter-clockwise.
  void quad(const std::array<Vec2, 4>& corners, std::shared_ptr<const Texture> texture, const Color& tint = {},
            const Rect2D& uv = {0, 0, 1, 1});
  // Text laid out inside box with the style's size, colour, alignment and wrapping; returns the layout.
  TextLayout text(std::string_view utf8, const Rect2D& box, const TextStyle& style);
  // One line of text starting at baseline (pixels), without layout; returns its advance width.
  float textLine(std::string_view utf8, Vec2 baseline, float size, const Color& color, std::string_view font = {});
  // Restricts later commands to r (intersected with the current clip) until the matching popClip.
  void pushClip(const Rect2D& r);
  void popClip();

  const std::vector<Quad2D>& quads() const { return quads_; }
  // Takes the black shades that cover the whole screen (fades, the dimming behind a dialog) out of
  // the list and returns the brightness they leave (1: none, 0: black) times `after`, the brightness
  // of the layers drawn over this one; every command left is darkened by the shades over it, and
  // those under a black screen are dropped. Multiplying what lies under the layer (the 3D picture) by
  // the result gives the same image as blending each shade over everything drawn before it, without
  // a blended full-screen layer. Rotated, clipped, textured or coloured quads are kept as they are.
  float takeScreenShades(Vec2 screen, float after = 1);
  const std::vector<Rect2D>& clips() const { return clips_; }
  // Drops every command (the render system does this at the end of each frame).
  void clear();

 private:
  Font& fontFor(std::string_view family);

  Fonts& fonts_;
  std::vector<Quad2D> quads_;
  std::vector<Rect2D> clips_;
  std::vector<int> clipStack_;
};

}  // namespace eng
