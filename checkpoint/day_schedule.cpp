#include "checkpoint/day_schedule.h"

#include <cmath>

#include "engine/core/log.h"

namespace gw {

namespace {

// List k of a day; days before the first count as the first, so a damaged saved day number can
// never index before the base list.
int scheduledIndex(int DayNum, bool roundUp) {
  const float half = static_cast<float>(dayOrFirst(DayNum)) * 0.5f;
  const int k = roundUp ? static_cast<int>(std::ceil(half)) : static_cast<int>(half);
  return k < 1 ? 1 : k;
}

// Appends entries drawn in two steps (a scheduled list from 1 on, then an entry of it) to list 0.
template <class List, class Entries>
void appendDrawn(std::vector<List>& lists, Entries List::*entries, eng::Random& random) {
  const int count = static_cast<int>(lists.size());
  if (count < 2) return;  // nothing scheduled to draw from
  for (int i = 0; i < kExtraEntriesPastSchedule; ++i) {
    const auto& from = lists[random.range(1, count)].*entries;
    if (from.empty()) continue;
    auto picked = from[random.range(0, static_cast<int>(from.size()))];
    (lists[0].*entries).push_back(std::move(picked));
  }
}

template <class List, class Entries>
DayChoice choose(std::vector<List>& lists, Entries List::*entries, int DayNum, bool roundUp, eng::Random& random) {
  DayChoice choice;
  choice.getlist = static_cast<float>(dayOrFirst(DayNum)) * 0.5f;
  choice.CurrentList = scheduledIndex(DayNum, roundUp);
  if (choice.CurrentList > static_cast<int>(lists.size()) - 1) {
    choice.CurrentList = 0;
    choice.exhausted = true;
    appendDrawn(lists, entries, random);
  }
  return choice;
}

}  // namespace

ManagerGameType gameTypeOfDay(int DayNum) {
  return dayOrFirst(DayNum) % 2 != 0 ? ManagerGameType::Human : ManagerGameType::Vehicle;
}

DayChoice chooseHumanList(std::vector<DayList>& ListHuman, int DayNum, eng::Random& random) {
  DayChoice choice = choose(ListHuman, &DayList::dayList, DayNum, true, random);
  choice.gameType = ManagerGameType::Human;
  if (choice.exhausted) eng::logInfo("noneee");
  return choice;
}

DayChoice chooseVehicleList(std::vector<DayListVehicle>& ListVehicle, int DayNum, eng::Random& random) {
  DayChoice choice = choose(ListVehicle, &DayListVehicle::dayListVehicle, DayNum, false, random);
  choice.gameType = ManagerGameType::Vehicle;
  if (choice.exhausted) eng::logInfo(ListVehicle.size());
  return choice;
}

}  // namespace gw
