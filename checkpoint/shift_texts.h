// The texts of the verdict display and the day title, in English and Russian, from
// content/checkpoint.json:
//
//   {"verdict": {"Correct", "Correct_RU", "Wrong", "Wrong_RU",
//                "Human_Infected", "Human_Infected_RUS", "Human_NotInfected", "Human_NotInfected_RUS",
//                "Vehicle_Infected", "Vehicle_Infected_RUS", "Vehicle_NotInfected", "Vehicle_NotInfected_RUS"},
//    "day": {"Day_Text", "Day_TextRus"}}
//
// Every field is required and must be a non-empty string; a broken file is refused as a whole.
#pragma once

#include <filesystem>
#include <string>

namespace gw {

class Verdict;
class DayStartEnd;

inline constexpr const char* kShiftTextsFile = "checkpoint.json";

struct VerdictTexts {
  std::string Correct, Correct_RU, Wrong, Wrong_RU;
  std::string Human_Infected, Human_Infected_RUS, Human_NotInfected, Human_NotInfected_RUS;
  std::string Vehicle_Infected, Vehicle_Infected_RUS, Vehicle_NotInfected, Vehicle_NotInfected_RUS;
};

struct DayTexts {
  std::string Day_Text, Day_TextRus;
};

struct ShiftTexts {
  VerdictTexts verdict;
  DayTexts day;
};

// Loaded texts, or the message saying why the file was refused.
struct ShiftTextsLoad {
  ShiftTexts texts;
  std::string error;

  bool ok() const { return error.empty(); }
};

// Parses and checks the texts; file names the source in messages.
ShiftTextsLoad parseShiftTexts(const std::string& text, const std::string& file = kShiftTextsFile);
// Reads and checks contentDir/checkpoint.json (an unreadable file is refused like a broken one).
ShiftTextsLoad loadShiftTexts(const std::filesystem::path& contentDir);

// Gives the texts to a display or to the day title.
void applyTexts(const VerdictTexts& texts, Verdict& display);
void applyTexts(const DayTexts& texts, DayStartEnd& day);

}  // namespace gw
