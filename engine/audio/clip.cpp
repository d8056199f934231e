#include "engine/audio/clip.h"

namespace eng {

void AudioClip::prepare() const {
  if (!make_) return;
  Maker make = std::move(make_);
  make_ = nullptr;
  samples_ = make();
}

ClipHandle makeClip(std::string name, int sampleRate, std::vector<float> samples, ClipGroup group) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples), group);
}

}  // namespace eng
