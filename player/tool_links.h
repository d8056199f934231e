// What the inspection tools need from neighbours that are built elsewhere, seen through the few
// fields and operations they use: the phone controls (this folder, built later) and the props of
// the base (world/, which sits above this folder and implements these bases).
// Every reference to them is optional and tested before use.
#pragma once

#include "engine/core/component.h"

namespace gw {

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
