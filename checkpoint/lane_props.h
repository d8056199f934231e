// Small pieces of the checkpoint set that the shift drives: the entrance light of a lane and the
// helicopter that passes overhead.
#pragma once

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"

namespace gw {

// The green entrance light of one lane.
class EntranceSwither : public eng::Component {
 public:
  eng::Ref<eng::Entity> GreenObj;  // the green light

  void onCreate() override;
  // Green light on.
  void SwithEnable();
  // Green light off.
  void DisableSwith();
};

// Flies straight along its own forward axis and removes itself after kLifetime.
class Helicopter : public eng::Component {
 public:
  static constexpr float kLifetime = 45;  // seconds
  static constexpr float kSpeed = 5;      // units per second

  void onStart() override;
  void onUpdate() override;
};

}  // namespace gw
