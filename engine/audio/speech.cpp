/*
 * Turns a speaker, a person number and a text into a cached voice clip. prefetch() either parks
 * the request while the worker is held or queues a job on the single espeak-ng thread, leaving a
 * future in pending_; say() answers from the cache or waits on that future and moves the clip into
 * the cache. Only the job queue is shared under a mutex; the cache, the pending lines and the
 * styles have no lock, and prefetch() and say() turn away callers on another thread. Cached bytes
 * are counted on insertion and trimmed by last use.
 */
#include "engine/audio/speech.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <utility>

#include "engine/audio/synth/synth.h"
#include "engine/core/log.h"

namespace eng {

namespace {

constexpr float kSpeechLoudness = 0.12f;  // RMS, so every speaker sits at the same level
constexpr float kSilence = 0.004f;        // below this a sample counts as silence
constexpr float kTail = 0.08f;            // seconds of trailing quiet kept after the last word

// espeak-ng calls this with each block of samples; user_data is the vector synthesize() passed to
// espeak_Synth. The closing call brings a null wav, hence the check, and returning 0 lets
// synthesis go on.
int collect(short* wav, int count, espeak_EVENT* events) {
  if (wav && events && events->user_data) {
    auto& out = *static_cast<std::vector<float>*>(events->user_data);
    for (int i = 0; i < count; ++i) out.push_back(wav[i] / 32768.f);
  }
  return 0;
}

void trimTrailingQuiet(std::vector<float>& s, int rate);

// The one thread of the process that talks to espeak-ng (which keeps one global state and is not
// thread-safe): it starts espeak-ng and then makes the lines it is given, in order.
class Voicebox {
 public:
  static Voicebox& get() {
    static Voicebox box;
    return box;
  }
  Voicebox(const Voicebox&) = delete;
  Voicebox& operator=(const Voicebox&) = delete;
  ~Voicebox() {
    {
      // Setting the flag under the lock keeps the worker from missing the wake between testing its
      // condition and going to sleep.
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  int rate() const { return rate_; }

  // The line, made in turn; a job whose `wanted` is cleared before its turn is skipped (empty line).
  std::future<MadeLine> make(VoiceStyle style, std::string name, std::string text,
                             std::shared_ptr<const std::atomic<bool>> wanted) {
    Job job{std::move(style), std::move(name), std::move(text), std::move(wanted), {}};
    // The future has to be taken before the job, promise included, is moved into the queue.
    std::future<MadeLine> done = job.done.get_future();
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return done;
  }

 private:
  struct Job {
    VoiceStyle style;
    std::string name, text;
    std::shared_ptr<const std::atomic<bool>> wanted;
    std::promise<MadeLine> done;
  };

  // Blocks until the worker reports espeak-ng's sample rate, which also keeps the local promise
  // alive while run() uses it. rate_ is written here and not by the worker, so rate() needs no
  // lock.
  Voicebox() {
    std::promise<int> started;
    std::future<int> rate = started.get_future();
    thread_ = std::thread([this, &started] { run(started); });
    rate_ = rate.get();
    if (rate_ <= 0) logWarning("audio: espeak-ng could not start; voice lines are silent");
  }

  void run(std::promise<int>& started) {
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate > 0) espeak_SetSynthCallback(collect);
    started.set_value(rate);  // the constructor's promise: not to be touched again
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        // Stopping wins over queued jobs: lines still waiting at shutdown are not made.
        if (stop_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      const bool make = rate > 0 && job.wanted->load(std::memory_order_relaxed);
      // The promise is fulfilled even for a skipped line or when espeak-ng did not start, so a
      // waiting get() returns with an empty line.
      job.done.set_value(make ? synthesize(rate, job) : MadeLine{});
    }
  }

  // Runs on the worker thread only. Voice, rate, pitch and range are set for every line because
  // espeak-ng keeps them globally, and the previous line may have had another speaker. A warning
  // travels back in the result for say() to log.
  static MadeLine synthesize(int rate, const Job& job) {
    MadeLine made;
    const VoiceStyle& st = job.style;
    if (espeak_SetVoiceByName(st.voice.c_str()) != EE_OK) {
      made.warning = cat("audio: espeak-ng has no voice \"", st.voice, "\"; speaking with \"en\"");
      espeak_SetVoiceByName("en");
    }
    espeak_SetParameter(espeakRATE, st.rate, 0);
    espeak_SetParameter(espeakPITCH, st.pitch, 0);
    espeak_SetParameter(espeakRANGE, st.range, 0);
    std::vector<float> samples;
    // The size counts the terminating zero. In synchronous mode the call returns after collect()
    // has received all the samples, so the local vector can be used right away.
    espeak_Synth(job.text.c_str(), job.text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &samples);
    // Trimming comes before levelling: the silence threshold applies to espeak-ng's own level, and
    // a long quiet tail would otherwise pull the RMS down and make the words louder.
    trimTrailingQuiet(samples, rate);
    synth::level(samples, kSpeechLoudness);
    // Kept in 16 bits, sized exactly (the floats grew a block at a time while espeak-ng spoke).
    made.clip = makeClip(job.name, rate, toPcm(samples), ClipGroup::Voice);
    return made;
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stop_ = false;
  int rate_ = 0;
  std::thread thread_;
};

void trimTrailingQuiet(std::vector<float>& s, int rate) {
  size_t end = s.size();
  while (end > 0 && std::abs(s[end - 1]) < kSilence) --end;
  // At 22050 Hz the tail is about 1764 samples. The min keeps a line with a shorter tail from
  // being padded, and a wholly quiet line keeps at most that much.
  s.resize(std::min(s.size(), end + static_cast<size_t>(kTail * rate)));
}

// A missing key counts as success and leaves out at its default; false means the key is there but
// unusable.
bool readInt(const nlohmann::json& obj, const char* key, int lo, int hi, int& out, const std::string& where) {
  if (!obj.contains(key)) return true;
  const auto& v = obj[key];
  if (!v.is_number_integer() || v.get<int>() < lo || v.get<int>() > hi) {
    logError(where, ".", key, ": expected a whole number from ", lo, " to ", hi);
    return false;
  }
  out = v.get<int>();
  return true;
}

}  // namespace

// style() falls back on this entry without checking that it exists, so it must never be erased;
// loading and setSpeaker() only add or overwrite.
Speech::Speech() { styles_["default"] = VoiceStyle{}; }

void Speech::setVoicesFile(std::string path) {
  file_ = std::move(path);
  loaded_ = false;
}

bool Speech::loadSpeakers(const std::string& json, const std::string& source) {
  // With exceptions off, bad JSON yields a discarded value, which fails the object test below.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object()) {
    logError(source, ": not a JSON object of speakers");
    return false;
  }
  // Entries gather here first, so one broken speaker leaves styles_ untouched instead of half
  // updated.
  std::map<std::string, VoiceStyle, std::less<>> read;
  for (const auto& [name, entry] : doc.items()) {
    const std::string where = cat(source, ": ", name);
    VoiceStyle st;
    if (!entry.is_object() || !entry.contains("voice") || !entry["voice"].is_string()) {
      logError(where, ".voice: expected an espeak-ng voice name");
      return false;
    }
    st.voice = entry["voice"].get<std::string>();
    // A prefix test: "en-us+m3" passes, "de" does not.
    if (st.voice.rfind("en", 0) != 0) {
      logError(where, ".voice: \"", st.voice, "\" is not an English voice");
      return false;
    }
    if (!readInt(entry, "rate", espeakRATE_MINIMUM, espeakRATE_MAXIMUM, st.rate, where) ||
        !readInt(entry, "pitch", 0, 99, st.pitch, where) || !readInt(entry, "range", 0, 99, st.range, where))
      return false;
    read[name] = st;
  }
  for (auto& [name, st] : read) styles_[name] = std::move(st);
  return true;
}

void Speech::setSpeaker(std::string name, VoiceStyle style) {
  // The file is read first so that it cannot later overwrite the style set here.
  ensureLoaded();
  styles_[std::move(name)] = std::move(style);
}

void Speech::ensureLoaded() {
  if (loaded_) return;
  // Set before reading, so a file that fails is reported once and not tried again at each lookup.
  loaded_ = true;
  if (file_.empty()) return;
  std::ifstream in(file_);
  std::stringstream text;
  text << in.rdbuf();
  if (!in)
    logError(file_, ": cannot read the speaker voices");
  else
    loadSpeakers(text.str(), file_);
}

const VoiceStyle& Speech::style(std::string_view speaker) {
  ensureLoaded();
  auto it = styles_.find(speaker);
  return it != styles_.end() ? it->second : styles_.find("default")->second;
}

std::vector<std::string> Speech::speakers() {
  ensureLoaded();
  std::vector<std::string> out;
  for (const auto& [name, st] : styles_) out.push_back(name);
  return out;
}

bool Speech::available() { return Voicebox::get().rate() > 0; }

// Shifts the style by offsets cut from different bits of one hash: pitch by -8..8, rate by
// -12..12, range by -10..10. A style of pitch 38 and rate 165 gives people pitches of 30..46 and
// rates of 153..177.
VoiceStyle Speech::personStyle(std::string_view speaker, int person) {
  VoiceStyle st = style(speaker);
  if (person == 0) return st;
  const uint32_t h = synth::seedOf(speaker, person);
  st.pitch = std::clamp(st.pitch + static_cast<int>(h % 17) - 8, 0, 99);
  st.rate = std::clamp(st.rate + static_cast<int>((h >> 8) % 25) - 12, espeakRATE_MINIMUM, espeakRATE_MAXIMUM);
  st.range = std::clamp(st.range + static_cast<int>((h >> 16) % 21) - 10, 0, 99);
  return st;
}

bool Speech::onOwnerThread() {
  // The first thread to ask for a line becomes the owner for good.
  if (owner_ == std::thread::id()) owner_ = std::this_thread::get_id();
  if (owner_ == std::this_thread::get_id()) return true;
  logError("audio: speech asked for off the thread that uses it; its cache is that thread's");
  return false;
}

void Speech::holdWorker(bool on) {
  if (on == holding_) return;
  holding_ = on;
  if (on) return;
  // holding_ is already false here, so prefetch() passes these on to the worker instead of
  // deferring them again.
  for (const Deferred& d : std::exchange(deferred_, {})) prefetch(d.speaker, d.text, d.person);
}

void Speech::prefetch(std::string_view speaker, std::string_view text, int person) {
  if (text.empty() || !onOwnerThread()) return;
  // Tested before available(), which would start espeak-ng and wait for it.
  if (holding_) {
    const bool asked = std::any_of(deferred_.begin(), deferred_.end(), [&](const Deferred& d) {
      return d.speaker == speaker && d.text == text && d.person == person;
    });
    if (!asked) deferred_.push_back({std::string(speaker), std::string(text), person});
    return;
  }
  if (!available()) return;
  // The person is part of the key, as in "Brother#2", a line break, then the text, so two people
  // saying the same words get separate clips.
  std::string key = cat(speaker, '#', person, '\n', text);
  if (cache_.contains(key) || pending_.contains(key)) return;
  auto wanted = std::make_shared<std::atomic<bool>>(true);
  auto line = Voicebox::get().make(personStyle(speaker, person), cat(speaker, ": ", text), std::string(text), wanted);
  pending_.emplace(std::move(key), Pending{std::move(line), std::move(wanted)});
}

ClipHandle Speech::say(std::string_view speaker, std::string_view text, int person) {
  if (text.empty() || !onOwnerThread()) return nullptr;
  std::string key = cat(speaker, '#', person, '\n', text);
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUse = ++uses_;
    it->second.scenes |= building_;
    return it->second.clip;
  }
  holdWorker(false);  // a line due now: nothing may wait on a held worker
  if (!available()) return nullptr;
  // Does nothing if the line is already pending. With the worker released, espeak-ng available and
  // the cache missed, an entry is certain to exist afterwards, so the find below needs no check.
  prefetch(speaker, text, person);
  auto it = pending_.find(key);
  const MadeLine made = it->second.line.get();  // waits only for a line asked for too late
  pending_.erase(it);
  if (!made.warning.empty()) logWarning(made.warning);
  remember(std::move(key), made.clip);
  return made.clip;
}

void Speech::remember(std::string key, ClipHandle clip) {
  // An empty result is not cached, so a later say() tries the line again.
  if (!clip) return;
  cache_.emplace(std::move(key), Cached{clip, ++uses_, building_});
  // The same formula is subtracted wherever an entry leaves the cache; change them together or the
  // budget drifts.
  cachedBytes_ += clip->frames() * sizeof(int16_t);
  trimCache();
}

void Speech::letGoOfUnused() {
  // Lines asked for ahead and never said (the survivor sent away before the line was due): the
  // worker skips those it has not reached yet.
  for (auto& [key, line] : pending_) line.wanted->store(false, std::memory_order_relaxed);
  // These futures come from promises, so destroying them does not wait for a line the worker is
  // still making.
  pending_.clear();
  deferred_.clear();
  std::erase_if(cache_, [this](const auto& entry) {
    if (entry.second.scenes || entry.second.clip.use_count() > 1) return false;  // a scene's own, or playing
    cachedBytes_ -= entry.second.clip->frames() * sizeof(int16_t);
    return true;
  });
}

void Speech::trimCache() {
  // A long run speaks many lines once each; sources still playing one keep their own handle.
  while (cachedBytes_ > budget_ && cache_.size() > 1) {
    // The line just added has the highest lastUse, and the loop stops at one entry, so remember()
    // never evicts its own line. Lines said by a scene's build are not spared here.
    auto oldest = std::min_element(cache_.begin(), cache_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    cachedBytes_ -= oldest->second.clip->frames() * sizeof(int16_t);
    cache_.erase(oldest);
  }
}

}  // namespace eng
