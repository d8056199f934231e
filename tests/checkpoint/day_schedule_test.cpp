#include "checkpoint/day_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/log.h"

namespace gw {
namespace {

// List i holds i + 1 survivors whose greeting names the list and the entry ("2.1").
std::vector<DayList> survivorLists(int count) {
  std::vector<DayList> lists(count);
  for (int i = 0; i < count; ++i)
    for (int j = 0; j <= i; ++j) {
      SpawnListHuman h;
      h.TalkText_ENG = std::to_string(i) + "." + std::to_string(j);
      lists[i].dayList.push_back(h);
    }
  return lists;
}

std::vector<DayListVehicle> vehicleLists(int count) {
  std::vector<DayListVehicle> lists(count);
  for (int i = 0; i < count; ++i) lists[i].dayListVehicle.push_back({static_cast<ManagerVehicleType>(i + 1)});
  return lists;
}

TEST(DaySchedule, DaysMapToTheirKindAndList) {
  struct Case {
    int day;
    ManagerGameType kind;
    int list;
    bool exhausted;
  };
  // Six survivor lists (0 to 5) and three vehicle lists (0 to 2); the n-th day of a kind plays list n.
  const Case cases[] = {
      {1, ManagerGameType::Human, 1, false},
      {2, ManagerGameType::Vehicle, 1, false},
      {3, ManagerGameType::Human, 2, false},
      {4, ManagerGameType::Vehicle, 2, false},
      {9, ManagerGameType::Human, 5, false},
      {11, ManagerGameType::Human, 0, true},
      {6, ManagerGameType::Vehicle, 0, true},
      {60, ManagerGameType::Vehicle, 0, true},
      // A damaged saved day below 1 is day 1, for the kind as for the list.
      {0, ManagerGameType::Human, 1, false},
      {-3, ManagerGameType::Human, 1, false},
      {-4, ManagerGameType::Human, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day));
    eng::Random random(7);
    auto humans = survivorLists(6);
    auto vehicles = vehicleLists(3);
    ASSERT_EQ(gameTypeOfDay(c.day), c.kind);
    const DayChoice choice = c.kind == ManagerGameType::Human ? chooseHumanList(humans, c.day, random)
                                                              : chooseVehicleList(vehicles, c.day, random);
    EXPECT_EQ(choice.gameType, c.kind);
    EXPECT_EQ(choice.CurrentList, c.list);
    EXPECT_EQ(choice.exhausted, c.exhausted);
    EXPECT_FLOAT_EQ(choice.getlist, std::max(c.day, 1) * 0.5f);
    // A day within the schedule leaves the base list alone.
    if (!c.exhausted) {
      EXPECT_EQ(humans[0].dayList.size() + vehicles[0].dayListVehicle.size(), 2u);
    }
  }
}

TEST(DaySchedule, PastTheScheduleThreeScheduledEntriesFollowTheBaseList) {
  std::set<std::string> drawnLists;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    eng::Random random(seed);
    auto lists = survivorLists(5);
    chooseHumanList(lists, 11, random);
    const auto& day = lists[0].dayList;
    ASSERT_EQ(day.size(), 4u);
    EXPECT_EQ(day[0].TalkText_ENG, "0.0");  // the base list keeps its own entries first
    for (size_t i = 1; i < day.size(); ++i) {
      const std::string from = day[i].TalkText_ENG.substr(0, 1);
      EXPECT_NE(from, "0") << "drawn from the base list itself";
      drawnLists.insert(from);
    }
  }
  // Over many days every scheduled list, the last one included, contributes.
  EXPECT_EQ(drawnLists, (std::set<std::string>{"1", "2", "3", "4"}));
}

TEST(DaySchedule, RunningOutIsLoggedPerKind) {
  eng::log().startCapture();
  eng::Random random(3);
  auto humans = survivorLists(2);
  auto vehicles = vehicleLists(4);
  chooseHumanList(humans, 1, random);      // list 1 of 1: still scheduled
  chooseHumanList(humans, 3, random);      // list 2: runs out
  chooseVehicleList(vehicles, 8, random);  // list 4 of 3: runs out
  eng::log().stopCapture();
  EXPECT_EQ(eng::log().countLine("noneee"), 1);
  EXPECT_EQ(eng::log().countLine("4"), 1);
  EXPECT_EQ(vehicles[0].dayListVehicle.size(), 4u);
  for (size_t i = 1; i < 4; ++i) EXPECT_NE(vehicles[0].dayListVehicle[i].type, ManagerVehicleType::MotoIntro);
}

}  // namespace
}  // namespace gw
