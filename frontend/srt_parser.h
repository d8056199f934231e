// SubRip subtitles: the cues of one text, parsed in file order and consumed from the front as the
// line plays.
//
//   gw::SRTParser cues(text);               // nothing to show when text is null
//   const gw::SubtitleBlock* cue = cues.GetForTime(elapsed);
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace gw {

// One cue; times in seconds from the start of the line.
struct SubtitleBlock {
  int Index = 0;
  double From = 0, To = 0;
  double Length = 0;  // To - From
  std::string Text;

  // The blank cue that stands for the time between cues.
  static const SubtitleBlock& Blank();
};

class SRTParser {
 public:
  // No text at all: logs "Subtitle file is null" and holds no cues.
  explicit SRTParser(const std::optional<std::string>& text);

  // The cue for time t: null when no cue is left, the blank cue between cues. Drops at most one
  // ended cue per call, so a cue shorter than a frame is still shown for one frame.
  const SubtitleBlock* GetForTime(double t);
  const std::deque<SubtitleBlock>& blocks() const { return blocks_; }

  // Seconds of an "hours:minutes:seconds.fraction" time span (blanks around it allowed).
  static std::optional<double> parseTime(std::string_view text);

 private:
  void parse(std::string_view text);
  std::deque<SubtitleBlock> blocks_;
};

}  // namespace gw
