// The three guided scripts. Every wait is in scaled seconds; a wait for a pressed flag polls it once
// per frame and is satisfied at once by a press raised earlier and not cleared since.
#include "checkpoint/lane_props.h"
#include "checkpoint/manager.h"
#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "intro/intro.h"
#include "ui/tab.h"
#include "world/doors.h"

namespace gw {
namespace {

// An unset reference is skipped, so a script keeps its timing even when a hint is not wired up.
void show(const eng::Ref<eng::Entity>& e, bool on) {
  if (e) e->setActive(on);
}

}  // namespace

void Intro::RunMan() { startRoutine("Intro_Start"); }
void Intro::AtWork() { startRoutine("AtWorkStart"); }
void Intro::AtWork2() { startRoutine("AtWorkStart2"); }

void Intro::line(int n) {
  eng::logInfo("intro: dialogue line " + std::to_string(n));
  if (dialog) dialog->StartPlayAudio(n);
}

// Lowering the flags matters as much as shutting the gate: the press that ended this wait would
// otherwise satisfy the next gate wait at once. Since all three are lowered, an earlier verdict is
// forgotten here too.
void Intro::closeGate() {
  ResetWait();
  DisableGate();
}

void Intro::toggleDoors() {
  // Intro_Start comes here twice, 24.5 seconds apart (2 + 1 + 8.5 + 7 + 6), with the same OpenGate
  // call both times.
  for (const auto* door : {&DoorBack, &DoorFront})
    if (*door)
      if (auto* d = (*door)->getComponent<SC_DoorScript>()) d->OpenGate();
}

// The press and the hover behaviour are separate components, so both are switched together; a
// button lacking one of them still gets the other switched.
void Intro::setButton(const eng::Ref<eng::Entity>& button, bool works) {
  if (!button) return;
  if (auto* s = button->getComponent<eng::Selectable>()) s->setInteractable(works);
  if (auto* hover = button->getComponent<OnButton>()) hover->setEnabled(works);
}

void Intro::hideHints() {
  show(Objects[2], false);
  show(Objects[3], false);
}

void Intro::EnableKillButtonAndDisableSafe() {
  setButton(SafeButton, false);
  setButton(Licvidbutton, true);
  show(Objects[2], true);
  show(Objects[3], false);
}

void Intro::EnableSafeButtonAndDisableKill() {
  setButton(Licvidbutton, false);
  setButton(SafeButton, true);
  show(Objects[3], true);
  show(Objects[2], false);
}

eng::Routine Intro::Intro_Start() {
  if (!mobile) {
    show(KeyInput, false);
    show(ZoomInput, true);
  }
  show(RunManObj, true);
  toggleDoors();
  co_await eng::WaitSeconds{2};
  line(33);
  co_await eng::WaitSeconds{1};
  show(ZoomInput, false);
  co_await eng::WaitSeconds{8.5f};
  line(34);
  co_await eng::WaitSeconds{7};
  line(35);
  co_await eng::WaitSeconds{6};
  toggleDoors();
  co_await eng::WaitSeconds{2};
  line(36);
  co_await eng::WaitSeconds{36};
  show(GoToWork, true);
}

eng::Routine Intro::openCheckpoint(float beforeGate) {
  co_await eng::WaitSeconds{beforeGate};
  EnableNavArrows();
  // Gate and tablet are both locked while the arrows appear; the gate is released a second later,
  // the tablet not until awaitVerdict.
  DisableGate();
  DisableTab();
  co_await eng::WaitSeconds{1};
  EnableGate();
  const auto gate = [this] { return pressed_gate; };
  co_await eng::WaitUntil{gate};
  closeGate();
}

// The tablet is locked first so that no verdict can be given on it before the next survivor or
// vehicle is in and awaitVerdict opens it again.
eng::Routine Intro::admitNext() {
  DisableTab();
  EnableGate();
  const auto gate = [this] { return pressed_gate; };
  co_await eng::WaitUntil{gate};
  closeGate();
}

// On return the tablet is still open and the verdict flag still raised. The caller has to deal
// with both: admitNext locks the tablet and, through closeGate, lowers the flag before the next
// verdict is awaited.
eng::Routine Intro::awaitVerdict(bool liquidation) {
  if (liquidation)
    EnableKillButtonAndDisableSafe();
  else
    EnableSafeButtonAndDisableKill();
  EnableTab();
  // Only the flag of the requested verdict ends the wait; the other one is ignored.
  const auto pressed = [this, liquidation] { return liquidation ? pressed_lickid : pressed_safe; };
  co_await eng::WaitUntil{pressed};
  hideHints();
}

eng::Routine Intro::say(float before, int n, float after) {
  co_await eng::WaitSeconds{before};
  line(n);
  co_await eng::WaitSeconds{after};
}

// Day 1: liquidation, safe zone, liquidation, safe zone (the last one walks through the switch-off),
// liquidation.
eng::Routine Intro::AtWorkStart() {
  // The line plays over the opening wait: the gate is released 11 seconds after it starts, 10 from
  // the argument and 1 inside openCheckpoint.
  line(37);
  co_await openCheckpoint(10);
  co_await say(8, 38, 16);
  co_await awaitVerdict(kLiquidation);
  co_await say(9, 39, 7);
  co_await admitNext();
  co_await say(9, 40, 11);
  co_await awaitVerdict(kSafe);
  closeGate();
  co_await say(7, 41, 6);
  co_await admitNext();
  if (manager && manager->Human_Swith) manager->Human_Swith->DisableSwith();
  co_await say(11, 42, 7.5f);
  co_await awaitVerdict(kLiquidation);
  // No admitNext follows the last verdict, so the tablet and the gate are locked here explicitly.
  DisableTab();
  DisableGate();
  co_await say(3, 43, 29);
  line(44);
  co_await eng::WaitSeconds{11};
  if (manager) manager->FinishDay1();
}

// Day 2: safe zone, liquidation, safe zone.
eng::Routine Intro::AtWorkStart2() {
  line(45);
  co_await openCheckpoint(6);
  co_await say(5, 46, 31);
  co_await awaitVerdict(kSafe);
  co_await say(5, 47, 6);
  co_await admitNext();
  co_await say(4, 48, 18);
  co_await awaitVerdict(kLiquidation);
  closeGate();
  co_await say(6.5f, 49, 7);
  co_await admitNext();
  co_await say(3, 50, 19);
  co_await awaitVerdict(kSafe);
  // As on day 1, the last verdict has no admitNext after it to lock the tablet.
  DisableTab();
  DisableGate();
  co_await eng::WaitSeconds{3};
  line(51);
}

}  // namespace gw
