// What the inspection tools need from their neighbours, seen through the few fields and operations
// they use: the tool inventory and its display (this folder), the phone controls (this folder, built
// later) and the props of the base (world/, which sits above this folder and implements these bases).
// Every reference to them is optional and tested before use.
#pragma once

#include "engine/core/component.h"

namespace gw {

// The tool inventory's shared flags.
class InventoryLink : public eng::Component {
 public:
  bool Shooting = false;     // the held tool is acting; blocks switching
  bool isSwitching = false;  // a delayed switch is pending
  bool blocker = false;      // the game has just been resumed from a menu or popup
  bool mobile = false;       // phone mode
};

// The tool display: marks the held tool's icon.
class WeaponHudLink : public eng::Component {
 public:
  virtual void ChooseWeapon(int num) = 0;
};

// A phone toggle button that brightens while its tool acts.
class ButtonMobileLink : public eng::Component {
 public:
  virtual void Activate() = 0;
  virtual void Diactivate() = 0;
};

// The source of the phone flag.
class MobileLink : public eng::Component {
 public:
  bool itsMobile = false;
};

// An animal the medical tool treats.
class AnimalLink : public eng::Component {
 public:
  virtual void Shot() = 0;
};

// A spinning prop (playground, target wheel) that a hammer blow stops.
class RotatorLink : public eng::Component {
 public:
  virtual void Stopit() = 0;
};

}  // namespace gw
