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
}

void Intro::FirstLevel() { invoke("EnableControlInfo", kControlInfoDelay); }

void Intro::ResetWait() {
  pressed_lickid = false;
  pressed_safe = false;
  pressed_gate = false;
}

void Intro::DisableGate() {
  if (!manager) return;
  manager->blockedgate = true;
  manager->CanOpenGate = false;
}

void Intro::EnableGate() {
  if (!manager) return;
  manager->blockedgate = false;
  manager->CanOpenGate = true;
}

void Intro::DisableTab() {
  if (!manager) return;
  manager->blockedtab = true;
  manager->CanOpenTab = false;
}

void Intro::EnableTab() {
  if (!manager) return;
  manager->blockedtab = false;
  manager->CanOpenTab = true;
}

void Intro::EnableControlInfo() {
  if (!mobile && KeyInput) KeyInput->setActive(true);
}

void Intro::EnableNavArrows() {
  for (int i : {0, 1})
    if (Objects[i]) Objects[i]->setActive(true);
}

}  // namespace gw
