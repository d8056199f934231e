/*
 * Turns the dialogue content into lines, clips and subtitle text. loadDialogue reads the JSON, has
 * parseDialogue check it and then attaches each line's two subtitle files. speakLine joins the
 * voiced cues into one clip and notes where each one falls; writeSubRip takes such times and
 * writes the matching SubRip text.
 */
#include "frontend/dialogue_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/speech.h"
#include "engine/core/log.h"

namespace gw {
namespace {

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An empty text counts as missing, and out is left alone when the result is false.
bool text(const nlohmann::json& obj, const char* key, std::string& out) {
  if (!obj.contains(key) || !obj[key].is_string() || obj[key].get<std::string>().empty()) return false;
  out = obj[key].get<std::string>();
  return true;
}

}  // namespace

DialogueLoad parseDialogue(const std::string& json, const std::string& source) {
  DialogueLoad load;
  // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
  // test turns into an error.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("lines") || !doc["lines"].is_array()) {
    load.error = source + ": expected an object with an array \"lines\"";
    return load;
  }
  const auto& lines = doc["lines"];
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string where = source + ": lines[" + std::to_string(i) + "]";
    const auto& l = lines[i];
    DialogueLine line;
    if (!l.is_object() || !text(l, "name", line.name) || !text(l, "speaker", line.speaker)) {
      load.error = where + ": needs the texts \"name\" and \"speaker\"";
      return load;
    }
    if (!l.contains("cues") || !l["cues"].is_array() || l["cues"].empty()) {
      load.error = where + ".cues: expected a non-empty array";
      return load;
    }
    for (size_t c = 0; c < l["cues"].size(); ++c) {
      DialogueCue cue;
      if (!l["cues"][c].is_object() || !text(l["cues"][c], "en", cue.en) || !text(l["cues"][c], "ru", cue.ru)) {
        load.error = where + ".cues[" + std::to_string(c) + "]: needs the texts \"en\" and \"ru\"";
        return load;
      }
      line.cues.push_back(std::move(cue));
    }
    load.lines.push_back(std::move(line));
  }
  // Extra lines are accepted. Too few is an error, yet the lines parsed so far stay in the result,
  // so a caller must test ok() and not just look for lines.
  if (load.lines.size() < static_cast<size_t>(kDialogueLineCount))
    load.error = source + ": " + std::to_string(load.lines.size()) + " lines; the story needs " +
                 std::to_string(kDialogueLineCount);
  return load;
}

DialogueLoad loadDialogue(const std::string& contentDir) {
  const std::string dir = contentDir + "/dialogue";
  const std::string path = dir + "/lines.json";
  const auto json = readFile(path);
  if (!json) return DialogueLoad{{}, path + ": cannot be read"};
  DialogueLoad load = parseDialogue(*json, path);
  // A line's position in the array, not its name, picks its files: index 7 reads line_07.en.srt
  // and line_07.ru.srt.
  for (size_t i = 0; i < load.lines.size(); ++i) {
    for (bool ru : {false, true}) {
      const std::string file = dir + "/" + subtitleFileName(static_cast<int>(i), ru);
      auto srt = readFile(file);
      if (!srt) eng::logWarning("dialogue: ", file, " is missing; the line plays without those subtitles");
      (ru ? load.lines[i].subtitleRu : load.lines[i].subtitleEn) = std::move(srt);
    }
  }
  return load;
}

LineVoice speakLine(eng::Speech& speech, const DialogueLine& line) {
  LineVoice out;
  eng::Pcm samples;
  int rate = 0;
  for (const DialogueCue& cue : line.cues) {
    const eng::ClipHandle part = speech.say(line.speaker, cue.en);
    // One cue without a voice gives up the whole line, so a caller gets either every cue or an
    // empty clip with no times.
    if (!part) return {};
    // The first cue sets the rate of the whole clip. Samples are joined without resampling, so the
    // cues of a line must share one rate.
    if (rate == 0) rate = part->sampleRate();
    // The pause goes in before a cue, once there are samples, so the clip does not end in added
    // silence. At 24000 Hz it is 8400 zero samples.
    if (!samples.empty()) samples.resize(samples.size() + static_cast<size_t>(std::lround(kCueGap * rate)), 0);
    CueTime t;
    t.from = static_cast<double>(samples.size()) / rate;
    samples.insert(samples.end(), part->samples().begin(), part->samples().end());
    t.to = static_cast<double>(samples.size()) / rate;
    out.times.push_back(t);
  }
  // A line without cues gets here with the rate still 0 and yields an empty clip.
  if (rate == 0) return {};
  out.clip = eng::makeClip("dialogue:" + line.name, rate, std::move(samples), eng::ClipGroup::Voice);
  return out;
}

std::string subRipTime(double seconds) {
  // Rounding to whole milliseconds before splitting lets the carry reach every field: 59.9996 s
  // becomes 60000 ms and prints as 00:01:00,000.
  const long ms = std::lround(seconds * 1000);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld,%03ld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
  return buf;
}

std::string writeSubRip(const DialogueLine& line, const std::vector<CueTime>& times, bool russian, double lead) {
  std::string out;
  // Stops at the shorter of the two lists, so cues without a time are not written.
  for (size_t i = 0; i < line.cues.size() && i < times.size(); ++i) {
    out += std::to_string(i + 1) + "\n";
    // Both ends move earlier, and the end is kept from falling before the start. With a lead of
    // 0.5, a cue at 0 to 2 s is written as 0 to 1.5, and one at 0 to 0.4 s as 0 to 0.
    const double from = std::max(0.0, times[i].from - lead), to = std::max(from, times[i].to - lead);
    out += subRipTime(from) + " --> " + subRipTime(to) + "\n";
    out += (russian ? line.cues[i].ru : line.cues[i].en) + "\n\n";
  }
  return out;
}

std::string subtitleFileName(int number, bool russian) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "line_%02d.%s.srt", number, russian ? "ru" : "en");
  return buf;
}

}  // namespace gw
