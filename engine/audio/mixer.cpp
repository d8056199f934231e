/*
 * Turns a sound's world position into two channel gains and adds clips into the stereo block with
 * them. Mixing and skipping advance by the same step, so a voice's position does not depend on
 * whether it is heard.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kFarEarGain = 0.3f;  // the far ear still hears a sound placed hard to one side
}

Placement place(const ListenerPose& pose, const Vec3& position, float volume, const Spatial& spatial) {
  const float blend = std::clamp(spatial.blend, 0.f, 1.f);
  const Vec3 offset = position - pose.position;
  const float distance = glm::length(offset);
  // Kept above zero for the division below, and used as the lower bound of the far limit so the
  // clamp range stays valid.
  const float minD = std::max(spatial.minDistance, 1e-3f);
  const float d = std::clamp(distance, minD, std::max(spatial.maxDistance, minD));
  // With a minimum of 2 m, a sound 8 m away gets 2 / 8 = 0.25.
  const float attenuation = minD / d;
  const float pan = distance > 1e-4f ? glm::dot(offset / distance, pose.right) * blend : 0.f;
  const float g = volume * (1 - blend + blend * attenuation);
  const float side = 1 - kFarEarGain;
  // Fully to the right, pan is 1: the right ear gets g and the left 0.3 g.
  return {g * (1 - side * std::max(0.f, pan)), g * (1 - side * std::max(0.f, -pan))};
}

bool Voice::done() const { return !clip_ || clip_->frames() == 0 || (!loop_ && pos_ >= clip_->frames()); }

void Voice::seek(double frame) {
  pos_ = std::max(0.0, frame);
  wrap();
}

double Voice::step(float pitch) const {
  // A 22050 Hz clip at pitch 1 moves 0.5 clip frames per mix frame; negative pitch counts as 0, so
  // playback never runs backwards.
  return static_cast<double>(std::max(pitch, 0.f)) * clip_->sampleRate() / kMixRate;
}

void Voice::wrap() {
  if (clip_ && loop_ && clip_->frames() > 0) pos_ = std::fmod(pos_, static_cast<double>(clip_->frames()));
}

void Voice::skip(size_t n, float pitch) {
  if (done()) return;
  pos_ += step(pitch) * n;
  wrap();
}

void Voice::mix(float* out, size_t n, float pitch, Placement gains) {
  if (done() || n == 0) return;
  // The first block starts at its own gains instead of gliding up from the negative marker.
  if (last_.left < 0) last_ = gains;
  const Pcm& s = clip_->samples();
  const size_t frames = s.size();
  const double dp = step(pitch);
  const float dl = (gains.left - last_.left) / n, dr = (gains.right - last_.right) / n;
  float gl = last_.left, gr = last_.right;
  double base = pos_;  // the position of frame i is base + i * dp, less whole loops
  for (size_t i = 0; i < n; ++i, gl += dl, gr += dr) {
    double p = base + i * dp;
    if (p >= frames && !loop_) break;
    // A loop, since one step can be longer than a very short clip.
    while (p >= frames) {
      base -= frames;
      p -= frames;
    }
    const size_t k = static_cast<size_t>(p);
    const float frac = static_cast<float>(p - k);
    const float here = s[k];
    // The last sample blends into the first when looping, otherwise into silence.
    const float next = k + 1 < frames ? s[k + 1] : loop_ ? s[0] : 0.f;
    const float v = (here + (next - here) * frac) * (1 / kPcmFull);
    out[2 * i] += v * gl;
    out[2 * i + 1] += v * gr;
  }
  skip(n, pitch);  // the same end position as a silent run
  last_ = gains;
}

}  // namespace eng
