// The tool table: rows in order, and broken tables refused whole with the file and field named.
#include "player/tool_table.h"

#include <gtest/gtest.h>

#include "player/tool_models.h"

namespace playertest {
namespace {

// Checks the tool table's reader on inline JSON and on the game's own content. The parser takes
// the text and the known tool ids, and hands back rows and introductions or an error. One test
// reads good rows, the parameterised one wants an error and no rows for each broken table, and the
// last holds the game's table against the tool models and introductions.
TEST(ToolTableTest, ReadsRowsInOrder) {
  const gw::ToolTableLoad t = gw::parseToolTable(R"({"tools": [
      {"tool": "Scanner", "type": "Human", "level": 1, "unlocked": true},
      {"tool": "Hammer", "type": "Vehicle", "level": 4},
      {"tool": "Xray", "type": "Human", "level": 3, "unlocked": false, "note": "later"}]})",
                                                 gw::toolIds());
  // Fatal, like the size check after it, because the lines below index rows[1] and rows[2].
  ASSERT_TRUE(t.ok()) << t.error;
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(t.rows[1].tool, "Hammer");
  EXPECT_EQ(t.rows[1].type, gw::ManagerGameType::Vehicle);
  EXPECT_EQ(t.rows[1].level, 4);
  // The Hammer row leaves out "unlocked", so this pins the default: a missing key reads as true,
  // and a tool is locked by an explicit false, as in the Xray row.
  EXPECT_TRUE(t.rows[1].unlocked);
  EXPECT_FALSE(t.rows[2].unlocked);
}

struct BrokenCase {
  // Becomes the suffix of the test's name, so it must be unique in the suite and use only
  // characters GoogleTest accepts there.
  const char* name;
  const char* text;
  const char* message;  // part of the error
};

class ToolTableBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ToolTableBrokenTest, IsRefusedWithTheFieldNamed) {
  const gw::ToolTableLoad t = gw::parseToolTable(GetParam().text, gw::toolIds());
  EXPECT_FALSE(t.ok());
  // Rows read before the fault must not survive: in SecondRowOfAToolForOneDayKind rows 0 and 1 are
  // good, yet the repeat at index 2 must leave the list empty.
  EXPECT_TRUE(t.rows.empty());
  EXPECT_NE(t.error.find("tools.json"), std::string::npos) << t.error;
  EXPECT_NE(t.error.find(GetParam().message), std::string::npos) << t.error;
}

// Indices in the expected messages count from 0 and point at the later of two clashing entries.
// Hammer for Vehicle stands at 0 and 2, so tools[2].tool is named; the Scanner row between them
// shares the type without clashing.
INSTANTIATE_TEST_SUITE_P(
    Tables, ToolTableBrokenTest,
    ::testing::Values(
        BrokenCase{"UnknownTool", R"({"tools": [{"tool": "Laser", "type": "Human", "level": 1}]})", "tools[0].tool"},
        BrokenCase{"UnknownDayKind", R"({"tools": [{"tool": "Scanner", "type": "Boat", "level": 1}]})",
                   "tools[0].type"},
        BrokenCase{"LevelZero", R"({"tools": [{"tool": "Scanner", "type": "Human", "level": 0}]})", "tools[0].level"},
        BrokenCase{"MissingLevel", R"({"tools": [{"tool": "Scanner", "type": "Human"}]})", "level"},
        BrokenCase{"MisspeltKey", R"({"tools": [{"tool": "Scanner", "type": "Human", "level": 1, "unlock": 1}]})",
                   "unlock"},
        BrokenCase{"NotJson", R"({"tools": [)", "tools.json"},
        BrokenCase{"SecondRowOfAToolForOneDayKind", R"({"tools": [{"tool": "Hammer", "type": "Vehicle", "level": 4},
            {"tool": "Scanner", "type": "Vehicle", "level": 2}, {"tool": "Hammer", "type": "Vehicle", "level": 6}]})",
                   "tools[2].tool"},
        BrokenCase{"IntroductionWithoutRussianUse", R"({"tools": [], "introductions": [{"tool": "Hammer",
            "name": "Hammer", "name_rus": "Молоток", "purpose": "p", "purpose_rus": "p", "use": "u",
            "use_mobile": "m", "use_mobile_rus": "m"}]})",
                   "use_rus"},
        BrokenCase{"SecondIntroductionOfATool", R"({"tools": [], "introductions": [
            {"tool": "Hammer", "name": "a", "name_rus": "a", "purpose": "p", "purpose_rus": "p", "use": "u",
             "use_rus": "u", "use_mobile": "m", "use_mobile_rus": "m"},
            {"tool": "Hammer", "name": "b", "name_rus": "b", "purpose": "p", "purpose_rus": "p", "use": "u",
             "use_rus": "u", "use_mobile": "m", "use_mobile_rus": "m"}]})",
                   "introductions[1].tool"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToolTableTest, TheGameTableNamesOnlyToolsWithModels) {
  const gw::ToolTableLoad t = gw::loadToolTable(GW_CONTENT_DIR, gw::toolIds());
  ASSERT_TRUE(t.ok()) << t.error;
  EXPECT_FALSE(t.rows.empty());
  // Walks the known ids rather than the rows. The parser refuses a tool outside this list, so the
  // tool of each row is covered too.
  for (const std::string& id : gw::toolIds()) EXPECT_NE(gw::buildToolModel(id).mesh, nullptr) << id;
  // Every tool the table offers has the pages of its introduction, in both languages.
  for (const gw::ToolRow& row : t.rows) {
    const gw::ToolIntro* intro = gw::introOf(t.intros, row.tool);
    ASSERT_NE(intro, nullptr) << row.tool;
    for (const std::string* text : {&intro->name, &intro->name_rus, &intro->purpose, &intro->purpose_rus, &intro->use,
                                    &intro->use_rus, &intro->use_mobile, &intro->use_mobile_rus})
      EXPECT_FALSE(text->empty()) << row.tool;
  }
}

}  // namespace
}  // namespace playertest
