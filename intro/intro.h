// The guided first days: on day 1 the walk from the tent and a shift of three survivors, on day 2
// a shift of three vehicles, each unlocking one control at a time. The shift manager starts it and
// the gate and verdict buttons report to it through the pressed flags.
//
// Operations bound by name (player triggers, buttons): "PressedLickv", "PressedSave", "PressedGate",
// "ResetWait", "DisableGate", "EnableGate", "DisableTab", "EnableTab", "EnableControlInfo",
// "EnableNavArrows".
#pragma once

#include <array>

#include "checkpoint/shift_links.h"
#include "engine/core/ref.h"

namespace gw {

class Manager;

class Intro : public IntroLink {
 public:
  static constexpr float kControlInfoDelay = 2;  // seconds from FirstLevel to the movement hint

  eng::Ref<eng::Entity> RunManObj;
  eng::Ref<eng::Entity> DoorBack, DoorFront;
  eng::Ref<eng::Entity> GoToWork;
  eng::Ref<Manager> manager;
  std::array<eng::Ref<eng::Entity>, 4> Objects;  // [0], [1] arrows; [2] liquidation hint; [3] safe-zone hint
  eng::Ref<eng::Entity> Licvidbutton, SafeButton;
  eng::Ref<eng::Entity> KeyInput, ZoomInput;
  bool pressed_lickid = false, pressed_safe = false;
  bool mobile = false;  // touch play

  void onCreate() override;

  // Day 1, before the walk: the movement hint comes up after a moment.
  void FirstLevel() override;
  void PressedLickv() { pressed_lickid = true; }
  void PressedSave() { pressed_safe = true; }
  void PressedGate() { pressed_gate = true; }
  // Lowers all three pressed flags.
  void ResetWait();
  // Keeps the gate shut and its prompt hidden.
  void DisableGate();
  void EnableGate();
  // Keeps the tablet shut and its prompt hidden.
  void DisableTab();
  void EnableTab();
  // On keyboard play, shows the movement hint.
  void EnableControlInfo();
  void EnableNavArrows();

 private:
  // Opens (true) or blocks the gate, or the tablet.
  void setGate(bool open);
  void setTab(bool open);
};

}  // namespace gw
