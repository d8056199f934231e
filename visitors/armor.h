// Armor: a plate bolted onto a vehicle that crowbar, hammer or scanner knock off. Loosened, it falls
// under gravity (or is flung forward when it is a door), joins the judged layer and is gone 2 s later.
#pragma once

#include "engine/core/component.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/effects/highlight.h"

namespace gw {

class Armor : public eng::Component {
 public:
  static constexpr float kImpulse = 7;
  static constexpr float kLifeAfterApart = 2;  // seconds
  static constexpr int kJudgedLayer = 13;

  eng::Ref<eng::RigidBody> rb;
  eng::Ref<eng::Highlight> effect;  // the plate's outline

  void onStart() override;
  // Knocks the plate off.
  void Apart();
};

}  // namespace gw
