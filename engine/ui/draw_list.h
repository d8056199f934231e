// What the UI draws in one frame: quads (solid, sprite or external texture) and text runs, in screen
// pixels with the origin at the bottom left, in back-to-front order. The renderer consumes it; tests
// read it headless.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace eng {

// A texture the UI shows but does not own the type of (a render texture, a camera's picture).
struct UiTexture {
  std::shared_ptr<const void> object;
  std::type_index type = typeid(void);

  template <class T>
  static UiTexture of(std::shared_ptr<T> t) {
    return {std::static_pointer_cast<const void>(std::shared_ptr<const T>(std::move(t))), typeid(T)};
  }
  template <class T>
  const T* as() const {
    return type == typeid(T) ? static_cast<const T*>(object.get()) : nullptr;
  }
  explicit operator bool() const { return static_cast<bool>(object); }
};

enum class UiDrawKind { Quad, Text };

struct UiDrawCmd {
  UiDrawKind kind = UiDrawKind::Quad;
  Rect rect;                             // quad: pixels; text: min is the start of the baseline
  Rect uv{Vec2(0), Vec2(1)};             // texture coordinates of the quad
  Color color;                           // alpha already includes group alpha
  std::shared_ptr<const Sprite> sprite;  // quad: null and no texture means a solid colour
  UiTexture texture;
  std::string text;  // text: one laid-out line, UTF-8
  std::string font;
  float fontSize = 0;  // pixels
  bool clipped = false;
  Rect clip;  // pixels, when clipped
};

struct UiDrawList {
  Vec2 screen{0};  // pixels
  std::vector<UiDrawCmd> cmds;
};

}  // namespace eng
