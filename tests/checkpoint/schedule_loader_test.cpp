/*
 * Feeds small in-memory schedules to parseSchedule and checks the records it builds or the exact
 * error text it returns. Fixture keeps the four content files as JSON trees, and sources() turns
 * them into text, so a test edits the trees first and calls sources() afterwards. One test reads
 * the untouched fixture, a table of broken cases changes one detail at a time, and the last test
 * covers text that cannot be parsed and a folder that does not exist.
 */
#include "checkpoint/schedule_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>

namespace gw {
namespace {

using nlohmann::json;

// A small schedule that passes every check; each broken case changes one thing in it.
struct Fixture {
  // Day 1 runs Bite, None, Mutant, which is the infected, healthy, infected order that the guided
  // first shift demands, so changing one of these infections can trip that check instead of the
  // one under test. List 0 is the base list and may be empty. Only the middle survivor has a
  // voice.
  json survivors = json::parse(R"({"ListHuman": [
    {"note": "base", "dayList": []},
    {"dayList": [
      {"infected_type": "Bite"},
      {"infected_type": "None", "TalkText_ENG": "Hello", "TalkText_RUS": "Привет", "TalkClip": "survivor_man",
       "sickType": "Cough", "stufftype": "Backet"},
      {"infected_type": "Mutant"}]}]})");
  // Day 1 is clean, infected, clean, as the guided vehicle day requires. Day 2 holds a single
  // vehicle that leaves out vehicle_infected, because its infection comes from scenario 0 of the
  // Regular model.
  json vehicles = json::parse(R"({"ListVehicle": [
    {"dayListVehicle": []},
    {"dayListVehicle": [{"type": "Moto"}, {"type": "Regular", "vehicle_infected": "Green"}, {"type": "Moto"}]},
    {"dayListVehicle": [{"type": "Regular", "istScenario": true, "Scenario_Num": 0, "Armored": true}]}]})");
  // Regular can hide Green, wear armour and play one scenario. Moto leaves out all three fields,
  // and the cases about cargo, armour and scenarios rely on those defaults to have Moto refused.
  json models = json::parse(R"({"Vehicle_Type": [
    {"VehicleType": "Regular", "Prefab": "Vehicle_Regular", "cargo": ["Green"], "armor": true,
     "scenarios": [{"name": "boot", "inf_type": "Zombie"}]},
    {"VehicleType": "Moto", "Prefab": "Vehicle_Moto"}]})");
  // Each pool holds one line, the smallest number accepted, so emptying or erasing a pool is
  // enough to break it.
  json lines = json::parse(R"({
    "dialoglist_Infected": [{"Text_ENG": "No", "Text_RUS": "Нет", "Clip": "survivor_man"}],
    "dialoglist_safezone": [{"Text_ENG": "Yes", "Text_RUS": "Да", "Clip": "survivor_woman"}]})");
  // Left empty, this set switches the speaker check off: the untouched fixture loads although its
  // speakers are not listed here. The check takes effect once a case fills the set.
  std::set<std::string, std::less<>> speakers;
  // Stands in for the game's template registry. It knows the two prefabs named in models and
  // refuses every other name, which is how "Vehicle_Mopd" fails.
  std::function<bool(std::string_view)> knownTemplate = [](std::string_view name) {
    return name == "Vehicle_Regular" || name == "Vehicle_Moto";
  };

  // The trees are dumped at the moment of the call, so a later edit to the fixture does not reach
  // sources already made.
  ScheduleSources sources() const {
    return {{"survivor_days.json", survivors.dump()},
            {"vehicle_days.json", vehicles.dump()},
            {"vehicle_models.json", models.dump()},
            {"departing_lines.json", lines.dump()},
            speakers,
            knownTemplate};
  }
};

// Fields left out of the JSON must come back as their defaults, and references between the files
// must resolve.
TEST(ScheduleLoader, ReadsRecordsWithTheirDefaults) {
  const ScheduleLoad load = parseSchedule(Fixture().sources());
  ASSERT_TRUE(load.ok()) << load.error;
  const Schedule& s = load.schedule;
  // Fatal on purpose, since the lines below index list 1 and would read past the end of a shorter
  // vector.
  ASSERT_EQ(s.ListHuman.size(), 2u);
  EXPECT_TRUE(s.ListHuman[0].dayList.empty());
  // This entry states only infected_type, so the values checked next are defaults.
  const SpawnListHuman& silent = s.ListHuman[1].dayList[0];
  EXPECT_EQ(silent.infected_type, HumanInfected::Bite);
  EXPECT_EQ(silent.sickType, HumanSickType::None);
  EXPECT_TRUE(silent.TalkClip.empty());
  const SpawnListHuman& voiced = s.ListHuman[1].dayList[1];
  EXPECT_EQ(voiced.TalkClip.speaker, "survivor_man");
  EXPECT_EQ(voiced.TalkClip.text, "Hello");  // the voice speaks the English line in both languages
  EXPECT_EQ(voiced.TalkText_RUS, "Привет");
  EXPECT_EQ(voiced.stufftype, HumanStuffType::Backet);

  const SpawnListVehicle& scenario = s.ListVehicle[2].dayListVehicle[0];
  EXPECT_TRUE(scenario.istScenario);
  EXPECT_TRUE(scenario.Armored);
  ASSERT_NE(s.model(ManagerVehicleType::Regular), nullptr);
  EXPECT_EQ(s.model(ManagerVehicleType::Regular)->Prefab, "Vehicle_Regular");
  // The entry states no cargo of its own. With istScenario set and Scenario_Num 0, the infection
  // is taken from scenarios[0] of Regular, "boot", which gives Zombie.
  EXPECT_EQ(entryInfection(scenario, *s.model(scenario.type)), VehicleInfected::Zombie);
  // Horse is a valid enumerator without a row in Vehicle_Type, so the lookup answers null and
  // callers must check for it.
  EXPECT_EQ(s.model(ManagerVehicleType::Horse), nullptr);
  EXPECT_EQ(s.dialoglist_safezone[0].Clip.text, "Yes");
}

// One row of the table below: breakIt edits a fresh fixture in place, and what only labels a
// failure in the test output.
struct BrokenCase {
  const char* what;
  std::function<void(Fixture&)> breakIt;
  const char* message;  // the whole message after the file name
};

// Messages are compared whole, so rewording an error in the loader means changing its row here.
// Indices in the paths count from zero, and ListHuman[1] is the first scheduled day.
TEST(ScheduleLoader, BrokenContentIsRefusedNamingFileAndField) {
  const BrokenCase cases[] = {
      {"unknown enumerator", [](Fixture& f) { f.survivors["ListHuman"][1]["dayList"][2]["infected_type"] = "Mutnat"; },
       "survivor_days.json: ListHuman[1].dayList[2].infected_type: unknown Human.Infected \"Mutnat\""},
      {"number for a name", [](Fixture& f) { f.survivors["ListHuman"][1]["dayList"][0]["infected_type"] = 2; },
       "survivor_days.json: ListHuman[1].dayList[0].infected_type: must be a Human.Infected name"},
      {"misspelt field", [](Fixture& f) { f.survivors["ListHuman"][1]["dayList"][0]["stuffType"] = "Cat"; },
       "survivor_days.json: ListHuman[1].dayList[0].stuffType: unknown field"},
      {"missing infection", [](Fixture& f) { f.survivors["ListHuman"][1]["dayList"][0].erase("infected_type"); },
       "survivor_days.json: ListHuman[1].dayList[0].infected_type: missing"},
      {"voiced greeting without text",
       [](Fixture& f) { f.survivors["ListHuman"][1]["dayList"][1]["TalkText_RUS"] = ""; },
       "survivor_days.json: ListHuman[1].dayList[1].TalkText_RUS: a voiced line needs its text"},
      {"note that is not a text", [](Fixture& f) { f.survivors["ListHuman"][0]["note"] = 5; },
       "survivor_days.json: ListHuman[0].note: must be a text"},
      {"schedule with only the base list", [](Fixture& f) { f.survivors["ListHuman"].erase(1); },
       "survivor_days.json: ListHuman: needs the base list 0 and at least one scheduled day"},
      {"guided survivor day in the wrong order",
       [](Fixture& f) { f.survivors["ListHuman"][1]["dayList"][0]["infected_type"] = "None"; },
       "survivor_days.json: ListHuman[1].dayList: the guided first shift needs at least three visitors, infected, "
       "healthy, infected"},
      {"root that is not an object", [](Fixture& f) { f.survivors = json::array(); },
       "survivor_days.json: must be an object"},
      {"empty scheduled day", [](Fixture& f) { f.vehicles["ListVehicle"][2]["dayListVehicle"] = json::array(); },
       "vehicle_days.json: ListVehicle[2].dayListVehicle: a scheduled day needs at least one vehicle"},
      {"model without a row", [](Fixture& f) { f.vehicles["ListVehicle"][2]["dayListVehicle"][0]["type"] = "Horse"; },
       "vehicle_days.json: ListVehicle[2].dayListVehicle[0].type: Manager.VehicleType \"Horse\" has no row in "
       "Vehicle_Type"},
      {"scenario past the list",
       [](Fixture& f) { f.vehicles["ListVehicle"][2]["dayListVehicle"][0]["Scenario_Num"] = 1; },
       "vehicle_days.json: ListVehicle[2].dayListVehicle[0].Scenario_Num: model Regular has no scenario 1 (it has 1)"},
      {"scenario of a model without any",
       [](Fixture& f) { f.vehicles["ListVehicle"][1]["dayListVehicle"][0]["istScenario"] = true; },
       "vehicle_days.json: ListVehicle[1].dayListVehicle[0]: model Moto has no scenario 0 (it has 0)"},
      {"fractional scenario",
       [](Fixture& f) { f.vehicles["ListVehicle"][2]["dayListVehicle"][0]["Scenario_Num"] = 0.5; },
       "vehicle_days.json: ListVehicle[2].dayListVehicle[0].Scenario_Num: must be a whole number"},
      {"cargo the model cannot hide",
       [](Fixture& f) { f.vehicles["ListVehicle"][1]["dayListVehicle"][0]["vehicle_infected"] = "InfectedFruit"; },
       "vehicle_days.json: ListVehicle[1].dayListVehicle[0].vehicle_infected: model Moto has no hiding place for "
       "InfectedFruit"},
      {"armour the model lacks",
       [](Fixture& f) { f.vehicles["ListVehicle"][1]["dayListVehicle"][2]["Armored"] = true; },
       "vehicle_days.json: ListVehicle[1].dayListVehicle[2].Armored: model Moto has no armour plates"},
      {"flag written as text", [](Fixture& f) { f.vehicles["ListVehicle"][2]["dayListVehicle"][0]["Armored"] = "yes"; },
       "vehicle_days.json: ListVehicle[2].dayListVehicle[0].Armored: must be true or false"},
      {"guided vehicle day infected by its scenario",
       [](Fixture& f) {
         // No Scenario_Num is given, so scenario 0 applies and its Zombie makes the day clean,
         // infected, infected. The order check must therefore look at the scenario's infection and
         // not only at vehicle_infected.
         f.vehicles["ListVehicle"][1]["dayListVehicle"][2] = {{"type", "Regular"}, {"istScenario", true}};
       },
       "vehicle_days.json: ListVehicle[1].dayListVehicle: the guided first shift needs at least three visitors, "
       "clean, infected, clean"},
      {"model without template", [](Fixture& f) { f.models["Vehicle_Type"][1].erase("Prefab"); },
       "vehicle_models.json: Vehicle_Type[1].Prefab: missing"},
      {"template the game cannot build", [](Fixture& f) { f.models["Vehicle_Type"][1]["Prefab"] = "Vehicle_Mopd"; },
       "vehicle_models.json: Vehicle_Type[1].Prefab: names no known template \"Vehicle_Mopd\""},
      {"number beyond 64 bits",
       [](Fixture& f) { f.vehicles["ListVehicle"][2]["dayListVehicle"][0]["Scenario_Num"] = 18446744073709551615ull; },
       "vehicle_days.json: ListVehicle[2].dayListVehicle[0].Scenario_Num: is out of the 32-bit range"},
      {"day beyond any shift",
       [](Fixture& f) {
         // The additions go behind the three guided visitors, so their order still holds and only
         // the size is wrong: 3 + 501 = 504, above the limit of 500.
         for (int i = 0; i < 501; ++i) f.survivors["ListHuman"][1]["dayList"].push_back({{"infected_type", "None"}});
       },
       "survivor_days.json: ListHuman[1].dayList: holds more than 500 visitors"},
      {"unknown cargo kind", [](Fixture& f) { f.models["Vehicle_Type"][0]["cargo"][0] = "Greens"; },
       "vehicle_models.json: Vehicle_Type[0].cargo[0]: unknown Vehicle.Infected \"Greens\""},
      {"empty line pool", [](Fixture& f) { f.lines["dialoglist_safezone"] = json::array(); },
       "departing_lines.json: dialoglist_safezone: needs at least one line"},
      {"line without a voice", [](Fixture& f) { f.lines["dialoglist_Infected"][0].erase("Clip"); },
       "departing_lines.json: dialoglist_Infected[0].Clip: missing"},
      {"speaker the voice table lacks",
       [](Fixture& f) {
         // Filling the set turns the check on. Both speakers used elsewhere in the fixture are
         // listed, so the changed line below is the only one that can fail.
         f.speakers = {"survivor_man", "survivor_woman"};
         f.lines["dialoglist_safezone"][0]["Clip"] = "survivor_young";
       },
       "departing_lines.json: dialoglist_safezone[0].Clip: speaker \"survivor_young\" is not in voices.json"},
      {"pool missing", [](Fixture& f) { f.lines.erase("dialoglist_Infected"); },
       "departing_lines.json: dialoglist_Infected: missing"},
  };
  for (const auto& c : cases) {
    // All rows share the same expectations, so without this trace a failure would not say which
    // row caused it.
    SCOPED_TRACE(c.what);
    // Built anew for each row, so one row's damage cannot leak into the next.
    Fixture f;
    c.breakIt(f);
    const ScheduleLoad load = parseSchedule(f.sources());
    EXPECT_FALSE(load.ok());
    EXPECT_EQ(load.error, c.message);
    EXPECT_TRUE(load.schedule.ListHuman.empty());  // nothing of a refused schedule is kept
  }
}

TEST(ScheduleLoader, UnreadableTextIsRefused) {
  ScheduleSources sources = Fixture().sources();
  // The text stops inside an open array, which no JSON tree could produce, so the dumped text is
  // overwritten directly.
  sources.departingLines.text = "{\"dialoglist_Infected\": [";
  const ScheduleLoad broken = parseSchedule(sources);
  // rfind with position 0 can match only at the start, which makes this a prefix test. The
  // parser's own description follows the prefix and is left unchecked.
  EXPECT_EQ(broken.error.rfind("departing_lines.json: not valid JSON: ", 0), 0u) << broken.error;

  // A number too large for a double names its field instead of aborting the game.
  Fixture f;
  // A marker whose digits occur nowhere else in the vehicle text. The tree cannot hold 1e400, as a
  // double ends near 1.8e308, so the number is swapped in after dumping.
  f.vehicles["ListVehicle"][2]["dayListVehicle"][0]["Scenario_Num"] = 12345;
  sources = f.sources();
  // The 5 is the length of the marker. If the marker were not found, replace would throw instead
  // of leaving the text unchanged.
  sources.vehicleDays.text.replace(sources.vehicleDays.text.find("12345"), 5, "1e400");
  const ScheduleLoad overflow = parseSchedule(sources);
  EXPECT_EQ(overflow.error.rfind("vehicle_days.json: ListVehicle[2].dayListVehicle[0].Scenario_Num: cannot be read", 0),
            0u)
      << overflow.error;

  // Goes through the file reader instead of parseSchedule. The message carries the full path, and
  // the survivor days are the file it names although the whole folder is absent.
  const ScheduleLoad missing = loadSchedule("/nonexistent/content");
  EXPECT_EQ(missing.error, "/nonexistent/content/schedule/survivor_days.json: cannot be read");
}

}  // namespace
}  // namespace gw
