/*
 * Converts samples between floats and 16-bit PCM and builds shared clips, running a deferred
 * clip's maker the first time its samples are needed.
 */
#include "engine/audio/clip.h"

#include <algorithm>
#include <cmath>

namespace eng {

Pcm toPcm(const std::vector<float>& samples) {
  Pcm out(samples.size());
  // Halves round away from zero: 0.5 gives 16383.5, stored as 16384, while 2.0 is clamped and
  // stored as 32767.
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.f, 1.f) * kPcmFull));
  return out;
}

std::vector<float> AudioClip::floats() const {
  const Pcm& s = samples();
  std::vector<float> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = s[i] / kPcmFull;
  return out;
}

void AudioClip::prepare() const {
  if (!make_) return;
  Maker make = std::move(make_);
  // A moved-from std::function has no specified state, so it is emptied explicitly; ready()
  // depends on that.
  make_ = nullptr;
  samples_ = toPcm(make());
}

ClipHandle makeClip(std::string name, int sampleRate, const std::vector<float>& samples, ClipGroup group) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, samples, group);
}

ClipHandle makeClip(std::string name, int sampleRate, Pcm samples, ClipGroup group) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples), group);
}

}  // namespace eng
