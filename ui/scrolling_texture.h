// A striped picture that keeps sliding across its rectangle (the tablet's backdrop and the glow of
// its verdict buttons). It moves its RawImage's texture window in unscaled time, so it also runs
// while the game is paused; pointer hover speeds it up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace gw {

class ScrollingTexture : public eng::Component {
 public:
  eng::Ref<eng::RawImage> image;  // empty: the RawImage of its own entity
  eng::Vec2 slowSpeed{0.05f, 0};  // texture widths per second at rest
  eng::Vec2 fastSpeed{0.6f, 0};   // texture widths per second while sped up

  void SpeedUp() { fast_ = true; }
  void SlowDown() { fast_ = false; }
  bool fast() const { return fast_; }
  eng::Vec2 speed() const { return fast_ ? fastSpeed : slowSpeed; }

  void onUpdate() override;

 private:
  bool fast_ = false;
};

}  // namespace gw
