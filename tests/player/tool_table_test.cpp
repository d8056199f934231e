// The tool table: rows in order, and broken tables refused whole with the file and field named.
#include "player/tool_table.h"

#include <gtest/gtest.h>

#include "player/tool_models.h"

namespace playertest {
namespace {

TEST(ToolTableTest, ReadsRowsInOrder) {
  const gw::ToolTableLoad t = gw::parseToolTable(R"({"tools": [
      {"tool": "Scanner", "type": "Human", "level": 1, "unlocked": true},
      {"tool": "Hammer", "type": "Vehicle", "level": 4},
      {"tool": "Xray", "type": "Human", "level": 3, "unlocked": false, "note": "later"}]})",
                                                 gw::toolIds());
  ASSERT_TRUE(t.ok()) << t.error;
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(t.rows[1].tool, "Hammer");
  EXPECT_EQ(t.rows[1].type, gw::ManagerGameType::Vehicle);
  EXPECT_EQ(t.rows[1].level, 4);
  EXPECT_TRUE(t.rows[1].unlocked);
  EXPECT_FALSE(t.rows[2].unlocked);
}

struct BrokenCase {
  const char* name;
  const char* text;
  const char* message;  // part of the error
};

class ToolTableBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ToolTableBrokenTest, IsRefusedWithTheFieldNamed) {
  const gw::ToolTableLoad t = gw::parseToolTable(GetParam().text, gw::toolIds());
  EXPECT_FALSE(t.ok());
  EXPECT_TRUE(t.rows.empty());
  EXPECT_NE(t.error.find("tools.json"), std::string::npos) << t.error;
  EXPECT_NE(t.error.find(GetParam().message), std::string::npos) << t.error;
}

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
        BrokenCase{"NotJson", R"({"tools": [)", "tools.json"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToolTableTest, TheGameTableNamesOnlyToolsWithModels) {
  const gw::ToolTableLoad t = gw::loadToolTable(GW_CONTENT_DIR, gw::toolIds());
  ASSERT_TRUE(t.ok()) << t.error;
  EXPECT_FALSE(t.rows.empty());
  for (const std::string& id : gw::toolIds()) EXPECT_NE(gw::buildToolModel(id).mesh, nullptr) << id;
}

}  // namespace
}  // namespace playertest
