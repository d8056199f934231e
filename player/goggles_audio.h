// GogglesAudio: the sounds of a pair of goggles, read from their tool each frame: the strap's
// rustle when they go up or come down, and, while the view is on, a loop (the X-ray tube's hum) or
// a one-shot when it starts (the night-vision amplifier charging).
#pragma once

#include <functional>

#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/component.h"

namespace gw {

class GogglesAudio : public eng::Component {
 public:
  std::function<bool()> raised;  // the goggles are going up or are held up
  std::function<bool()> viewOn;  // the view is on
  eng::Ref<eng::AudioSource> aus;
  eng::ClipHandle move;       // up or down
  eng::ClipHandle viewStart;  // once when the view starts; may be empty
  bool loopWhileOn = false;   // aus's own clip loops while the view is on

  void onUpdate() override;
  void onDisable() override;

 private:
  bool wasRaised_ = false;
  bool wasOn_ = false;
};

}  // namespace gw
