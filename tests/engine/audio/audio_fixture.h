// A headless runtime with one sound source, and small clips and measurements for the audio tests.
#pragma once

#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"

namespace audiotest {

// A sine clip of this length at this sample rate.
inline eng::ClipHandle sineClip(float seconds, int rate = eng::kMixRate, float hz = 440) {
  std::vector<float> s(static_cast<size_t>(std::lround(seconds * rate)));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * hz * i / rate);
  return eng::makeClip("sine", rate, std::move(s));
}

inline void frames(eng::Runtime& rt, int n) {
  for (int i = 0; i < n; ++i) rt.frame(1.f / 60.f);
}

struct Scene {
  eng::Runtime rt;
  eng::AudioSystem& audio = rt.system<eng::AudioSystem>();
  eng::Entity& entity = rt.createEntity("speaker");
  eng::AudioSource& source = entity.addComponent<eng::AudioSource>();

  Scene() { rt.setContentDir(GW_CONTENT_DIR); }
};

inline float rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return s.empty() ? 0.f : float(std::sqrt(sum / s.size()));
}

}  // namespace audiotest
