// Where the player finds each infection of a schedule entry, and which tools a day offers. The
// schedule tests use both to prove that every infected visitor shows something the player can find
// on its day. The sign table is the game's design (what each infection looks like and what reveals
// it); the tool offer follows the inventory's rule (day kind, first day, unlock flag) over the
// inventory's own tool table in content.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "checkpoint/schedule_types.h"

namespace gw::signs {

enum class Tool { Scanner, Xray, NightVision, Crowbar, Hammer, Med };

// One way of finding a sign: every tool in it is needed together; none is the naked eye.
using Way = std::set<Tool>;

// One entry of the inventory's tool table, as the inventory reads it.
struct ToolOffer {
  Tool tool;
  ManagerGameType type;  // day kind on which the tool is offered
  int level = 1;         // first day number on which it is offered
  bool unlocked = true;  // offered at all
};

// The inventory's tool table of content/tools.json; a broken table fails the calling test.
inline std::vector<ToolOffer> contentTools() {
  static const std::map<std::string, Tool> kNames = {{"Scanner", Tool::Scanner},         {"Xray", Tool::Xray},
                                                     {"NightVision", Tool::NightVision}, {"Crowbar", Tool::Crowbar},
                                                     {"Hammer", Tool::Hammer},           {"Med", Tool::Med}};
  std::vector<ToolOffer> out;
  std::ifstream in(std::string(GW_CONTENT_DIR) + "/tools.json");
  const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  if (table.is_discarded() || !table.contains("tools")) {
    ADD_FAILURE() << "content/tools.json is missing or broken";
    return out;
  }
  for (const nlohmann::json& row : table["tools"]) {
    const auto tool = kNames.find(row.value("tool", ""));
    if (tool == kNames.end()) {
      ADD_FAILURE() << "content/tools.json names an unknown tool: " << row.dump();
      continue;
    }
    const std::string kind = row.value("type", "");
    out.push_back({tool->second, kind == "Vehicle" ? ManagerGameType::Vehicle : ManagerGameType::Human,
                   row.value("level", 1), row.value("unlocked", false)});
  }
  return out;
}

// The tools offered on a day: those of its kind, unlocked, whose first day has come.
inline std::set<Tool> offeredTools(const std::vector<ToolOffer>& table, ManagerGameType kind, int day) {
  std::set<Tool> out;
  for (const ToolOffer& t : table)
    if (t.type == kind && t.unlocked && day >= t.level) out.insert(t.tool);
  return out;
}

// How a survivor's infection shows. Skin tints, wounds, deformations, fits and the dance radio are
// seen by eye; infected organs only through the X-ray; the blood cough sprays only from the cough
// animations and the dance fever's radio plays only with the dance, so with any other symptom these
// two show nothing at all. Healthy survivors have nothing to find.
inline std::vector<Way> waysToFind(const SpawnListHuman& h) {
  switch (h.infected_type) {
    case HumanInfected::None:
      return {};
    case HumanInfected::OrganInfected:
      return {{Tool::Xray}};
    case HumanInfected::BloodCough:
      if (h.sickType != HumanSickType::Cough) return {};
      return {{}};
    case HumanInfected::DanceFever:
      if (h.sickType != HumanSickType::Dance) return {};
      return {{}};
    case HumanInfected::GreenSkin:
    case HumanInfected::Bite:
    case HumanInfected::Insane:
    case HumanInfected::Mutant:
    case HumanInfected::Shivering:
      return {{}};
  }
  return {};
}

// How a vehicle's infection shows. Green growths, zombies and a scenario's own objects are seen by
// eye; head crabs (a scenario's nest too) only through night vision, which also sees through
// armour; infected fruit and frogs only in a crate the hammer smashes. Armour hides the rest until the crowbar, the
// hammer or the scanner's beam knocks a plate off.
inline std::vector<Way> waysToFind(const SpawnListVehicle& v, const VehicleList& model) {
  const VehicleInfected kind = entryInfection(v, model);
  if (kind == VehicleInfected::None) return {};
  if (kind == VehicleInfected::HeadCrab) return {{Tool::NightVision}};
  Way inside;
  if (!v.istScenario && (kind == VehicleInfected::InfectedFruit || kind == VehicleInfected::Frogs))
    inside.insert(Tool::Hammer);
  if (!v.Armored) return {inside};
  std::vector<Way> ways;
  for (Tool opener : {Tool::Crowbar, Tool::Hammer, Tool::Scanner}) {
    Way w = inside;
    w.insert(opener);
    ways.push_back(w);
  }
  return ways;
}

// Whether some way needs only tools that are offered.
inline bool findable(const std::vector<Way>& ways, const std::set<Tool>& offered) {
  return std::ranges::any_of(ways, [&](const Way& w) { return std::ranges::includes(offered, w); });
}

inline std::string toolName(Tool t) {
  static const char* const kNames[] = {"scanner", "X-ray", "night vision", "crowbar", "hammer", "medical tool"};
  return kNames[static_cast<int>(t)];
}

}  // namespace gw::signs
