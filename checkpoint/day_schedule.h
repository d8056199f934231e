// Which list of the schedule a day plays. Odd days bring survivors, even days vehicles; the n-th
// day of each kind plays list n of that kind. Past the end of the schedule a day plays the base
// list 0 with three entries drawn from the scheduled lists appended for that day only.
#pragma once

#include "checkpoint/schedule_types.h"
#include "engine/core/random.h"

namespace gw {

// The list a day plays.
struct DayChoice {
  ManagerGameType gameType = ManagerGameType::Human;
  int CurrentList = 0;     // index into ListHuman or ListVehicle
  float getlist = 0;       // the list index before conversion to an integer
  bool exhausted = false;  // the schedule ran out and list 0 received three drawn entries
};

// Entries drawn onto the base list when the schedule is exhausted.
inline constexpr int kExtraEntriesPastSchedule = 3;

// The day a saved day number stands for: a damaged number below 1 is day 1, for every rule.
inline int dayOrFirst(int DayNum) { return DayNum < 1 ? 1 : DayNum; }

// Survivors on odd days, vehicles on even days.
ManagerGameType gameTypeOfDay(int DayNum);

// Chooses the survivor list of an odd day and, when the schedule is exhausted, appends the drawn
// entries to ListHuman[0] (logging "noneee"). Needs a schedule that passed the loader's checks.
DayChoice chooseHumanList(std::vector<DayList>& ListHuman, int DayNum, eng::Random& random);

// Chooses the vehicle list of an even day and, when the schedule is exhausted, appends the drawn
// entries to ListVehicle[0] (logging the number of vehicle lists).
DayChoice chooseVehicleList(std::vector<DayListVehicle>& ListVehicle, int DayNum, eng::Random& random);

}  // namespace gw
