// The game's schedule against the game's tool table: every infected visitor of every day, and of
// the first day past the schedule (which plays the base list), shows a sign that the naked eye or
// a tool offered that day can find.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "checkpoint/enum_names.h"
#include "checkpoint/schedule_loader.h"
#include "player/tool_models.h"
#include "player/tool_table.h"
#include "tests/checkpoint/visitor_signs.h"

namespace playertest {
namespace {

using namespace gw;
using namespace gw::signs;

std::vector<ToolOffer> shippedTools() {
  const ToolTableLoad table = loadToolTable(GW_CONTENT_DIR, toolIds());
  EXPECT_TRUE(table.ok()) << table.error;
  std::vector<ToolOffer> out;
  for (const ToolRow& row : table.rows) {
    Tool tool{};
    EXPECT_TRUE(toolOf(row.tool, tool)) << row.tool << " has no place in the sign table";
    out.push_back({tool, row.type, row.level, row.unlocked});
  }
  return out;
}

TEST(ScheduleTools, EveryInfectedVisitorShowsASignThePlayerCanFindThatDay) {
  const ScheduleLoad load = loadSchedule(GW_CONTENT_DIR);
  ASSERT_TRUE(load.ok()) << load.error;
  const Schedule& schedule = load.schedule;
  const std::vector<ToolOffer> tools = shippedTools();
  ASSERT_FALSE(tools.empty());
  const auto& humans = schedule.ListHuman;
  for (size_t k = 0; k < humans.size(); ++k) {
    const int day = k == 0 ? 2 * static_cast<int>(humans.size()) - 1 : 2 * static_cast<int>(k) - 1;
    const auto offered = offeredTools(tools, ManagerGameType::Human, day);
    for (size_t i = 0; i < humans[k].dayList.size(); ++i) {
      const SpawnListHuman& h = humans[k].dayList[i];
      if (h.infected_type == HumanInfected::None) continue;
      EXPECT_TRUE(findable(waysToFind(h), offered))
          << "day " << day << " survivor " << i << ": " << enumName(h.infected_type) << " with " << enumName(h.sickType)
          << " shows nothing the player can find";
    }
  }
  const auto& vehicles = schedule.ListVehicle;
  for (size_t k = 0; k < vehicles.size(); ++k) {
    const int day = 2 * static_cast<int>(k == 0 ? vehicles.size() : k);
    const auto offered = offeredTools(tools, ManagerGameType::Vehicle, day);
    for (size_t i = 0; i < vehicles[k].dayListVehicle.size(); ++i) {
      const SpawnListVehicle& v = vehicles[k].dayListVehicle[i];
      const VehicleList* model = schedule.model(v.type);
      ASSERT_NE(model, nullptr);
      if (entryInfection(v, *model) == VehicleInfected::None) continue;
      EXPECT_TRUE(findable(waysToFind(v, *model), offered))
          << "day " << day << " vehicle " << i << ": " << enumName(entryInfection(v, *model))
          << (v.Armored ? " behind armour" : "") << " needs a tool the day does not offer";
    }
  }
}

// The check bites: the day 17 survivor whose blood cough came with a sneeze, and a night-vision
// tool that arrives too late for the first head crab.
TEST(ScheduleTools, ASignWithoutItsSymptomOrItsToolIsFound) {
  SpawnListHuman sneezing;
  sneezing.infected_type = HumanInfected::BloodCough;
  sneezing.sickType = HumanSickType::Sneezing;
  EXPECT_FALSE(findable(waysToFind(sneezing), offeredTools(shippedTools(), ManagerGameType::Human, 17)));
  VehicleList moto;
  SpawnListVehicle crab;
  crab.vehicle_infected = VehicleInfected::HeadCrab;
  const std::vector<ToolOffer> late = {{Tool::NightVision, ManagerGameType::Vehicle, 10}};
  EXPECT_FALSE(findable(waysToFind(crab, moto), offeredTools(late, ManagerGameType::Vehicle, 8)));
  EXPECT_TRUE(findable(waysToFind(crab, moto), offeredTools(late, ManagerGameType::Vehicle, 10)));
}

}  // namespace
}  // namespace playertest
