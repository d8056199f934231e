// Graphics: what a UI rectangle shows. Image draws a sprite (or a solid colour), RawImage an external
// texture such as a render texture; both can catch pointer hits or let them through.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  // Whether pointer hits stop at this graphic.
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }
  // Multiplied into the colour by selectables (hover, pressed and disabled looks).
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }
  // The colour drawn: colour times tint.
  Color drawnColor() const;

  RectTransform& rectTransform() const;
  // Whether a canvas point lies on this graphic, whose rectangle covers canvasRect.
  virtual bool hitTest(Vec2 canvasPoint, const Rect& canvasRect) const { return canvasRect.contains(canvasPoint); }
  // Appends this graphic's draw commands; rect is in pixels, alpha the product of the group alphas.
  virtual void draw(UiDrawList& out, const Rect& rect, float pixelsPerUnit, float alpha) const = 0;

  void onCreate() override;

 protected:
  UiDrawCmd quad(const Rect& rect, float alpha) const;

 private:
  mutable Ref<RectTransform> rect_;
  Color color_{1, 1, 1, 1};
  Color tint_{1, 1, 1, 1};
  bool raycastTarget_ = true;
};

class Image : public Graphic {
 public:
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  // Null draws a solid rectangle of the colour.
  void setSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
  // Scale of a sliced sprite's borders on screen (canvas units per sprite pixel).
  float borderScale() const { return borderScale_; }
  void setBorderScale(float s) { borderScale_ = s; }
  // Portion shown from the left, 0 to 1 (bars and timers).
  float fillAmount() const { return fill_; }
  void setFillAmount(float f) { fill_ = f < 0 ? 0 : (f > 1 ? 1 : f); }

  void draw(UiDrawList& out, const Rect& rect, float pixelsPerUnit, float alpha) const override;

 private:
  void drawSliced(UiDrawList& out, const Rect& rect, float pixelsPerUnit, float alpha) const;

  std::shared_ptr<const Sprite> sprite_;
  float borderScale_ = 1;
  float fill_ = 1;
};

class RawImage : public Graphic {
 public:
  const UiTexture& texture() const { return texture_; }
  void setTexture(UiTexture t) { texture_ = std::move(t); }
  Rect uvRect() const { return uv_; }
  void setUvRect(const Rect& r) { uv_ = r; }

  void draw(UiDrawList& out, const Rect& rect, float pixelsPerUnit, float alpha) const override;

 private:
  UiTexture texture_;
  Rect uv_{Vec2(0), Vec2(1)};
};

}  // namespace eng
