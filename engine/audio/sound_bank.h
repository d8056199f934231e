// The synthesised sound library: preset clips made on first use and kept for the rest of the run.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"

namespace eng {

class SoundBank {
 public:
  // One take of a preset ("footstep_dirt", 2); variant numbers wrap around the preset's takes.
  // Empty (and logged once) when there is no such preset.
  ClipHandle clip(std::string_view preset, int variant = 0);
  // Every take of a preset, for components that pick one at random.
  std::vector<ClipHandle> clips(std::string_view preset);
  // Number of distinct takes of a preset; 0 when there is none.
  static int variants(std::string_view preset);
  // Names of every preset.
  static std::vector<std::string_view> names();

 private:
  std::map<std::string, std::vector<ClipHandle>, std::less<>> cache_;
  std::vector<std::string> missing_;
};

}  // namespace eng
