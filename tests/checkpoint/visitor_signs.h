// Where the player finds each infection of a schedule entry, and which tools a day offers. The
// schedule tests use both to prove that every infected visitor shows something the player can find
// on its day. The sign table is the game's design (what each infection looks like and what reveals
// it); the tool offer follows the inventory's rule (day kind, first day, unlock flag) over the rows
// of the tool table (content/tools.json), which the player tests feed in.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>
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

// The tool an id of the tool table names ("Scanner", "Xray", "NightVision", "Crowbar", "Hammer",
// "Med"); false for an id not known here.
inline bool toolOf(std::string_view id, Tool& out) {
  static const std::pair<const char*, Tool> kIds[] = {{"Scanner", Tool::Scanner},         {"Xray", Tool::Xray},
                                                      {"NightVision", Tool::NightVision}, {"Crowbar", Tool::Crowbar},
                                                      {"Hammer", Tool::Hammer},           {"Med", Tool::Med}};
  for (const auto& [name, tool] : kIds)
    if (id == name) {
      out = tool;
      return true;
    }
  return false;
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
