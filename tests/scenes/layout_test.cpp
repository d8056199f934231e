// The checkpoint layout: the shipped file loads, and a broken one is refused naming the field at fault.
#include "scenes/game/layout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "scenes/game/mission_layout.h"
#include "scenes/game/world_layout.h"

namespace {

// Reads a content file as a raw JSON tree, with none of the layout parsers' checks, so a test can
// damage one field and hand the result back as text. The name is relative to the content folder. A
// file that cannot be opened leaves the stream empty, and the parse then throws, which fails the
// test.
nlohmann::json shippedJson(const char* file) {
  std::ifstream in(std::string(GW_CONTENT_DIR) + "/" + file);
  return nlohmann::json::parse(in);
}

TEST(Layout, ShippedFilePlacesTheRouteAroundTheGuard) {
  const scenes::LayoutLoad load = scenes::loadLayout(GW_CONTENT_DIR);
  // Stops here on failure, since the rest reads the loaded layout; the streamed error tells which
  // field was refused.
  ASSERT_TRUE(load.ok()) << load.error;
  const scenes::Layout& l = load.layout;
  // The guard's shift spot looks along +X at the inspection point, a few metres ahead.
  const eng::Vec3 guard{820.23f, 12.01f, -1514.32f};
  const eng::Vec3 inspection = l.point("Inspection").pos;
  // With the guard at x 820.23 the inspection point must lie beyond x 822.23. The distance below
  // is measured in all three axes, so a point far to the side or at another height fails even when
  // its x is right.
  EXPECT_GT(inspection.x - guard.x, 2.f);
  EXPECT_LT(glm::distance(inspection, guard), 6.f);
  EXPECT_FALSE(l.fences.empty());
  // An exact count: a HUD text added to or removed from the shipped file needs this number changed
  // too.
  EXPECT_EQ(l.hud.size(), 6u);
}

// Damages the shipped layout one field at a time and expects the parser to refuse it with a
// message holding both the file's name and the path of that field.
TEST(Layout, BrokenFieldsAreNamed) {
  const scenes::LayoutLoad shipped = scenes::loadLayout(GW_CONTENT_DIR);
  ASSERT_TRUE(shipped.ok());
  std::ifstream in(std::string(GW_CONTENT_DIR) + "/" + scenes::kLayoutFile);
  const nlohmann::json good = nlohmann::json::parse(in);
  // The edit is a plain function pointer, so the lambdas in the table cannot capture anything; all
  // they work on is the JSON passed in. The last member is the text looked for in the error.
  struct Case {
    const char* what;
    void (*breakIt)(nlohmann::json&);
    const char* named;
  };
  // Paths join keys with dots and count array elements from zero. They are matched as substrings,
  // so an entry naming only the object, such as "watchtower", also accepts a longer path inside
  // it. The value 1e39 fits a double but not a float, whose largest value is about 3.4e38, so it
  // gets through the JSON library and has to be caught by the layout's own checks.
  const Case cases[] = {
      {"missing route point", [](nlohmann::json& j) { j["points"].erase("Inspection"); }, "points.Inspection"},
      {"short position", [](nlohmann::json& j) { j["fences"][0]["from"] = {1}; }, "fences[0].from"},
      {"text instead of number", [](nlohmann::json& j) { j["booth"]["size"][1] = "tall"; }, "booth.size[1]"},
      {"misspelt key", [](nlohmann::json& j) { j["sky"]["fogg"] = 1; }, "sky.fogg"},
      {"one language only", [](nlohmann::json& j) { j["hud"]["OpenGateObj"] = {"Open"}; }, "hud.OpenGateObj"},
      // Out of range: each would crash the navmesh rasteriser, fill memory or leave a day unending.
      {"fence far outside the level", [](nlohmann::json& j) { j["fences"][1]["to"][0] = -9999999; }, "fences[1].to[0]"},
      {"ten million trees", [](nlohmann::json& j) { j["treeline"]["count"] = 10000000; }, "treeline.count"},
      {"route point at 1e39", [](nlohmann::json& j) { j["points"]["SafeZone"]["pos"][2] = 1e39; },
       "points.SafeZone.pos[2]"},
      {"zero booth size", [](nlohmann::json& j) { j["booth"]["size"][0] = 0; }, "booth.size[0]"},
      {"negative ground size", [](nlohmann::json& j) { j["ground"]["size"][1] = -84; }, "ground.size[1]"},
      {"negative fog", [](nlohmann::json& j) { j["sky"]["fog_density"] = -0.1; }, "sky.fog_density"},
      {"tower with no height", [](nlohmann::json& j) { j["watchtower"]["height"] = 0; }, "watchtower.height"},
      {"negative puddle radius", [](nlohmann::json& j) { j["puddles"][0][2] = -1; }, "puddles[0][2]"},
      {"ground centre beyond any level", [](nlohmann::json& j) { j["ground"]["center"][0] = 1e12; },
       "ground.center[0]"},
      {"tower without height", [](nlohmann::json& j) { j["watchtower"].erase("height"); }, "watchtower"},
      {"crate without yaw",
       [](nlohmann::json& j) {
         // The braces make a JSON array of two numbers, so the entry loses its third and the error
         // is expected to name the crate as a whole.
         j["loose_crates"][1] = {818, -1511};
       },
       "loose_crates[1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case; otherwise the damage of earlier cases would stay and the error
    // could name one of their fields.
    nlohmann::json broken = good;
    c.breakIt(broken);
    const scenes::LayoutLoad load = scenes::parseLayout(broken.dump());
    EXPECT_FALSE(load.ok());
    // The parser was given text and no path, yet its message must still tell which file to open.
    EXPECT_NE(load.error.find(scenes::kLayoutFile), std::string::npos) << load.error;
    EXPECT_NE(load.error.find(c.named), std::string::npos) << load.error;
  }
}

// A number beyond a double's range is a content error naming the field, not an abort.
TEST(Layout, NumberTooLargeForADoubleIsNamed) {
  std::ifstream in(std::string(GW_CONTENT_DIR) + "/" + scenes::kLayoutFile);
  nlohmann::json good = nlohmann::json::parse(in);
  // A marker to find in the text. No double can hold 1e400, the largest being about 1.8e308, so
  // the number cannot be set in the tree and is written into the dumped text instead. The search
  // takes the first match, so the marker's digits must not turn up earlier in the file.
  good["rain"]["radius"] = 12345;
  std::string text = good.dump();
  text.replace(text.find("12345"), 5, "1e400");
  const scenes::LayoutLoad load = scenes::parseLayout(text);
  EXPECT_FALSE(load.ok());
  EXPECT_NE(load.error.find(scenes::kLayoutFile), std::string::npos) << load.error;
  EXPECT_NE(load.error.find("rain.radius"), std::string::npos) << load.error;
}

// The doors, props and story places of the other layout files keep within the checkpoint's level
// and their sizes in range; a repeated door name would leave the second day's doors to chance.
TEST(Layout, WorldAndMissionPlacesAreCheckedAgainstTheLevel) {
  const scenes::LayoutLoad shipped = scenes::loadLayout(GW_CONTENT_DIR);
  ASSERT_TRUE(shipped.ok()) << shipped.error;
  // The bounds for the other two files come from the checkpoint's layout, so that one has to load
  // first.
  const scenes::LevelBox level = scenes::levelBox(shipped.layout);
  const nlohmann::json world = shippedJson(scenes::kWorldLayoutFile);
  const nlohmann::json missions = shippedJson(scenes::kMissionLayoutFile);
  // Both helpers return just the error text, which is empty when the file is accepted.
  auto worldError = [&](const nlohmann::json& j) { return scenes::parseWorldLayout(j.dump(), level).error; };
  auto missionError = [&](const nlohmann::json& j) { return scenes::parseMissionLayout(j.dump(), level).error; };
  // The undamaged files must pass first, or a fault already in them could be reported in place of
  // the one a case makes.
  ASSERT_EQ(worldError(world), "");
  ASSERT_EQ(missionError(missions), "");
  struct Case {
    const char* what;
    // Chooses which of the two files the case damages, and with it the parser and the file name
    // expected in the error.
    bool inWorld;
    void (*breakIt)(nlohmann::json&);
    const char* named;
  };
  // The edits index into the shipped arrays, so the world file needs at least four sliding doors.
  // The repeated name is expected to be reported at the later door, which relies on "Door1"
  // belonging to one before index 3. The lantern heights lie on both sides of what is allowed: the
  // guard stands at about 12, so 11 is below the ground and 112 is 100 m above it.
  const Case cases[] = {
      {"gate hinge at 1e39", true, [](nlohmann::json& j) { j["hinged_gates"][0]["hinges"][1][2] = 1e39; },
       "hinged_gates[0].hinges[1][2]"},
      {"door far outside the level", true, [](nlohmann::json& j) { j["sliding_doors"][2]["pos"][0] = -9999999; },
       "sliding_doors[2].pos[0]"},
      {"negative zone size", true, [](nlohmann::json& j) { j["sliding_doors"][0]["zone"]["size"][1] = -2; },
       "sliding_doors[0].zone.size[1]"},
      {"zero door size", true, [](nlohmann::json& j) { j["sliding_doors"][1]["size"][0] = 0; },
       "sliding_doors[1].size[0]"},
      {"door sliding a kilometre", true, [](nlohmann::json& j) { j["sliding_doors"][3]["distance"] = 1000; },
       "sliding_doors[3].distance"},
      {"gate as tall as a tower block", true, [](nlohmann::json& j) { j["yard_gate"]["height"] = 1e6; },
       "yard_gate.height"},
      {"fireworks in orbit", true, [](nlohmann::json& j) { j["fireworks"][1] = 4e5; }, "fireworks[1]"},
      {"yaw beyond a float", true, [](nlohmann::json& j) { j["run_man"]["yaw"] = 1e39; }, "run_man.yaw"},
      {"repeated door name", true, [](nlohmann::json& j) { j["sliding_doors"][3]["name"] = "Door1"; },
       "sliding_doors[3].name"},
      {"Simon at 1e39", false, [](nlohmann::json& j) { j["simon"]["pos"][0] = 1e39; }, "simon.pos[0]"},
      {"meeting ring outside the level", false, [](nlohmann::json& j) { j["meet_simon"][2] = 5e6; }, "meet_simon[2]"},
      {"lantern under the ground", false, [](nlohmann::json& j) { j["lantern"][1] = 11; }, "lantern[1]"},
      {"lantern on a crate of 100 m", false, [](nlohmann::json& j) { j["lantern"][1] = 112; }, "lantern[1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json broken = c.inWorld ? world : missions;
    c.breakIt(broken);
    const std::string error = c.inWorld ? worldError(broken) : missionError(broken);
    // An accepted file gives an empty error, in which neither text can be found, so these two
    // checks also fail when the damage goes unnoticed.
    EXPECT_NE(error.find(c.inWorld ? scenes::kWorldLayoutFile : scenes::kMissionLayoutFile), std::string::npos)
        << error;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
}

// The props' file (content/layout/world.json): the shipped one loads with its ambient props, and a
// broken prop is refused naming the field.
TEST(WorldLayout, BrokenPropFieldsAreNamed) {
  const scenes::LayoutLoad checkpoint = scenes::loadLayout(GW_CONTENT_DIR);
  ASSERT_TRUE(checkpoint.ok()) << checkpoint.error;
  const scenes::LevelBox level = scenes::levelBox(checkpoint.layout);
  // Goes through the loader that reads from disk, while the cases below use the parser that takes
  // text; both need the level's bounds.
  const scenes::WorldLayoutLoad shipped = scenes::loadWorldLayout(GW_CONTENT_DIR, level);
  ASSERT_TRUE(shipped.ok()) << shipped.error;
  // The cases below edit the first sign and the first room, so both lists need an entry.
  EXPECT_FALSE(shipped.layout.noEntry.empty());
  EXPECT_FALSE(shipped.layout.rooms.empty());
  std::ifstream in(std::string(GW_CONTENT_DIR) + "/" + scenes::kWorldLayoutFile);
  const nlohmann::json good = nlohmann::json::parse(in);
  struct Case {
    const char* what;
    void (*breakIt)(nlohmann::json&);
    const char* named;
  };
  // The faults here depend on the kind of prop: a period too short for the toy's claps, a required
  // part left out, a mission number past the last one. The flat room has only its middle size set
  // to zero, and its expected path stops at the size, so an error with or without the index
  // passes.
  const Case cases[] = {
      {"toy that claps faster than its claps", [](nlohmann::json& j) { j["monkey_toy"]["period"] = 0.5; },
       "monkey_toy.period"},
      {"ghost without its touch zone", [](nlohmann::json& j) { j["ghost"].erase("touch"); }, "ghost.touch"},
      {"sign with two numbers",
       [](nlohmann::json& j) {
         j["no_entry"][0]["sign"] = {1, 2};
       },
       "no_entry[0].sign"},
      {"mission past the story", [](nlohmann::json& j) { j["rooms"][0]["mission"] = 21; }, "rooms[0].mission"},
      {"flat room", [](nlohmann::json& j) { j["rooms"][0]["size"][1] = 0; }, "rooms[0].size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json broken = good;
    c.breakIt(broken);
    const scenes::WorldLayoutLoad load = scenes::parseWorldLayout(broken.dump(), level);
    // Refusal is checked apart from the message, so an error text on a layout that still counts as
    // loaded would not pass.
    EXPECT_FALSE(load.ok());
    EXPECT_NE(load.error.find(scenes::kWorldLayoutFile), std::string::npos) << load.error;
    EXPECT_NE(load.error.find(c.named), std::string::npos) << load.error;
  }
}

}  // namespace
