// The hands' holder: owns the hands' animation controller (bool "Hide" lowers them) and can cycle
// a list of held entities with the mouse wheel.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Animator;
}

namespace gw {

class ItemChange : public eng::Component {
 public:
  float switchDelay = 0.5f;  // seconds between switches
  eng::Ref<eng::Animator> ani;
  bool LoopItems = true;
  std::vector<eng::Ref<eng::Entity>> Items;
  int ItemIdInt = 0;

  // State.
  float nextSwitchTime = 0;
  int MaxItems = 0;
  int ChangeItemInt = 0;

  void onStart() override;
  void onUpdate() override;
  // Lowers (true) or raises (false) the hands.
  void Hide(bool Hide);

 private:
  eng::Routine ShowHeldNextFrame();
  void showOnly(int index);
};

}  // namespace gw
