#include "checkpoint/shift_texts.h"

#include <fstream>
#include <sstream>

#include "checkpoint/content_reader.h"
#include "checkpoint/day_start_end.h"
#include "checkpoint/verdict.h"

namespace gw {
namespace {

std::string requiredText(const ContentNode& node, std::string_view key) {
  ContentNode field = node.at(key);
  std::string value = field.text();
  if (value.empty()) field.fail("must not be empty");
  return value;
}

VerdictTexts readVerdict(const ContentNode& n) {
  n.requireObject({"Correct", "Correct_RU", "Wrong", "Wrong_RU", "Human_Infected", "Human_Infected_RUS",
                   "Human_NotInfected", "Human_NotInfected_RUS", "Vehicle_Infected", "Vehicle_Infected_RUS",
                   "Vehicle_NotInfected", "Vehicle_NotInfected_RUS"});
  VerdictTexts t;
  t.Correct = requiredText(n, "Correct");
  t.Correct_RU = requiredText(n, "Correct_RU");
  t.Wrong = requiredText(n, "Wrong");
  t.Wrong_RU = requiredText(n, "Wrong_RU");
  t.Human_Infected = requiredText(n, "Human_Infected");
  t.Human_Infected_RUS = requiredText(n, "Human_Infected_RUS");
  t.Human_NotInfected = requiredText(n, "Human_NotInfected");
  t.Human_NotInfected_RUS = requiredText(n, "Human_NotInfected_RUS");
  t.Vehicle_Infected = requiredText(n, "Vehicle_Infected");
  t.Vehicle_Infected_RUS = requiredText(n, "Vehicle_Infected_RUS");
  t.Vehicle_NotInfected = requiredText(n, "Vehicle_NotInfected");
  t.Vehicle_NotInfected_RUS = requiredText(n, "Vehicle_NotInfected_RUS");
  return t;
}

DayTexts readDay(const ContentNode& n) {
  n.requireObject({"Day_Text", "Day_TextRus"});
  return {requiredText(n, "Day_Text"), requiredText(n, "Day_TextRus")};
}

}  // namespace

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
  return parseShiftTexts(text.str());
}

void applyTexts(const VerdictTexts& t, Verdict& v) {
  v.Correct = t.Correct;
  v.Correct_RU = t.Correct_RU;
  v.Wrong = t.Wrong;
  v.Wrong_RU = t.Wrong_RU;
  v.Human_Infected = t.Human_Infected;
  v.Human_Infected_RUS = t.Human_Infected_RUS;
  v.Human_NotInfected = t.Human_NotInfected;
  v.Human_NotInfected_RUS = t.Human_NotInfected_RUS;
  v.Vehicle_Infected = t.Vehicle_Infected;
  v.Vehicle_Infected_RUS = t.Vehicle_Infected_RUS;
  v.Vehicle_NotInfected = t.Vehicle_NotInfected;
  v.Vehicle_NotInfected_RUS = t.Vehicle_NotInfected_RUS;
}

void applyTexts(const DayTexts& t, DayStartEnd& d) {
  d.Day_Text = t.Day_Text;
  d.Day_TextRus = t.Day_TextRus;
}

}  // namespace gw
