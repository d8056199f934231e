// The guided first days: on day 1 the walk from the tent and a shift of three survivors, on day 2
// a shift of three vehicles, each unlocking one control at a time. The shift manager starts it and
// the gate and verdict buttons report to it through the pressed flags.
//
// Operations bound by name (player triggers, buttons): "PressedLickv", "PressedSave", "PressedGate",
// "ResetWait", "DisableGate", "EnableGate", "DisableTab", "EnableTab", "EnableControlInfo",
// "EnableNavArrows", "RunMan", "AtWork", "AtWork2"; routines "Intro_Start", "AtWorkStart",
// "AtWorkStart2".
#pragma once

#include <array>

#include "checkpoint/shift_links.h"
#include "engine/core/ref.h"

namespace gw {

class Manager;

class Intro : public IntroLink {
 public:
  static constexpr float kControlInfoDelay = 2;  // seconds from FirstLevel to the movement hint

  eng::Ref<DialogLink> dialog;  // plays the voiced lines 33 to 51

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
  // The way points: the walk from the tent, the first shift, the first vehicle shift.
  void RunMan() override;
  void AtWork() override;
  void AtWork2() override;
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
  // Only the liquidation button works (and shows its hint); or only the safe-zone button.
  void EnableKillButtonAndDisableSafe();
  void EnableSafeButtonAndDisableKill();

  // The three scripts, each one step routine.
  eng::Routine Intro_Start();
  eng::Routine AtWorkStart();
  eng::Routine AtWorkStart2();

 private:
  // Opens (true) or blocks the gate, or the tablet.
  void setGate(bool open);
  void setTab(bool open);
  void line(int n);
  // Lowers the pressed flags and shuts the gate.
  void closeGate();
  void toggleDoors();
  void setButton(const eng::Ref<eng::Entity>& button, bool works);
  // Takes the verdict hint away once its verdict is given: the next step shows its own.
  void hideHints();

  // The steps the guided days repeat. The checkpoint opens for the first survivor of the day;
  // the next one is let in and the gate shuts behind them; the one working verdict button is
  // pressed; a dialogue line plays between two pauses (scaled seconds).
  static constexpr bool kLiquidation = true;
  static constexpr bool kSafe = false;
  eng::Routine openCheckpoint(float beforeGate);
  eng::Routine admitNext();
  eng::Routine awaitVerdict(bool liquidation);
  eng::Routine say(float before, int n, float after);
};

}  // namespace gw
