// Speech: voice lines spoken by espeak-ng in each speaker's own voice, made on demand and cached.
//
// Speakers come from a JSON file of styles ({"Brother": {"voice": "en-us+m3", "rate": 165,
// "pitch": 38, "range": 45}, ...}); "default" serves any speaker not listed. espeak-ng is not
// thread-safe, so one worker thread of the process owns it and makes every line. Callers ask for
// a line ahead of need (prefetch) and take it when it is due (say): a prefetched line is usually
// ready by then, and a line that is not yet ready is waited for, so the clip and the moment it
// starts never depend on the worker's speed. The cache belongs to the thread that uses the
// Speech (the main thread).
#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/clip.h"

namespace eng {

struct VoiceStyle {
  std::string voice = "en";  // espeak-ng voice and variant, e.g. "en-us+m3"; always an English one
  int rate = 175;            // words per minute, 80..450
  int pitch = 50;            // base pitch, 0..99
  int range = 50;            // pitch variation, 0..99
};

// A line the speech worker made, with what it has to say to the log (written by the line's user).
struct MadeLine {
  ClipHandle clip;
  std::string warning;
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
  // Starts making the line on the worker, so that a later say() of it finds it ready.
  void prefetch(std::string_view speaker, std::string_view text, int person = 0);
  // Lines asked for and not yet taken by say().
  size_t pendingLines() const { return pending_.size() + deferred_.size(); }
  // While held, lines asked for ahead wait here and the worker (and espeak-ng's start) is left alone:
  // the audio system holds it while a scene is built and drawn the first time, so on a machine of
  // two cores the worker does not take the core the first picture waits for. Releasing hands the
  // waiting lines to the worker in the order asked; a say() releases it first, so no line waits on it.
  void holdWorker(bool on);
  bool workerHeld() const { return holding_; }
  // The style a person of this speaker speaks with.
  VoiceStyle personStyle(std::string_view speaker, int person);
  // Whether espeak-ng could be started.
  static bool available();
  // Samples held by the cache; past the budget the lines used longest ago are let go.
  size_t cachedBytes() const { return cachedBytes_; }
  void setCacheBudget(size_t bytes) { budget_ = bytes; }
  // Lets go of the lines no one holds and of lines asked for ahead and not taken: a new scene asks
  // ahead for the lines it needs. Lines said while a scene was being built (a scene's own fixed
  // lines, said again by every build) are kept. The audio system calls it when a scene is unloaded.
  void letGoOfUnused();
  // Whether a scene is being built (set by the audio system around every build).
  void setBuilding(bool on) { building_ = on; }

 private:
  struct Cached {
    ClipHandle clip;
    uint64_t lastUse;
    bool scenes = false;  // said by a scene's build: kept across scene loads
  };
  struct Pending {
    std::future<MadeLine> line;                 // taken by moving out, so only the cache holds the clip once said
    std::shared_ptr<std::atomic<bool>> wanted;  // cleared when no one will take the line any more
  };
  struct Deferred {
    std::string speaker, text;
    int person;
  };
  void ensureLoaded();
  bool onOwnerThread();
  void remember(std::string key, ClipHandle clip);
  void trimCache();

  std::string file_;
  bool loaded_ = false;
  std::map<std::string, VoiceStyle, std::less<>> styles_;
  std::map<std::string, Cached, std::less<>> cache_;     // by speaker and text
  std::map<std::string, Pending, std::less<>> pending_;  // made on the worker
  std::vector<Deferred> deferred_;                       // asked for while the worker is held
  std::thread::id owner_;                                // the thread that uses it
  size_t cachedBytes_ = 0;
  size_t budget_ = 12u << 20;  // bytes of 16-bit samples, some four minutes of speech
  uint64_t uses_ = 0;
  bool building_ = false;
  bool holding_ = false;
};

}  // namespace eng
