// Set dressing that exists on one day only: the tent camp the first day starts at, and the cones of
// the vehicle lane's first day. The shift shows the day's own and destroys the other.
#pragma once

#include "engine/core/runtime.h"
#include "scenes/game/layout.h"

namespace scenes {

struct DayDressing {
  eng::Entity* day1 = nullptr;
  eng::Entity* day2 = nullptr;
};

// Both sets, hidden.
DayDressing buildDayDressing(eng::Runtime& rt, const Layout& layout);

}  // namespace scenes
