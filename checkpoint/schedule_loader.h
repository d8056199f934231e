// Loading the day schedule from content/schedule/.
//
//   survivor_days.json    {"ListHuman": [{"note": "...", "dayList": [survivor, ...]}, ...]}
//   vehicle_days.json     {"ListVehicle": [{"note": "...", "dayListVehicle": [vehicle, ...]}, ...]}
//   vehicle_models.json   {"Vehicle_Type": [model, ...]}
//   departing_lines.json  {"dialoglist_Infected": [line, ...], "dialoglist_safezone": [line, ...]}
//
// survivor: {"TalkText_ENG", "TalkText_RUS", "TalkClip": speaker (absent: silent), "infected_type",
//            "sickType", "eventType", "stufftype", "nudetype"}; all but infected_type default to None.
// vehicle:  {"type", "istScenario", "Scenario_Num", "vehicle_infected", "Armored"}; only type is needed.
// model:    {"VehicleType", "Prefab": template name, "cargo": [Vehicle.Infected, ...],
//            "scenarios": [{"name", "inf_type"}, ...], "armor": bool}
// line:     {"Text_ENG", "Text_RUS", "Clip": speaker}
// A speaker is a preset of the voice table (voices.json), such as "survivor_old_woman".
// Enumerators are written by name; a voiced line speaks its English text with the named speaker.
//
// The loader refuses the whole schedule on the first fault and says which file and field is wrong;
// the caller logs the message and does not start the day.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "checkpoint/schedule_types.h"

namespace gw {

// One content file: the name used in messages and its text.
struct ScheduleSource {
  std::string file;
  std::string text;
};

// The four files of a schedule, and the speakers a voiced line may name.
struct ScheduleSources {
  ScheduleSource survivorDays;
  ScheduleSource vehicleDays;
  ScheduleSource vehicleModels;
  ScheduleSource departingLines;
  std::set<std::string, std::less<>> speakers;  // empty: any speaker is accepted
  // Whether a model's "Prefab" names a template the game can build; empty: any name is accepted.
  std::function<bool(std::string_view)> knownTemplate = nullptr;
};

// Limits on the sizes of a schedule, so a broken file is refused rather than filling memory.
inline constexpr size_t kMaxScheduleDays = 1000;  // lists of a schedule
inline constexpr size_t kMaxDayVisitors = 500;    // entries of one day's list
inline constexpr size_t kMaxTableRows = 500;      // rows of the model table, lines of a pool

// A loaded schedule, or the message saying why it was refused.
struct ScheduleLoad {
  Schedule schedule;
  std::string error;

  bool ok() const { return error.empty(); }
};

// Paths of the schedule files relative to the content folder.
inline constexpr const char* kSurvivorDaysFile = "schedule/survivor_days.json";
inline constexpr const char* kVehicleDaysFile = "schedule/vehicle_days.json";
inline constexpr const char* kVehicleModelsFile = "schedule/vehicle_models.json";
inline constexpr const char* kDepartingLinesFile = "schedule/departing_lines.json";
// The speech module's table of speaker presets; its names are the speakers a line may use.
inline constexpr const char* kVoicesFile = "voices.json";

// Reads and checks the schedule under contentDir (an unreadable file is refused like a broken one).
// When the voice table is present, every voiced line must name one of its speakers; when
// knownTemplate is given, every model's template must be one it knows.
ScheduleLoad loadSchedule(const std::filesystem::path& contentDir,
                          std::function<bool(std::string_view)> knownTemplate = {});

// Parses and checks a schedule from its file texts.
ScheduleLoad parseSchedule(const ScheduleSources& sources);

}  // namespace gw
