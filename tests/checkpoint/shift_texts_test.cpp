/*
 * Loads the checkpoint texts the game ships and spot-checks both languages, then feeds broken JSON
 * to parseShiftTexts and looks for the file name and the offending field in the error. The first
 * test reads from disk through loadShiftTexts; the second parses strings, so it needs no broken
 * files on disk.
 */
#include "checkpoint/shift_texts.h"

#include <gtest/gtest.h>

#include "checkpoint/day_start_end.h"
#include "checkpoint/verdict.h"

namespace gw {
namespace {

TEST(ShiftTexts, GameContentLoadsInBothLanguages) {
  const ShiftTextsLoad load = loadShiftTexts(GW_CONTENT_DIR);
  ASSERT_TRUE(load.ok()) << load.error;
  EXPECT_EQ(load.texts.verdict.Correct, "CORRECT");
  EXPECT_EQ(load.texts.verdict.Wrong, "WRONG");
  EXPECT_EQ(load.texts.day.Day_Text, "Day");
  EXPECT_EQ(load.texts.day.Day_TextRus, "День");
  EXPECT_FALSE(load.texts.verdict.Vehicle_NotInfected_RUS.empty());
}

TEST(ShiftTexts, BrokenContentNamesTheFileAndField) {
  struct Case {
    std::string text;
    std::string field;
  };
  // The verdict object lacks its closing brace, so a case can add either the brace or one more
  // field before it.
  const std::string verdict = R"("verdict": {"Correct": "a", "Correct_RU": "a", "Wrong": "a", "Wrong_RU": "a",
      "Human_Infected": "a", "Human_Infected_RUS": "a", "Human_NotInfected": "a", "Human_NotInfected_RUS": "a",
      "Vehicle_Infected": "a", "Vehicle_Infected_RUS": "a", "Vehicle_NotInfected": "a", "Vehicle_NotInfected_RUS": "a")";
  const std::string day = R"("day": {"Day_Text": "Day", "Day_TextRus": "День"})";
  const auto file = [](const std::string& a, const std::string& b) {
    return "{" + a + (b.empty() ? "" : ", " + b) + "}";
  };
  // The first case is cut off at once, so it can name no field. The others cover a missing object,
  // an empty text, a number for a text, an unknown key and a missing key.
  const Case cases[] = {
      {"{", "checkpoint.json"},
      {file(day, ""), "verdict"},
      {file(verdict + "}", ""), "day"},
      {file(verdict + "}", R"("day": {"Day_Text": "Day", "Day_TextRus": ""})"), "Day_TextRus"},
      {file(verdict + "}", R"("day": {"Day_Text": 3, "Day_TextRus": "x"})"), "Day_Text"},
      {file(verdict + R"(, "Corect": "a"})", day), "Corect"},
      {file(day, R"("verdict": {"Correct": "a"})"), "Correct_RU"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ShiftTextsLoad load = parseShiftTexts(c.text);
    EXPECT_FALSE(load.ok());
    EXPECT_NE(load.error.find("checkpoint.json"), std::string::npos) << load.error;
    EXPECT_NE(load.error.find(c.field), std::string::npos) << load.error;
  }
  EXPECT_FALSE(loadShiftTexts("/nonexistent").ok());
}

}  // namespace
}  // namespace gw
