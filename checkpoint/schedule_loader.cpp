/*
 * Turns the JSON content files into a Schedule and refuses the lot on the first fault.
 * loadSchedule reads the file texts and the speaker names, then hands them to parseSchedule, which
 * can also be called directly with texts already in memory. There each file is parsed and its root
 * passed to a reader that fills the shared Schedule. Readers report faults through
 * ContentNode::fail, and the code after such a call relies on it not returning; parseSchedule
 * catches the ContentError and turns it into the error message. Models must be read before vehicle
 * days, which look them up.
 */
#include "checkpoint/schedule_loader.h"

#include <array>
#include <fstream>
#include <sstream>

#include "checkpoint/content_reader.h"

namespace gw {

namespace {

// The guided first shifts allow exactly one verdict per visitor, in this order (true: liquidation).
constexpr std::array<bool, 3> kGuidedSurvivorVerdicts = {true, false, true};
constexpr std::array<bool, 3> kGuidedVehicleVerdicts = {false, true, false};

using Speakers = std::set<std::string, std::less<>>;

// A voiced line: the member names the speaker; the clip speaks the English text.
VoiceClip readClip(const ContentNode& owner, std::string_view key, const std::string& english,
                   const Speakers& speakers) {
  // A missing field and an explicit null both mean a silent line, whereas an empty string is
  // refused below as a likely slip.
  if (!owner.has(key) || owner.at(key).json().is_null()) return {};
  const ContentNode clip = owner.at(key);
  std::string speaker = clip.text();
  if (speaker.empty()) clip.fail("names no speaker (leave the field out for a silent line)");
  if (!speakers.empty() && !speakers.contains(speaker))
    clip.fail("speaker \"" + speaker + "\" is not in " + kVoicesFile);
  // VoiceClip::empty() looks at the text alone, so a speaker with empty English text would count
  // as silent. Callers therefore read the text with readVoicedText first.
  return VoiceClip{std::move(speaker), english};
}

// A subtitle that must exist because its line is voiced.
std::string readVoicedText(const ContentNode& owner, std::string_view key) {
  const ContentNode node = owner.at(key);
  std::string text = node.text();
  if (text.empty()) node.fail("a voiced line needs its text");
  return text;
}

SpawnListHuman readSurvivor(const ContentNode& n, const Speakers& speakers) {
  n.requireObject(
      {"TalkText_ENG", "TalkText_RUS", "TalkClip", "infected_type", "sickType", "eventType", "stufftype", "nudetype"});
  SpawnListHuman s;
  // Settled before the texts are read, because a voice makes both subtitles compulsory, while a
  // silent survivor may leave either out.
  const bool voiced = n.has("TalkClip") && !n.at("TalkClip").json().is_null();
  s.TalkText_ENG = voiced ? readVoicedText(n, "TalkText_ENG") : n.textOr("TalkText_ENG", "");
  s.TalkText_RUS = voiced ? readVoicedText(n, "TalkText_RUS") : n.textOr("TalkText_RUS", "");
  s.TalkClip = readClip(n, "TalkClip", s.TalkText_ENG, speakers);
  s.infected_type = n.at("infected_type").enumerator<HumanInfected>();
  s.sickType = n.enumeratorOr("sickType", HumanSickType::None);
  s.eventType = n.enumeratorOr("eventType", HumanEventType::None);
  s.stufftype = n.enumeratorOr("stufftype", HumanStuffType::None);
  s.nudetype = n.enumeratorOr("nudetype", HumanNudeType::None);
  return s;
}

// The elements of a list of at most max entries.
std::vector<ContentNode> bounded(const ContentNode& list, size_t max, std::string_view what) {
  // The limit itself is allowed: with a max of 500, 500 entries pass and 501 are refused.
  auto out = list.elements();
  if (out.size() > max) list.fail("holds more than " + std::to_string(max) + " " + std::string(what));
  return out;
}

// Reads one row of the model table. Its cargo, scenarios and armor are what readVehicle later
// holds vehicle entries against, so a row that leaves them out offers none of these.
VehicleList readModel(const ContentNode& n, const std::function<bool(std::string_view)>& knownTemplate) {
  n.requireObject({"VehicleType", "Prefab", "cargo", "scenarios", "armor"});
  VehicleList m;
  m.VehicleType = n.at("VehicleType").enumerator<ManagerVehicleType>();
  m.Prefab = n.at("Prefab").text();
  if (m.Prefab.empty()) n.at("Prefab").fail("names no template");
  if (knownTemplate && !knownTemplate(m.Prefab)) n.at("Prefab").fail("names no known template \"" + m.Prefab + "\"");
  if (n.has("cargo"))
    for (const auto& kind : n.at("cargo").elements()) m.cargo.push_back(kind.enumerator<VehicleInfected>());
  if (n.has("scenarios"))
    for (const auto& sc : n.at("scenarios").elements()) {
      sc.requireObject({"name", "inf_type"});
      // File order is kept because Scenario_Num is an index into this list.
      m.scenarios.push_back({sc.textOr("name", ""), sc.at("inf_type").enumerator<VehicleInfected>()});
    }
  m.armor = n.flagOr("armor", false);
  return m;
}

// A vehicle entry, checked against the model it asks for.
SpawnListVehicle readVehicle(const ContentNode& n, const Schedule& schedule) {
  // Needs schedule.Vehicle_Type to be filled already, since the entry is judged by what its model
  // offers.
  n.requireObject({"type", "istScenario", "Scenario_Num", "vehicle_infected", "Armored"});
  SpawnListVehicle v;
  const ContentNode typeNode = n.at("type");
  v.type = typeNode.enumerator<ManagerVehicleType>();
  v.istScenario = n.flagOr("istScenario", false);
  v.Scenario_Num = n.integerOr("Scenario_Num", 0);
  v.vehicle_infected = n.enumeratorOr("vehicle_infected", VehicleInfected::None);
  v.Armored = n.flagOr("Armored", false);

  const std::string typeName(enumName(v.type));
  const VehicleList* model = schedule.model(v.type);
  if (!model) typeNode.fail("Manager.VehicleType \"" + typeName + "\" has no row in Vehicle_Type");
  // A scenario entry is checked by its index alone and its vehicle_infected is not looked at,
  // matching entryInfection, which ignores that field for scenarios. With two scenarios, 0 and 1
  // pass and 2 is refused.
  if (v.istScenario) {
    const int count = static_cast<int>(model->scenarios.size());
    // Scenario_Num may be absent and still fail: its default 0 is out of range for a model without
    // scenarios. The message then points at the whole entry, as there is no field to point at.
    if (v.Scenario_Num < 0 || v.Scenario_Num >= count)
      (n.has("Scenario_Num") ? n.at("Scenario_Num") : n)
          .fail("model " + typeName + " has no scenario " + std::to_string(v.Scenario_Num) + " (it has " +
                std::to_string(count) + ")");
  } else if (!model->canHide(v.vehicle_infected)) {
    // The field must be present here: left out, it defaults to None, which canHide accepts for any
    // model.
    n.at("vehicle_infected")
        .fail("model " + typeName + " has no hiding place for " + std::string(enumName(v.vehicle_infected)));
  }
  // Likewise reached only when Armored was written, because its default is false.
  if (v.Armored && !model->armor) n.at("Armored").fail("model " + typeName + " has no armour plates");
  return v;
}

DialogsLine readLine(const ContentNode& n, const Speakers& speakers) {
  n.requireObject({"Text_ENG", "Text_RUS", "Clip"});
  DialogsLine line;
  line.Text_ENG = readVoicedText(n, "Text_ENG");
  line.Text_RUS = readVoicedText(n, "Text_RUS");
  line.Clip = readClip(n, "Clip", line.Text_ENG, speakers);
  // The English text is known to be non-empty by now, so an empty clip can only mean that Clip was
  // absent or null.
  if (line.Clip.empty()) n.at("Clip").fail("a departing line needs a voice");
  return line;
}

// A schedule: the base list 0 and at least one scheduled day, each scheduled day not empty.
template <class Day, class Entry, class Read>
std::vector<Day> readDays(const ContentNode& root, std::string_view key, std::string_view entriesKey,
                          std::vector<Entry> Day::*entries, std::string_view visitors, Read read) {
  // Shared by both kinds of day: entries is a pointer to the member list to fill, and read
  // converts one element of it.
  const ContentNode list = root.at(key);
  const auto days = bounded(list, kMaxScheduleDays, "days");
  if (days.size() < 2) list.fail("needs the base list 0 and at least one scheduled day");
  std::vector<Day> out;
  for (size_t k = 0; k < days.size(); ++k) {
    days[k].requireObject({"note", entriesKey});
    // The value is dropped; the call is made so that a note of the wrong type is still refused.
    days[k].textOr("note", "");  // a remark for the content author, but still a text
    const ContentNode entryList = days[k].at(entriesKey);
    Day day;
    for (const auto& e : bounded(entryList, kMaxDayVisitors, "visitors")) (day.*entries).push_back(read(e));
    // List 0 may be empty, but from k = 1 on an empty list is a fault.
    if (k > 0 && (day.*entries).empty()) entryList.fail("a scheduled day needs at least one " + std::string(visitors));
    out.push_back(std::move(day));
  }
  return out;
}

// Compares only the first three entries; later ones are free. For the order infected, healthy,
// infected, a day starting infected, infected stops at i = 1 and is refused.
template <class Entry, class Infected>
void checkGuided(const ContentNode& day, const std::vector<Entry>& entries, const std::array<bool, 3>& verdicts,
                 Infected infected, std::string_view order) {
  // A day that is too short makes agrees false at once, which keeps the loop from indexing past
  // its end.
  bool agrees = entries.size() >= verdicts.size();
  for (size_t i = 0; agrees && i < verdicts.size(); ++i) agrees = infected(entries[i]) == verdicts[i];
  if (!agrees) day.fail("the guided first shift needs at least three visitors, " + std::string(order));
}

void readSurvivorDays(const ContentNode& root, Schedule& s, const Speakers& speakers) {
  root.requireObject({"ListHuman"});
  auto read = [&speakers](const ContentNode& n) { return readSurvivor(n, speakers); };
  s.ListHuman = readDays(root, "ListHuman", "dayList", &DayList::dayList, "survivor", read);
  // Index 1 is the first scheduled day, and it exists because readDays refuses fewer than two
  // lists. The JSON node is fetched again only so that a fault can name its place in the file.
  checkGuided(
      root.at("ListHuman").elements()[1].at("dayList"), s.ListHuman[1].dayList, kGuidedSurvivorVerdicts,
      [](const SpawnListHuman& h) { return h.infected_type != HumanInfected::None; }, "infected, healthy, infected");
}

void readVehicleDays(const ContentNode& root, Schedule& s) {
  root.requireObject({"ListVehicle"});
  auto read = [&s](const ContentNode& n) { return readVehicle(n, s); };
  s.ListVehicle = readDays(root, "ListVehicle", "dayListVehicle", &DayListVehicle::dayListVehicle, "vehicle", read);
  // Dereferencing the model is possible because readVehicle has already refused types without a
  // row. Going through entryInfection makes a scenario count by its own infection rather than by
  // the entry's field.
  checkGuided(
      root.at("ListVehicle").elements()[1].at("dayListVehicle"), s.ListVehicle[1].dayListVehicle,
      kGuidedVehicleVerdicts,
      [&s](const SpawnListVehicle& v) { return entryInfection(v, *s.model(v.type)) != VehicleInfected::None; },
      "clean, infected, clean");
}

void readModels(const ContentNode& root, Schedule& s, const std::function<bool(std::string_view)>& knownTemplate) {
  root.requireObject({"Vehicle_Type"});
  // Two rows for the same type are not refused; Schedule::model returns the first, so a later
  // duplicate has no effect.
  for (const auto& row : bounded(root.at("Vehicle_Type"), kMaxTableRows, "models"))
    s.Vehicle_Type.push_back(readModel(row, knownTemplate));
}

// At least one line is required, so a schedule that loads has no empty pool.
std::vector<DialogsLine> readPool(const ContentNode& root, std::string_view key, const Speakers& speakers) {
  const ContentNode pool = root.at(key);
  std::vector<DialogsLine> out;
  for (const auto& line : bounded(pool, kMaxTableRows, "lines")) out.push_back(readLine(line, speakers));
  if (out.empty()) pool.fail("needs at least one line");
  return out;
}

void readLines(const ContentNode& root, Schedule& s, const Speakers& speakers) {
  root.requireObject({"dialoglist_Infected", "dialoglist_safezone"});
  s.dialoglist_Infected = readPool(root, "dialoglist_Infected", speakers);
  s.dialoglist_safezone = readPool(root, "dialoglist_safezone", speakers);
}

// Parses one file and hands its root to read.
template <class Read>
void readFile(const ScheduleSource& source, Schedule& s, Read read) {
  // The parsed tree lives only until read returns, so what is kept must be copied into the
  // schedule.
  const nlohmann::json root = parseContent(source.text, source.file);
  read(ContentNode(root, source.file), s);
}

// The speaker names of the voice table; none when it is absent or unreadable (the speech module
// reports its own faults and speaks unknown speakers with its default voice).
Speakers readSpeakers(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // With exceptions turned off, a missing or malformed table gives a discarded value instead of
  // throwing. That is no object, so the set stays empty and readClip accepts any speaker.
  const auto table = nlohmann::json::parse(in, nullptr, false);
  Speakers out;
  if (table.is_object())
    for (const auto& [name, style] : table.items())
      if (name != "default") out.insert(name);
  return out;
}

// Returns false if the file cannot be opened or the stream goes bad. An empty file counts as read
// and leaves out empty, so refusing it is left to the parsing step.
bool readText(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return !in.bad();
}

}  // namespace

ScheduleLoad parseSchedule(const ScheduleSources& sources) {
  ScheduleLoad load;
  try {
    // The model table comes first: vehicle entries are checked against it.
    readFile(sources.vehicleModels, load.schedule,
             [&sources](const ContentNode& root, Schedule& s) { readModels(root, s, sources.knownTemplate); });
    readFile(sources.vehicleDays, load.schedule, readVehicleDays);
    const Speakers& speakers = sources.speakers;
    readFile(sources.survivorDays, load.schedule,
             [&speakers](const ContentNode& root, Schedule& s) { readSurvivorDays(root, s, speakers); });
    readFile(sources.departingLines, load.schedule,
             [&speakers](const ContentNode& root, Schedule& s) { readLines(root, s, speakers); });
  } catch (const ContentError& e) {
    // Drops whatever earlier files had already filled in, so a refused load carries an empty
    // schedule and not half of one.
    load.schedule = {};
    load.error = e.what();
  }
  return load;
}

ScheduleLoad loadSchedule(const std::filesystem::path& contentDir,
                          std::function<bool(std::string_view)> knownTemplate) {
  ScheduleSources sources;
  sources.knownTemplate = std::move(knownTemplate);
  // Each target is paired with its file name, so one loop fills sources in place. The order
  // decides which file is reported when several cannot be read: survivor days come first.
  const std::pair<ScheduleSource*, const char*> files[] = {{&sources.survivorDays, kSurvivorDaysFile},
                                                           {&sources.vehicleDays, kVehicleDaysFile},
                                                           {&sources.vehicleModels, kVehicleModelsFile},
                                                           {&sources.departingLines, kDepartingLinesFile}};
  for (const auto& [source, name] : files) {
    const auto path = contentDir / name;
    source->file = path.string();
    if (!readText(path, source->text)) {
      ScheduleLoad load;
      load.error = contentMessage(source->file, "", "cannot be read");
      return load;
    }
  }
  // Unlike the four files above, the voice table may be missing; that only lifts the speaker
  // check.
  sources.speakers = readSpeakers(contentDir / kVoicesFile);
  return parseSchedule(sources);
}

}  // namespace gw
