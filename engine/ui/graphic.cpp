/*
 * Turns what a graphic shows into quad commands appended to the draw list. The draw methods start
 * from quad(), which sets the rectangle and folds tint and group alpha into the colour, then add
 * texture coordinates and a sprite or texture. A sliced image goes through drawSliced(), which
 * emits up to nine quads; the other cases emit one.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/entity.h"

namespace eng {

Color Graphic::drawnColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

RectTransform& Graphic::rectTransform() const {
  if (!rect_) {
    RectTransform* r = entity().getComponent<RectTransform>();
    rect_ = r ? r : &entity().addComponent<RectTransform>();
  }
  return *rect_;
}

void Graphic::onCreate() { rectTransform().attach(*this); }

UiDrawCmd Graphic::quad(const Rect& rect, float alpha) const {
  UiDrawCmd cmd;
  cmd.rect = rect;
  cmd.color = drawnColor();
  cmd.color.a *= alpha;
  return cmd;
}

void Image::draw(UiDrawList& out, const Rect& rect, float pixelsPerUnit, float alpha) const {
  // Slicing applies to a full image only; a partly filled one is drawn as a single stretched quad.
  if (sprite_ && sprite_->sliced() && fill_ >= 1) return drawSliced(out, rect, pixelsPerUnit, alpha);
  Rect r = rect;
  r.max.x = r.min.x + r.size().x * fill_;
  UiDrawCmd cmd = quad(r, alpha);
  // Cuts the texture by the same portion as the rectangle, so the sprite is cropped, not squeezed:
  // a fill of 0.25 on 200 pixels shows its left quarter in 50.
  cmd.uv.max.x = fill_;
  cmd.sprite = sprite_;
  out.cmds.push_back(std::move(cmd));
}

// Nine slices: the corners keep their size, the edges stretch one way and the middle both ways.
void Image::drawSliced(UiDrawList& out, const Rect& rect, float pixelsPerUnit, float alpha) const {
  const Vec2 texSize{static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)};
  const Vec4 b = sprite_->border;
  Vec2 lo{b.x, b.y}, hi{b.z, b.w};
  Vec2 screenLo = lo * borderScale_ * pixelsPerUnit, screenHi = hi * borderScale_ * pixelsPerUnit;
  // Shrink the borders evenly when the rectangle is smaller than both of them.
  const Vec2 room = rect.size();
  for (int k = 0; k < 2; ++k)
    if (const float need = screenLo[k] + screenHi[k]; need > room[k] && need > 0) {
      // Borders of 30 and 10 in a room of 20 need 40, so both are halved to 15 and 5 and meet
      // exactly. need is fixed beforehand, so changing the first does not skew the second.
      screenLo[k] *= room[k] / need;
      screenHi[k] *= room[k] / need;
    }
  const float xs[4] = {rect.min.x, rect.min.x + screenLo.x, rect.max.x - screenHi.x, rect.max.x};
  const float ys[4] = {rect.min.y, rect.min.y + screenLo.y, rect.max.y - screenHi.y, rect.max.y};
  // Texture cuts use the unshrunk borders: 16 on a 64-wide sprite gives 0, 0.25, 0.75 and 1
  // however small the corners are drawn.
  const float us[4] = {0, lo.x / texSize.x, 1 - hi.x / texSize.x, 1};
  const float vs[4] = {0, lo.y / texSize.y, 1 - hi.y / texSize.y, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Cells without area come from zero borders, or from a middle that the shrunk borders have
      // used up.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      // A plain centre (most of a panel's pixels) is a solid colour or nothing: no texture to sample.
      const bool centre = i == 1 && j == 1;
      if (centre && sprite_->emptyCentre) continue;
      UiDrawCmd cmd = quad({{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}}, alpha);
      cmd.uv = {{us[i], vs[j]}, {us[i + 1], vs[j + 1]}};
      if (!centre || !sprite_->whiteCentre) cmd.sprite = sprite_;
      out.cmds.push_back(std::move(cmd));
    }
}

void RawImage::draw(UiDrawList& out, const Rect& rect, float pixelsPerUnit, float alpha) const {
  UiDrawCmd cmd = quad(rect, alpha);
  cmd.uv = uv_;
  cmd.texture = texture_;
  out.cmds.push_back(std::move(cmd));
}

}  // namespace eng
