/*
 * Hands out one shared clip per preset name and take. clip() wraps a copy of the preset's recipe
 * in a clip and queues a weak reference to it, warm() works through that queue, and
 * sceneUnloaded() drops takes by comparing the scene stamp clip() left on the preset with the
 * running scene count. Clips sit at their wrapped take number, so variants 0 and 3 of a three-take
 * preset share one.
 */
#include "engine/audio/sound_bank.h"

#include <algorithm>

#include "engine/audio/synth/presets.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

ClipHandle SoundBank::clip(std::string_view preset, int variant) {
  const synth::Preset* p = synth::findPreset(preset);
  if (!p) {
    if (std::find(missing_.begin(), missing_.end(), preset) == missing_.end()) {
      missing_.emplace_back(preset);
      logError("audio: no sound preset \"", preset, "\"");
    }
    return nullptr;
  }
  auto it = cache_.find(preset);
  if (it == cache_.end()) it = cache_.emplace(std::string(preset), Takes{std::vector<ClipHandle>(p->variants)}).first;
  it->second.asked = scene_;
  ClipHandle& slot = it->second.clips[synth::takeOf(*p, variant)];
  if (!slot) {
    const int take = synth::takeOf(*p, variant);
    slot = std::make_shared<const AudioClip>(std::string(preset), synth::kRate,
                                             [recipe = *p, take] { return synth::render(recipe, take); });
    // A weak reference does not count as a holder: sceneUnloaded() can still see a use count of 1
    // and drop a take that warm() has not reached.
    pending_.push_back(slot);
  }
  return slot;
}

size_t SoundBank::warm(double budgetSeconds) {
  const double end = wallSeconds() + budgetSeconds;
  // The clock is read only between clips, so a long one can overrun the budget.
  while (nextPending_ < pending_.size() && wallSeconds() < end) {
    if (ClipHandle c = pending_[nextPending_++].lock()) c->prepare();
  }
  if (nextPending_ == pending_.size()) {
    pending_.clear();
    nextPending_ = 0;
  }
  return pending_.size() - nextPending_;
}

void SoundBank::sceneUnloaded() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    Takes& t = it->second;
    // A preset last asked for in scene 3 survives the unload ending scene 3 (3 < 3 is false); at
    // the next, scene_ is 4 and its unheld takes go.
    if (t.asked < scene_)
      for (ClipHandle& c : t.clips)
        if (c.use_count() == 1) c.reset();
    const bool none = std::none_of(t.clips.begin(), t.clips.end(), [](const ClipHandle& c) { return bool(c); });
    it = none ? cache_.erase(it) : std::next(it);
  }
  ++scene_;
}

size_t SoundBank::cachedTakes() const {
  size_t n = 0;
  for (const auto& [name, t] : cache_)
    n += std::count_if(t.clips.begin(), t.clips.end(), [](const ClipHandle& c) { return bool(c); });
  return n;
}

std::vector<ClipHandle> SoundBank::clips(std::string_view preset) {
  const int takes = variants(preset);
  std::vector<ClipHandle> out;
  out.reserve(takes);
  for (int v = 0; v < takes; ++v) out.push_back(clip(preset, v));
  return out;
}

int SoundBank::variants(std::string_view preset) {
  const synth::Preset* p = synth::findPreset(preset);
  return p ? p->variants : 0;
}

std::vector<std::string_view> SoundBank::names() {
  std::vector<std::string_view> out;
  for (const synth::Preset& p : synth::presets()) out.push_back(p.name);
  return out;
}

}  // namespace eng
