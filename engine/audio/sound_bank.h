// The synthesised sound library: preset clips kept while they are in use. Asking for a clip costs
// nothing: its samples are made when it is first played or measured, or earlier by warm(), which the
// audio system runs in small slices from the second frame on, so no frame (the first above all) waits
// for a whole library of sounds.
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
  // Makes the samples of clips handed out but not made yet, until about budget seconds have passed;
  // returns how many handed-out clips it has not reached yet.
  size_t warm(double budgetSeconds);
  // Lets go of the takes no one holds that were not asked for since the last call (the audio system
  // calls it at every scene unload): sounds of the scene that just ended stay for the next, which
  // most likely asks for them again; a sound a whole scene did without (the engine of a vehicle
  // model absent today) goes.
  void sceneUnloaded();
  // Takes held by the bank.
  size_t cachedTakes() const;
  // Number of distinct takes of a preset; 0 when there is none.
  static int variants(std::string_view preset);
  // Names of every preset.
  static std::vector<std::string_view> names();

 private:
  struct Takes {
    std::vector<ClipHandle> clips;  // by take; empty until asked for
    uint64_t asked = 0;             // the scene in which a take was last asked for
  };
  std::map<std::string, Takes, std::less<>> cache_;
  uint64_t scene_ = 0;  // scenes unloaded so far
  std::vector<std::string> missing_;
  std::vector<std::weak_ptr<const AudioClip>> pending_;  // handed out, not made yet, oldest first
  size_t nextPending_ = 0;
};

}  // namespace eng
