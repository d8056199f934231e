/*
 * Sets up a day's shift and then keeps its permissions, prompts and ambience current each frame.
 * startShift settles DayNum first, because the day rules, the choice of lane and pool, and the
 * weather all depend on it. Work that must wait is left to the WaitCanEnableGate routine and the
 * delayed SetPosition. CanOpenGate is the shared flag: start-up, the routine, Next and CheckEnd
 * change it, and onUpdate derives the mission permission and the gate prompt from it until dayend
 * overrides both.
 */
#include "checkpoint/manager.h"

#include <algorithm>
#include <span>

#include "checkpoint/day_schedule.h"
#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"

namespace gw {
namespace {

constexpr int kShotMin = 20, kShotMax = 40;  // seconds, upper bound excluded
constexpr int kHeliMin = 60, kHeliMax = 80;  // seconds, upper bound excluded
constexpr float kGateStep = 0.1f;            // seconds between the gate's checks

const eng::Vec3 kTutorialSpot{813.26f, 12.01f, -1502.004f};
const eng::Vec3 kShiftSpot{820.23f, 12.01f, -1514.32f};

void setShown(const eng::Ref<eng::Entity>& e, bool on) {
  if (e) e->setActive(on);
}

bool isTutorialDay(int day) { return day == 1 || day == 2; }

bool hasDay(std::span<const int> days, int day) { return std::ranges::find(days, day) != days.end(); }

void openDoor(const eng::Ref<eng::Entity>& door) {
  if (!door) return;
  if (auto* d = door->getComponent<SlidingDoorLink>()) d->Open();
}

}  // namespace

// startShift schedules SpawnHeli and SetPosition by these names, so a rename has to change both
// places.
void Manager::onCreate() {
  bindOperation("Next", [this] { Next(); });
  bindOperation("NextButton", [this] { NextButton(); });
  bindOperation("Lickiv", [this] { Lickiv(); });
  bindOperation("Skip", [this] { Skip(); });
  bindOperation("CheckEnd", [this] { CheckEnd(); });
  bindOperation("FinishDay1", [this] { FinishDay1(); });
  bindOperation("SpawnHeli", [this] { SpawnHeli(); });
  bindOperation("SetPosition", [this] { SetPosition(); });
  bindRoutine("WaitCanEnableGate", [this] { return WaitCanEnableGate(); });
}

void Manager::onStart() { startShift(); }

void Manager::startShift() {
  if (!prefs().has("Tag")) prefs().setInt("Tag", 0);
  TagNum = prefs().getInt("Tag");
  showTags();
  bool known = false;
  const int cost = currentMissionCost(known);
  // known is tested first, so missionmanager is dereferenced only once currentMissionCost has
  // reported a cost.
  if (known && missionmanager->MissionNum <= kLastMission && TagNum >= cost) setShown(CanStartObj, true);

  shootsdelay = static_cast<float>(random().range(kShotMin, kShotMax));
  const auto heli = static_cast<float>(random().range(kHeliMin, kHeliMax));
  // One draw serves as both first delay and period: a draw of 72 brings helicopters at 72, 144 and
  // 216 seconds. The shots, by contrast, draw a new delay each time.
  invokeRepeating("SpawnHeli", heli, heli);

  if (CanOpenGateAtStart) CanOpenGate = true;
  if (DayCanStart) {
    DayNum = prefs().getInt("DayNum", 1);
  }
  DayNum = dayOrFirst(DayNum);
  if (DayCanStart && daystartend) daystartend->DayStart(DayNum);
  // Has to follow the CanOpenGateAtStart step, because days 1 and 2 shut the gate again even when
  // that flag is set. Those days also skip WaitCanEnableGate below, so their gate stays shut until
  // something else sets CanOpenGate.
  applyDayRules();
  applyDayDressing();
  if (gameTypeOfDay(DayNum) == GameType::Human) {
    gameType = GameType::Human;
    HumanPool();
    if (Human_Swith) Human_Swith->SwithEnable();
  } else {
    gameType = GameType::Vehicle;
    VehiclePool();
    if (Vehicle_Swith) Vehicle_Swith->SwithEnable();
  }
  if (!CanOpenGateAtStart && !isTutorialDay(DayNum)) startRoutine(WaitCanEnableGate());
  if (hasDay(kRainDays, DayNum)) setShown(Rain, true);
  if (hasDay(kFogDays, DayNum)) setShown(Fog, true);
  invoke("SetPosition", kSetPositionDelay);
}

void Manager::applyDayRules() {
  if (DayNum == 2) {
    if (intro) setShown(intro->GoToWork_Vehicle, true);
    CanOpenGate = false;
    CanOpenMission = false;
    openDoor(Door1);
    openDoor(Door2);
  } else if (DayNum == 1) {
    if (intro) setShown(intro->GoFromTent, true);
    CanOpenGate = false;
    CanOpenMission = false;
    // Keeps advance from ending the day after the last release; day 1 ends through FinishDay1
    // instead.
    DayCanEnd = false;
    if (intro) intro->FirstLevel();
  }
}

void Manager::applyDayDressing() {
  const auto keepOnlyOn = [this](const eng::Ref<eng::Entity>& e, int day) {
    if (!e) return;
    // Objects of another day are destroyed, not hidden, so on day 3 both sets are gone for the
    // rest of the shift.
    if (DayNum == day)
      e->setActive(true);
    else
      e->destroy();
  };
  keepOnlyOn(day1_objects, 1);
  keepOnlyOn(day2_objects, 2);
}

eng::Routine Manager::WaitCanEnableGate() {
  co_await eng::WaitSeconds{kGateStep};
  // A missing day title counts as finished, otherwise the gate would wait forever. The popup check
  // below treats a missing popup the same way.
  auto titleDone = [this] { return !daystartend || daystartend->startfinish; };
  co_await eng::WaitUntil{titleDone};
  co_await eng::WaitSeconds{kGateStep};
  auto noPopup = [this] { return !uimanager || !uimanager->PopupShowObj || !uimanager->PopupShowObj->activeSelf(); };
  co_await eng::WaitUntil{noPopup};
  co_await eng::WaitSeconds{kGateStep};
  CanOpenGate = true;
}

void Manager::SetPosition() {
  if (!Player) return;
  const bool tutorial = isTutorialDay(DayNum);
  Player->transform().setPosition(tutorial ? kTutorialSpot : kShiftSpot);
  Player->transform().setLocalEulerAngles({0, tutorial ? 180.f : 90.f, 0});
}

void Manager::onUpdate() {
  // Recomputed every frame, so a value set elsewhere lasts only until the next update. Missions
  // start with day 3.
  CanOpenMission = CanOpenGate && !missioncompelte && DayNum > 2;
  updatePrompts();
  // Must come after updatePrompts, which may just have shown the gate and mission prompts. It also
  // undoes a CheckEnd that reopens the gate after the last release; the tablet prompt is left
  // alone.
  if (dayend) {
    CanOpenGate = false;
    CanOpenMission = false;
    setShown(OpenMissionObj, false);
    setShown(OpenGateObj, false);
  }
  updateShots();
  if (blockedtab) CanOpenTab = false;
}

void Manager::updatePrompts() {
  // A blocked prompt keeps whatever the intro left it at.
  const auto prompt = [](const eng::Ref<eng::Entity>& obj, bool allowed, bool blocked) {
    // Losing permission hides the prompt even while it is blocked; blocking only prevents it from
    // being shown.
    if (!allowed)
      setShown(obj, false);
    else if (!blocked)
      setShown(obj, true);
  };
  prompt(OpenGateObj, CanOpenGate, blockedgate);
  prompt(OpenTabObj, CanOpenTab, blockedtab);
  setShown(OpenMissionObj, CanOpenMission);
}

void Manager::updateShots() {
  timeaftershoots += time().deltaTime();
  if (timeaftershoots < shootsdelay) return;
  // The upper bound of range is excluded, so size() yields valid indices only, and the empty check
  // avoids a draw from nothing. The timer restarts below even when no clip could be played.
  if (aus && !Steps.empty()) aus->playOneShot(Steps[random().range(0, static_cast<int>(Steps.size()))]);
  shootsdelay = static_cast<float>(random().range(kShotMin, kShotMax));
  timeaftershoots = 0;
}

void Manager::SpawnHeli() {
  if (HeliPoints.empty() || HeliPref.empty()) return;
  const auto& point = HeliPoints[random().range(0, static_cast<int>(HeliPoints.size()))];
  if (!point) return;
  runtime().instantiate(HeliPref, point->transform().position(), point->transform().rotation());
}

void Manager::PlayRandomSound(int num) {
  if (aus && num >= 0 && num < static_cast<int>(RandomSounds.size())) aus->playOneShot(RandomSounds[num]);
}

void Manager::ChooseScaner(int num) {
  // Clears every material first so that only the new choice stays lit. Choosing 1 lights materials
  // 1 and 0, choosing 2 lights 2 alone, and an index outside the list leaves all of them off.
  for (const auto& m : Scaners)
    if (m) m->setFloat("_CircleStrength", 0);
  const auto light = [this](int i) {
    if (i >= 0 && i < static_cast<int>(Scaners.size()) && Scaners[i]) Scaners[i]->setFloat("_CircleStrength", 1);
  };
  light(num);
  if (num == 1) light(0);
}

void Manager::PlaySubtitle(std::string text, float time, int type) {
  if (SubManager) SubManager->PrintSubtitle(std::move(text), time, type);
}

}  // namespace gw
