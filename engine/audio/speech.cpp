#include "engine/audio/speech.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/audio/synth/synth.h"
#include "engine/core/log.h"

namespace eng {

namespace {

constexpr float kSpeechLoudness = 0.12f;  // RMS, so every speaker sits at the same level
constexpr float kSilence = 0.004f;        // below this a sample counts as silence
constexpr float kTail = 0.08f;            // seconds of trailing quiet kept after the last word

// espeak-ng keeps one global state per process, so this wrapper does too.
struct Engine {
  bool ok = false;
  int rate = 0;
  std::thread::id thread;
};

int collect(short* wav, int count, espeak_EVENT* events) {
  if (wav && events && events->user_data) {
    auto& out = *static_cast<std::vector<float>*>(events->user_data);
    for (int i = 0; i < count; ++i) out.push_back(wav[i] / 32768.f);
  }
  return 0;
}

Engine& engine() {
  static Engine e = [] {
    Engine made;
    made.thread = std::this_thread::get_id();
    made.rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    made.ok = made.rate > 0;
    if (made.ok)
      espeak_SetSynthCallback(collect);
    else
      logWarning("audio: espeak-ng could not start; voice lines are silent");
    return made;
  }();
  return e;
}

void trimTrailingQuiet(std::vector<float>& s, int rate) {
  size_t end = s.size();
  while (end > 0 && std::abs(s[end - 1]) < kSilence) --end;
  s.resize(std::min(s.size(), end + static_cast<size_t>(kTail * rate)));
}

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

Speech::Speech() { styles_["default"] = VoiceStyle{}; }

void Speech::setVoicesFile(std::string path) {
  file_ = std::move(path);
  loaded_ = false;
}

bool Speech::loadSpeakers(const std::string& json, const std::string& source) {
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object()) {
    logError(source, ": not a JSON object of speakers");
    return false;
  }
  std::map<std::string, VoiceStyle, std::less<>> read;
  for (const auto& [name, entry] : doc.items()) {
    const std::string where = cat(source, ": ", name);
    VoiceStyle st;
    if (!entry.is_object() || !entry.contains("voice") || !entry["voice"].is_string()) {
      logError(where, ".voice: expected an espeak-ng voice name");
      return false;
    }
    st.voice = entry["voice"].get<std::string>();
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
  ensureLoaded();
  styles_[std::move(name)] = std::move(style);
}

void Speech::ensureLoaded() {
  if (loaded_) return;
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

bool Speech::available() { return engine().ok; }

VoiceStyle Speech::personStyle(std::string_view speaker, int person) {
  VoiceStyle st = style(speaker);
  if (person == 0) return st;
  const uint32_t h = synth::seedOf(speaker, person);
  st.pitch = std::clamp(st.pitch + static_cast<int>(h % 17) - 8, 0, 99);
  st.rate = std::clamp(st.rate + static_cast<int>((h >> 8) % 25) - 12, espeakRATE_MINIMUM, espeakRATE_MAXIMUM);
  st.range = std::clamp(st.range + static_cast<int>((h >> 16) % 21) - 10, 0, 99);
  return st;
}

ClipHandle Speech::say(std::string_view speaker, std::string_view text, int person) {
  Engine& e = engine();
  if (!e.ok || text.empty()) return nullptr;
  if (std::this_thread::get_id() != e.thread) {
    logError("audio: speech asked for off the main thread; espeak-ng is not thread-safe");
    return nullptr;
  }
  std::string key = cat(speaker, '#', person, '\n', text);
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUse = ++uses_;
    return it->second.clip;
  }
  ClipHandle clip = synthesize(personStyle(speaker, person), cat(speaker, ": ", text), text);
  cache_.emplace(std::move(key), Cached{clip, ++uses_});
  cachedBytes_ += clip->frames() * sizeof(float);
  trimCache();
  return clip;
}

ClipHandle Speech::synthesize(const VoiceStyle& st, std::string name, std::string_view text) {
  if (espeak_SetVoiceByName(st.voice.c_str()) != EE_OK) {
    logWarning("audio: espeak-ng has no voice \"", st.voice, "\"; speaking with \"en\"");
    espeak_SetVoiceByName("en");
  }
  espeak_SetParameter(espeakRATE, st.rate, 0);
  espeak_SetParameter(espeakPITCH, st.pitch, 0);
  espeak_SetParameter(espeakRANGE, st.range, 0);
  std::vector<float> samples;
  const std::string line(text);
  espeak_Synth(line.c_str(), line.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &samples);
  trimTrailingQuiet(samples, engine().rate);
  synth::level(samples, kSpeechLoudness);
  return makeClip(std::move(name), engine().rate, std::move(samples), ClipGroup::Voice);
}

void Speech::trimCache() {
  // A long run speaks many lines once each; sources still playing one keep their own handle.
  while (cachedBytes_ > budget_ && cache_.size() > 1) {
    auto oldest = std::min_element(cache_.begin(), cache_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    cachedBytes_ -= oldest->second.clip->frames() * sizeof(float);
    cache_.erase(oldest);
  }
}

}  // namespace eng
