#include "engine/audio/clip.h"

namespace eng {

ClipHandle makeClip(std::string name, int sampleRate, std::vector<float> samples, ClipGroup group) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples), group);
}

}  // namespace eng
