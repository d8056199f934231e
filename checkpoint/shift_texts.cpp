/*
 * Turns JSON content into the verdict and day texts, and copies loaded texts into the components
 * that show them. Loading reads the whole file into a string, then parses it, checks the keys of
 * each object and pulls out the texts. The readers report trouble by throwing, and the parse
 * function turns that into the error string of its result, so callers test ok() instead of
 * catching.
 */
#include "checkpoint/shift_texts.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "checkpoint/content_reader.h"
#include "checkpoint/day_start_end.h"
#include "checkpoint/verdict.h"

namespace gw {
namespace {

// Fails on the field's own node, not on the parent, so the complaint is tied to the empty text.
std::string requiredText(const ContentNode& node, std::string_view key) {
  ContentNode field = node.at(key);
  std::string value = field.text();
  if (value.empty()) field.fail("must not be empty");
  return value;
}

// Each verdict text: its key in the file, where it is loaded, and the display field it fills.
struct VerdictField {
  std::string_view key;
  std::string VerdictTexts::*text;
  std::string Verdict::*shown;
};

// One row drives the key check, the load and the copy to the display. A text added to VerdictTexts
// without a row here would stay empty, and its key in the file would be refused as unknown.
constexpr VerdictField kVerdictFields[] = {
    {"Correct", &VerdictTexts::Correct, &Verdict::Correct},
    {"Correct_RU", &VerdictTexts::Correct_RU, &Verdict::Correct_RU},
    {"Wrong", &VerdictTexts::Wrong, &Verdict::Wrong},
    {"Wrong_RU", &VerdictTexts::Wrong_RU, &Verdict::Wrong_RU},
    {"Human_Infected", &VerdictTexts::Human_Infected, &Verdict::Human_Infected},
    {"Human_Infected_RUS", &VerdictTexts::Human_Infected_RUS, &Verdict::Human_Infected_RUS},
    {"Human_NotInfected", &VerdictTexts::Human_NotInfected, &Verdict::Human_NotInfected},
    {"Human_NotInfected_RUS", &VerdictTexts::Human_NotInfected_RUS, &Verdict::Human_NotInfected_RUS},
    {"Vehicle_Infected", &VerdictTexts::Vehicle_Infected, &Verdict::Vehicle_Infected},
    {"Vehicle_Infected_RUS", &VerdictTexts::Vehicle_Infected_RUS, &Verdict::Vehicle_Infected_RUS},
    {"Vehicle_NotInfected", &VerdictTexts::Vehicle_NotInfected, &Verdict::Vehicle_NotInfected},
    {"Vehicle_NotInfected_RUS", &VerdictTexts::Vehicle_NotInfected_RUS, &Verdict::Vehicle_NotInfected_RUS},
};

VerdictTexts readVerdict(const ContentNode& n) {
  if (!n.json().is_object()) n.fail("must be an object");
  for (const auto& item : n.json().items()) {
    const bool known = std::ranges::any_of(kVerdictFields, [&](const VerdictField& f) { return f.key == item.key(); });
    if (!known) n.fail("unknown field \"" + item.key() + "\"");
  }
  VerdictTexts t;
  for (const VerdictField& f : kVerdictFields) t.*f.text = requiredText(n, f.key);
  return t;
}

DayTexts readDay(const ContentNode& n) {
  n.requireObject({"Day_Text", "Day_TextRus"});
  return {requiredText(n, "Day_Text"), requiredText(n, "Day_TextRus")};
}

}  // namespace

// A failure in the day part leaves the verdict texts already filled in, so the texts count only
// when ok() is true. Exceptions other than ContentError pass through to the caller.
ShiftTextsLoad parseShiftTexts(const std::string& text, const std::string& file) {
  ShiftTextsLoad out;
  try {
    const nlohmann::json doc = parseContent(text, file);
    const ContentNode root(doc, file);
    root.requireObject({"verdict", "day"});
    out.texts.verdict = readVerdict(root.at("verdict"));
    out.texts.day = readDay(root.at("day"));
  } catch (const ContentError& e) {
    out.error = e.what();
  }
  return out;
}

ShiftTextsLoad loadShiftTexts(const std::filesystem::path& contentDir) {
  const std::filesystem::path path = contentDir / kShiftTextsFile;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ShiftTextsLoad out;
    out.error = contentMessage(kShiftTextsFile, "", "cannot be read");
    return out;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The source name is left at its default, so messages name checkpoint.json, not the full path.
  return parseShiftTexts(text.str());
}

void applyTexts(const VerdictTexts& t, Verdict& v) {
  for (const VerdictField& f : kVerdictFields) v.*f.shown = t.*f.text;
}

void applyTexts(const DayTexts& t, DayStartEnd& d) {
  d.Day_Text = t.Day_Text;
  d.Day_TextRus = t.Day_TextRus;
}

}  // namespace gw
