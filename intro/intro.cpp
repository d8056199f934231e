/*
 * Publishes the intro's steps under names and switches the gate, the tablet and the hints.
 * onCreate makes the bindings first, because FirstLevel and the script starters refer to their
 * targets by name. The Pressed operations raise flags that the scripts poll, and ResetWait lowers
 * them again between steps.
 */
#include "intro/intro.h"

#include "checkpoint/manager.h"

namespace gw {

void Intro::onCreate() {
  bindOperation("PressedLickv", [this] { PressedLickv(); });
  bindOperation("PressedSave", [this] { PressedSave(); });
  bindOperation("PressedGate", [this] { PressedGate(); });
  bindOperation("ResetWait", [this] { ResetWait(); });
  bindOperation("DisableGate", [this] { DisableGate(); });
  bindOperation("EnableGate", [this] { EnableGate(); });
  bindOperation("DisableTab", [this] { DisableTab(); });
  bindOperation("EnableTab", [this] { EnableTab(); });
  bindOperation("EnableControlInfo", [this] { EnableControlInfo(); });
  bindOperation("EnableNavArrows", [this] { EnableNavArrows(); });
  bindOperation("RunMan", [this] { RunMan(); });
  bindOperation("AtWork", [this] { AtWork(); });
  bindOperation("AtWork2", [this] { AtWork2(); });
  bindRoutine("Intro_Start", [this] { return Intro_Start(); });
  bindRoutine("AtWorkStart", [this] { return AtWorkStart(); });
  bindRoutine("AtWorkStart2", [this] { return AtWorkStart2(); });
}

void Intro::FirstLevel() { invoke("EnableControlInfo", kControlInfoDelay); }

void Intro::ResetWait() {
  pressed_lickid = false;
  pressed_safe = false;
  pressed_gate = false;
}

void Intro::DisableGate() { setGate(false); }
void Intro::EnableGate() { setGate(true); }
void Intro::DisableTab() { setTab(false); }
void Intro::EnableTab() { setTab(true); }

// The two flags stay opposite: setGate(false) sets blockedgate and clears CanOpenGate. With no
// manager the call does nothing.
void Intro::setGate(bool open) {
  if (!manager) return;
  manager->blockedgate = !open;
  manager->CanOpenGate = open;
}

void Intro::setTab(bool open) {
  if (!manager) return;
  manager->blockedtab = !open;
  manager->CanOpenTab = open;
}

void Intro::EnableControlInfo() {
  if (!mobile && KeyInput) KeyInput->setActive(true);
}

void Intro::EnableNavArrows() {
  // Slots 2 and 3 belong to the verdict hints, so the loop stops at 1.
  for (int i : {0, 1})
    if (Objects[i]) Objects[i]->setActive(true);
}

}  // namespace gw
