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

void Intro::closeGate() {
  ResetWait();
  DisableGate();
}

void Intro::toggleDoors() {
  for (const auto* door : {&DoorBack, &DoorFront})
    if (*door)
      if (auto* d = (*door)->getComponent<SC_DoorScript>()) d->OpenGate();
}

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

eng::Routine Intro::AtWorkStart() {
  auto gate = [this] { return pressed_gate; };
  auto kill = [this] { return pressed_lickid; };
  auto safe = [this] { return pressed_safe; };
  line(37);
  co_await eng::WaitSeconds{10};
  EnableNavArrows();
  DisableGate();
  DisableTab();
  co_await eng::WaitSeconds{1};
  EnableGate();
  co_await eng::WaitUntil{gate};
  closeGate();
  co_await eng::WaitSeconds{8};
  line(38);
  co_await eng::WaitSeconds{16};
  EnableTab();
  EnableKillButtonAndDisableSafe();
  co_await eng::WaitUntil{kill};
  hideHints();
  co_await eng::WaitSeconds{9};
  line(39);
  co_await eng::WaitSeconds{7};
  DisableTab();
  EnableGate();
  co_await eng::WaitUntil{gate};
  closeGate();
  co_await eng::WaitSeconds{9};
  line(40);
  co_await eng::WaitSeconds{11};
  EnableSafeButtonAndDisableKill();
  EnableTab();
  co_await eng::WaitUntil{safe};
  hideHints();
  closeGate();
  co_await eng::WaitSeconds{7};
  line(41);
  co_await eng::WaitSeconds{6};
  DisableTab();
  EnableGate();
  co_await eng::WaitUntil{gate};
  if (manager && manager->Human_Swith) manager->Human_Swith->DisableSwith();
  closeGate();
  co_await eng::WaitSeconds{11};
  line(42);
  co_await eng::WaitSeconds{7.5f};
  EnableKillButtonAndDisableSafe();
  EnableTab();
  co_await eng::WaitUntil{kill};
  hideHints();
  DisableTab();
  DisableGate();
  co_await eng::WaitSeconds{3};
  line(43);
  co_await eng::WaitSeconds{29};
  line(44);
  co_await eng::WaitSeconds{11};
  if (manager) manager->FinishDay1();
}

eng::Routine Intro::AtWorkStart2() {
  auto gate = [this] { return pressed_gate; };
  auto kill = [this] { return pressed_lickid; };
  auto safe = [this] { return pressed_safe; };
  line(45);
  co_await eng::WaitSeconds{6};
  EnableNavArrows();
  DisableGate();
  DisableTab();
  co_await eng::WaitSeconds{1};
  EnableGate();
  co_await eng::WaitUntil{gate};
  closeGate();
  co_await eng::WaitSeconds{5};
  line(46);
  co_await eng::WaitSeconds{31};
  EnableTab();
  EnableSafeButtonAndDisableKill();
  co_await eng::WaitUntil{safe};
  hideHints();
  co_await eng::WaitSeconds{5};
  line(47);
  co_await eng::WaitSeconds{6};
  DisableTab();
  EnableGate();
  co_await eng::WaitUntil{gate};
  closeGate();
  co_await eng::WaitSeconds{4};
  line(48);
  co_await eng::WaitSeconds{18};
  EnableKillButtonAndDisableSafe();
  EnableTab();
  co_await eng::WaitUntil{kill};
  hideHints();
  closeGate();
  co_await eng::WaitSeconds{6.5f};
  line(49);
  co_await eng::WaitSeconds{7};
  DisableTab();
  EnableGate();
  co_await eng::WaitUntil{gate};
  closeGate();
  co_await eng::WaitSeconds{3};
  line(50);
  co_await eng::WaitSeconds{19};
  EnableSafeButtonAndDisableKill();
  EnableTab();
  co_await eng::WaitUntil{safe};
  hideHints();
  DisableTab();
  DisableGate();
  co_await eng::WaitSeconds{3};
  line(51);
}

}  // namespace gw
