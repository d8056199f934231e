#include "ui/scrolling_texture.h"

#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/time.h"

namespace gw {

void ScrollingTexture::onUpdate() {
  if (!image) image = entity().getComponent<eng::RawImage>();
  if (!image) return;
  eng::Rect uv = image->uvRect();
  const eng::Vec2 size = uv.size();
  eng::Vec2 min = uv.min + speed() * time().unscaledDeltaTime();
  // Keep the window near the origin so long sessions do not lose float precision.
  min -= eng::Vec2(std::floor(min.x), std::floor(min.y));
  image->setUvRect({min, min + size});
}

}  // namespace gw
