// Speech: voice lines spoken by espeak-ng in each speaker's own voice, made on demand and cached.
//
// Speakers come from a JSON file of styles ({"Brother": {"voice": "en-us+m3", "rate": 165,
// "pitch": 38, "range": 45}, ...}); "default" serves any speaker not listed. espeak-ng is not
// thread-safe: lines are only made on the thread that made the first one (the main thread).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"

namespace eng {

struct VoiceStyle {
  std::string voice = "en";  // espeak-ng voice and variant, e.g. "en-us+m3"; always an English one
  int rate = 175;            // words per minute, 80..450
  int pitch = 50;            // base pitch, 0..99
  int range = 50;            // pitch variation, 0..99
};

class Speech {
 public:
  Speech();
  // Styles load from this JSON file on first use; a missing or broken file leaves the default only.
  void setVoicesFile(std::string path);

  // Reads speaker styles from JSON text; on a broken entry logs source and field and returns false.
  bool loadSpeakers(const std::string& json, const std::string& source);
  void setSpeaker(std::string name, VoiceStyle style);
  // The speaker's style, or the default one.
  const VoiceStyle& style(std::string_view speaker);
  std::vector<std::string> speakers();

  // The line in the speaker's voice (length known at once); empty if espeak-ng is unavailable,
  // the text is empty, or this is not the main thread. Different `person` numbers give people who
  // share a speaker style (two women survivors) voices of their own; 0 is the style as written.
  ClipHandle say(std::string_view speaker, std::string_view text, int person = 0);
  // The style a person of this speaker speaks with.
  VoiceStyle personStyle(std::string_view speaker, int person);
  // Whether espeak-ng could be started.
  static bool available();
  // Samples held by the cache; past the budget the lines used longest ago are let go.
  size_t cachedBytes() const { return cachedBytes_; }
  void setCacheBudget(size_t bytes) { budget_ = bytes; }

 private:
  struct Cached {
    ClipHandle clip;
    uint64_t lastUse;
  };
  void ensureLoaded();
  ClipHandle synthesize(const VoiceStyle& style, std::string name, std::string_view text);
  void trimCache();

  std::string file_;
  bool loaded_ = false;
  std::map<std::string, VoiceStyle, std::less<>> styles_;
  std::map<std::string, Cached, std::less<>> cache_;  // by speaker and text
  size_t cachedBytes_ = 0;
  size_t budget_ = 24u << 20;  // bytes of samples, some four minutes of speech
  uint64_t uses_ = 0;
};

}  // namespace eng
