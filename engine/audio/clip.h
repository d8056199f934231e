// Audio clips: mono PCM held in memory, shared by every source that plays them. Samples are made and
// mixed as floats (-1..1) but kept as 16-bit PCM, half the memory: the speech engine speaks in 16
// bits anyway, and sound takes of several seconds add up over a day.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// The volume group a clip is mixed in, so players can set effects and voices apart.
enum class ClipGroup { Effects, Voice };

// 16-bit samples, full scale at +-32767.
using Pcm = std::vector<int16_t>;
constexpr float kPcmFull = 32767.f;
// The samples rounded to 16 bits (clamped to -1..1), sized exactly.
Pcm toPcm(const std::vector<float>& samples);

class AudioClip {
 public:
  using Maker = std::function<std::vector<float>()>;

  AudioClip(std::string name, int sampleRate, const std::vector<float>& samples, ClipGroup group = ClipGroup::Effects)
      : name_(std::move(name)), rate_(sampleRate), samples_(toPcm(samples)), group_(group) {}
  AudioClip(std::string name, int sampleRate, Pcm samples, ClipGroup group = ClipGroup::Effects)
      : name_(std::move(name)), rate_(sampleRate), samples_(std::move(samples)), group_(group) {}
  // A clip whose samples are made on first use (synthesised presets), so a scene that names dozens of
  // sounds does not pay for them before its first frame. Main thread only, like all audio.
  AudioClip(std::string name, int sampleRate, Maker make, ClipGroup group = ClipGroup::Effects)
      : name_(std::move(name)), rate_(sampleRate), make_(std::move(make)), group_(group) {}

  const std::string& name() const { return name_; }
  int sampleRate() const { return rate_; }  // frames per second
  size_t frames() const { return samples().size(); }
  // Playing time at pitch 1, known before the clip is ever played (asking makes the samples).
  float length() const { return rate_ > 0 ? static_cast<float>(frames()) / rate_ : 0.f; }  // seconds
  const Pcm& samples() const {
    if (make_) prepare();
    return samples_;
  }
  // The samples as -1..1 floats (a copy).
  std::vector<float> floats() const;
  ClipGroup group() const { return group_; }
  // Whether the samples exist yet.
  bool ready() const { return !make_; }
  // Makes the samples now if they are not made yet.
  void prepare() const;

 private:
  std::string name_;
  int rate_;
  mutable Pcm samples_;
  mutable Maker make_;  // empty once the samples are made
  ClipGroup group_;
};

// Clips are immutable once made; an empty handle is "no clip".
using ClipHandle = std::shared_ptr<const AudioClip>;

// A clip of these samples (a convenience for generators and tests).
ClipHandle makeClip(std::string name, int sampleRate, const std::vector<float>& samples,
                    ClipGroup group = ClipGroup::Effects);
ClipHandle makeClip(std::string name, int sampleRate, Pcm samples, ClipGroup group = ClipGroup::Effects);

}  // namespace eng
