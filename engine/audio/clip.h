// Audio clips: mono PCM held in memory, shared by every source that plays them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

// The volume group a clip is mixed in, so players can set effects and voices apart.
enum class ClipGroup { Effects, Voice };

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples, ClipGroup group = ClipGroup::Effects)
      : name_(std::move(name)), rate_(sampleRate), samples_(std::move(samples)), group_(group) {}

  const std::string& name() const { return name_; }
  int sampleRate() const { return rate_; }  // frames per second
  size_t frames() const { return samples_.size(); }
  // Playing time at pitch 1, known before the clip is ever played.
  float length() const { return rate_ > 0 ? static_cast<float>(samples_.size()) / rate_ : 0.f; }  // seconds
  const std::vector<float>& samples() const { return samples_; }                                  // -1..1
  ClipGroup group() const { return group_; }

 private:
  std::string name_;
  int rate_;
  std::vector<float> samples_;
  ClipGroup group_;
};

// Clips are immutable once made; an empty handle is "no clip".
using ClipHandle = std::shared_ptr<const AudioClip>;

// A clip of these samples (a convenience for generators and tests).
ClipHandle makeClip(std::string name, int sampleRate, std::vector<float> samples, ClipGroup group = ClipGroup::Effects);

}  // namespace eng
