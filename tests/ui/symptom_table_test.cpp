// The tablet's table: broken content is refused naming the file and the field, and the game's own
// table has an entry for every infection the schedule brings, shown by the day it first comes.
#include "ui/symptom_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// Builds a whole table with one valid entry. The change is spliced in after the first shape, still
// inside the icon list, so text that begins with a comma and a brace becomes the second shape.
// That is why the errors below speak of icon[1]. An empty change leaves the entry valid.
std::string entry(const std::string& change) {
  return R"({"symptoms": [{"id": "GreenSkin", "type": "Human", "level": 1, "unlocked": true,
    "name": "Green skin", "name_rus": "Зелёная кожа", "description": "d", "description_rus": "о",
    "icon": [{"shape": "circle", "at": [64, 64], "r": 30, "color": "#44aa44"})" +
         change + "]}]}";
}

TEST(SymptomTable, ParsesAnEntryAndPaintsItsIcon) {
  const gw::SymptomTableLoad t = gw::parseSymptomTable(entry(""));
  ASSERT_TRUE(t.ok()) << t.error;
  ASSERT_EQ(t.symptoms.size(), 1u);
  const gw::Symptomps& s = t.symptoms[0];
  EXPECT_EQ(s.name_rus, "Зелёная кожа");
  ASSERT_TRUE(s.icon);
  EXPECT_EQ(s.icon->width, gw::kIconSize);
  // The circle has its centre at (64, 64) and a radius of 30, so this pixel is covered. The one at
  // (2, 2) lies about 88 pixels from the centre and must stay transparent.
  EXPECT_GT(s.icon->pixel(64, 64).a, 0.9f);
  EXPECT_LT(s.icon->pixel(2, 2).a, 0.1f);
}

// One refused table: the name becomes part of the test's name, so it may hold only letters and
// digits, and the message is a fragment that the error has to contain.
struct Broken {
  const char* name;
  std::string text;
  const char* message;
};

class SymptomTableBroken : public ::testing::TestWithParam<Broken> {};

TEST_P(SymptomTableBroken, IsRefusedNamingTheField) {
  const gw::SymptomTableLoad t = gw::parseSymptomTable(GetParam().text);
  EXPECT_FALSE(t.ok());
  // One bad field refuses the whole table. The first shape in most of these texts is valid, yet no
  // partly read entry may come out.
  EXPECT_TRUE(t.symptoms.empty());
  EXPECT_NE(t.error.find("symptoms.json"), std::string::npos) << t.error;
  EXPECT_NE(t.error.find(GetParam().message), std::string::npos) << t.error;
}

// The shape cases add their fault through entry(), while a missing name or a wrong kind needs a
// full text of its own. Text that is not JSON has no field to name, so that case looks for the
// file name alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SymptomTableBroken,
    ::testing::Values(
        Broken{"UnknownShape", entry(R"(, {"shape": "star", "color": "#ffffff"})"), "icon[1].shape"},
        Broken{"BadColour", entry(R"(, {"shape": "circle", "at": [1, 1], "r": 2, "color": "#12345g"})"),
               "icon[1].color"},
        Broken{"ShortPolygon", entry(R"(, {"shape": "polygon", "points": [[0, 0], [1, 1]], "color": "#ffffff"})"),
               "icon[1].points"},
        Broken{"MissingRussianName",
               R"({"symptoms": [{"id": "A", "type": "Human", "level": 1, "name": "a", "description": "d",
                  "description_rus": "о", "icon": [{"shape": "circle", "at": [1, 1], "r": 2, "color": "#fff000"}]}]})",
               "name_rus"},
        Broken{"UnknownDayKind",
               R"({"symptoms": [{"id": "A", "type": "Boat", "level": 1, "name": "a", "name_rus": "а",
                  "description": "d", "description_rus": "о", "icon": []}]})",
               "type"},
        Broken{"NotJson", "{", "symptoms.json"},
        // Numbers beyond a float or far off the icon: the painter turns them into
        // pixel bounds and loops over them.
        Broken{"RadiusBeyondAFloat", entry(R"(, {"shape": "circle", "at": [1, 1], "r": 1e39, "color": "#ffffff"})"),
               "icon[1].r"},
        Broken{"PlaceFarOffTheIcon",
               entry(R"(, {"shape": "line", "from": [-3e9, 0], "to": [9, 9], "width": 2, "color": "#ffffff"})"),
               "icon[1].from[0]"},
        Broken{"NegativeRectSize",
               entry(R"(, {"shape": "rect", "at": [1, 1], "size": [-5, 4], "radius": 0, "color": "#ffffff"})"),
               "icon[1].size[0]"},
        Broken{"NegativeRingWidth",
               entry(R"(, {"shape": "ring", "at": [1, 1], "r": 4, "width": -1, "color": "#ffffff"})"), "icon[1].width"},
        Broken{"HugePolygon",
               entry(R"(, {"shape": "polygon", "points": [)" +
                     [] {
                       // Builds 5000 points of the form [x, 3], with x running from 0 to 127 over
                       // and over. The coordinates stay small, so the number of points is what
                       // gets the polygon refused. The first point goes without the leading comma.
                       std::string pts;
                       for (int i = 0; i < 5000; ++i) pts += (i ? ", [" : "[") + std::to_string(i % 128) + ", 3]";
                       return pts;
                     }() +
                     R"(], "color": "#ffffff"})"),
               "icon[1].points"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be opened gives an empty string, which the JSON parser then rejects with an
// exception, so a wrong path cannot pass as an empty schedule.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first day each infection comes, by the schedule's rule for choosing a day's list.
std::map<std::string, int> firstDays(const nlohmann::json& lists, const char* dayList, const char* field,
                                     bool survivors) {
  std::map<std::string, int> first;
  // Survivors come on odd days and vehicles on even ones, and list 0 is never used. With four
  // lists, survivor days 1, 3 and 5 read lists 1, 2 and 3, and day 7 would need list 4, so the
  // loop breaks. Vehicle days 2, 4 and 6 read the same indices, and the loop condition ends it
  // before day 8.
  for (int day = survivors ? 1 : 2; day < 2 * static_cast<int>(lists.size()); day += 2) {
    const size_t list = survivors ? (day + 1) / 2 : day / 2;
    if (list >= lists.size()) break;
    for (const auto& e : lists[list][dayList]) {
      const std::string kind = e.value(field, "None");
      // Days are visited in rising order, so keeping the first day found for a kind keeps the
      // earliest. An entry without the field counts as "None" and is skipped.
      if (kind != "None" && !first.count(kind)) first[kind] = day;
    }
  }
  return first;
}

TEST(SymptomTable, TheGamesTableCoversEveryInfectionOfTheScheduleByItsFirstDay) {
  const gw::SymptomTableLoad t = gw::loadSymptomTable(GW_CONTENT_DIR);
  ASSERT_TRUE(t.ok()) << t.error;
  const auto survivors = nlohmann::json::parse(readFile(GW_CONTENT_DIR "/schedule/survivor_days.json"));
  const auto vehicles = nlohmann::json::parse(readFile(GW_CONTENT_DIR "/schedule/vehicle_days.json"));
  // The assertion inside returns from this lambda alone, so a missing survivor entry ends that
  // pass but the vehicles are still checked. Entries are matched by id and kind together.
  auto check = [&](const std::map<std::string, int>& first, gw::ManagerGameType kind) {
    for (const auto& [id, day] : first) {
      const gw::Symptomps* found = nullptr;
      for (const gw::Symptomps& s : t.symptoms)
        if (s.id == id && s.type == kind) found = &s;
      ASSERT_NE(found, nullptr) << id << " comes on day " << day << " but the tablet has no entry";
      EXPECT_TRUE(found->unlocked) << id;
      // The level is the day from which the tablet shows the entry. An infection that first comes
      // on day 3 passes with level 1 or 3 and fails with level 4.
      EXPECT_LE(found->level, day) << id << " comes on day " << day << " before the tablet shows it";
    }
  };
  check(firstDays(survivors["ListHuman"], "dayList", "infected_type", true), gw::ManagerGameType::Human);
  check(firstDays(vehicles["ListVehicle"], "dayListVehicle", "vehicle_infected", false), gw::ManagerGameType::Vehicle);
}

}  // namespace
