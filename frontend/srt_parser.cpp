/*
 * Splits the text into lines and runs them through a small state machine that looks for a number,
 * then a time line, then text up to an empty line. Finished cues queue up in file order, and
 * GetForTime removes them from the front as time advances. Malformed lines are passed over without
 * an error, so one bad cue does not stop the rest.
 */
#include "frontend/srt_parser.h"

#include <charconv>
#include <vector>

#include "engine/core/log.h"

namespace gw {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Lines split at CR LF, CR and LF; empty lines stay.
std::vector<std::string_view> splitLines(std::string_view text) {
  // The pieces are views into text, which must outlive them.
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Skips the LF of a CR LF pair, which would otherwise count as an extra empty line and end a
    // cue early.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::optional<long> wholeNumber(std::string_view s) {
  s = trim(s);
  if (s.empty()) return std::nullopt;
  long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole field must be used up, so "12a" is no number; a value too large for long fails too.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Pieces of s between "-->" separators, empty pieces dropped.
std::vector<std::string> splitArrows(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t at = s.find("-->", start);
    std::string piece = s.substr(start, at == std::string::npos ? std::string::npos : at - start);
    if (!piece.empty()) out.push_back(std::move(piece));
    if (at == std::string::npos) break;
    start = at + 3;
  }
  return out;
}

}  // namespace

const SubtitleBlock& SubtitleBlock::Blank() {
  // One shared object, so its address stays the same and callers can compare pointers to it.
  static const SubtitleBlock blank{};
  return blank;
}

SRTParser::SRTParser(const std::optional<std::string>& text) {
  if (!text) {
    eng::logError("Subtitle file is null");
    return;
  }
  parse(*text);
}

std::optional<double> SRTParser::parseTime(std::string_view text) {
  text = trim(text);
  double parts[3];
  for (int i = 0; i < 3; ++i) {
    // The first two fields end at a colon and the third takes the rest: "01:02:03.5" gives 1, 2
    // and 3.5, which makes 3723.5 seconds. A fourth field leaves a colon in the seconds and is
    // refused.
    const size_t colon = i < 2 ? text.find(':') : text.size();
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view field = text.substr(0, colon);
    if (field.empty()) return std::nullopt;
    if (i < 2) {
      const auto n = wholeNumber(field);
      // wholeNumber trims its input, so blanks inside the time, as in "1 :02:03", have to be
      // refused here.
      if (!n || *n < 0 || field.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
      parts[i] = static_cast<double>(*n);
      text.remove_prefix(colon + 1);
    } else {
      double v = 0;
      const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
      if (ec != std::errc() || end != field.data() + field.size() || v < 0 || v >= 60) return std::nullopt;
      parts[i] = v;
    }
  }
  // Minutes stay below 60, while hours have no upper limit.
  if (parts[1] >= 60) return std::nullopt;
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

void SRTParser::parse(std::string_view text) {
  enum class State { Index, Time, Text } state = State::Index;
  const std::vector<std::string_view> lines = splitLines(text);
  SubtitleBlock cue;
  bool firstLine = true;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    switch (state) {
      case State::Index:
        if (const auto n = wholeNumber(line)) {
          cue = SubtitleBlock{};
          cue.Index = static_cast<int>(*n);
          state = State::Time;
        }
        break;
      case State::Time: {
        std::string s(line);
        // SubRip writes the fraction after a comma, but from_chars expects a point: "00:00:01,500"
        // becomes 1.5 seconds.
        for (char& c : s)
          if (c == ',') c = '.';
        const auto pieces = splitArrows(s);
        // This break leaves just the switch; the state stays at Time, so the following lines are
        // tried as the time line of the same cue.
        if (pieces.size() != 2) break;
        const auto from = parseTime(pieces[0]), to = parseTime(pieces[1]);
        if (!from || !to) break;
        cue.From = *from;
        cue.To = *to;
        state = State::Text;
        firstLine = true;
        break;
      }
      case State::Text:
        // The closing empty line is appended too, so a cue of "Hi" is stored as "Hi" plus a line
        // break, which shownText removes.
        if (!firstLine) cue.Text += "\r\n";
        cue.Text += line;
        firstLine = false;
        // The last line also closes a cue, so a text without a final empty line keeps its last
        // cue.
        if (line.empty() || i + 1 == lines.size()) {
          cue.Length = cue.To - cue.From;
          blocks_.push_back(std::move(cue));
          cue = SubtitleBlock{};
          state = State::Index;
        }
        break;
    }
  }
}

const SubtitleBlock* SRTParser::GetForTime(double t) {
  if (blocks_.empty()) return nullptr;
  // With cues at 1 to 2 and 3 to 4 seconds, a first call at 5 drops the first and still returns
  // the second; the next call returns null. Dropping a cue destroys it, so a pointer returned
  // earlier must not be read after this call.
  if (blocks_.front().To <= t) {
    blocks_.pop_front();
    if (blocks_.empty()) return nullptr;
  }
  if (blocks_.front().From <= t) return &blocks_.front();
  return &SubtitleBlock::Blank();
}

}  // namespace gw
