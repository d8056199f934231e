// The voiced dialogue lines of the story and of the guided first days, as content holds them:
// content/dialogue/lines.json names each line's speaker and its cues (the English text spoken and
// shown, and the Russian text shown), and line_NN.en.srt / line_NN.ru.srt beside it hold the
// subtitles. A line's clip is its cues spoken one after another with a short pause between them,
// so each cue's time in the subtitles is where its words fall in the clip.
//
//   gw::DialogueLoad load = gw::loadDialogue(rt.contentDir());
//   gw::LineVoice voice = gw::speakLine(audio.voices(), load.lines[37]);  // clip and cue times
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/clip.h"

namespace eng {
class Speech;
}

namespace gw {

inline constexpr int kDialogueLineCount = 52;  // lines 0 to 51
inline constexpr float kCueGap = 0.35f;        // seconds of quiet between two spoken cues
inline constexpr float kSubtitleFade = 0.25f;  // seconds of each subtitle fade in the game
// The subtitle clock starts after the display's two opening fades and one frame, so cue times are
// written this much earlier than their words fall in the clip.
inline constexpr double kSubtitleLead = 2 * kSubtitleFade + 1.0 / 60;

struct DialogueCue {
  std::string en;  // spoken, and shown in English
  std::string ru;  // shown in Russian
};

struct DialogueLine {
  std::string name;
  std::string speaker;  // a speaker of voices.json
  std::vector<DialogueCue> cues;
  std::optional<std::string> subtitleEn, subtitleRu;  // SubRip texts; none when the file is missing
};

struct DialogueLoad {
  std::vector<DialogueLine> lines;
  std::string error;  // empty when the list loaded
  bool ok() const { return error.empty(); }
};

// Reads lines.json and the subtitle files of dir/dialogue. A missing subtitle file leaves that
// text empty (logged); a broken list is an error naming the file and field.
DialogueLoad loadDialogue(const std::string& contentDir);
// Parses the text of lines.json; source names it in errors.
DialogueLoad parseDialogue(const std::string& json, const std::string& source);

// Where each cue falls in a line's clip, seconds from its start.
struct CueTime {
  double from = 0, to = 0;
};

struct LineVoice {
  eng::ClipHandle clip;  // empty when no voice could be made
  std::vector<CueTime> times;
};

// Speaks the line's cues in its speaker's voice, one after another with kCueGap between them.
LineVoice speakLine(eng::Speech& speech, const DialogueLine& line);

// The SubRip text of cues whose words fall at these clip times, in English or Russian: each cue is
// written lead seconds earlier (never before 0), so it shows while its words are spoken.
std::string writeSubRip(const DialogueLine& line, const std::vector<CueTime>& times, bool russian,
                        double lead = kSubtitleLead);
// "hh:mm:ss,mmm".
std::string subRipTime(double seconds);
// File name of a line's subtitles: "line_07.en.srt".
std::string subtitleFileName(int number, bool russian);

}  // namespace gw
