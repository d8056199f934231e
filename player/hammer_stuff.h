// HammerStuff: a marked prop of the base that a hammer blow knocks loose: it drops on the judged
// layer, falls silent or stops spinning by its kind, is flung by the blow and is gone shortly after.
#pragma once

#include <array>

#include "engine/audio/clip.h"
#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/effects/highlight.h"

namespace gw {

class HammerStuff : public eng::Component {
 public:
  enum class Type : int { Radio = 0, Sheet = 1, PlayGround = 2, Door = 3, Target = 4, Horn = 5, TV = 6, Trap = 7 };

  static constexpr int kJudgedLayer = 13;
  static constexpr float kLife = 2;      // seconds a loosened prop lives
  static constexpr float kTrapLife = 5;  // seconds for a trap

  Type stuff_type = Type::Radio;
  eng::Ref<eng::Entity> Noise;                      // TV only: the screen's snow
  std::array<eng::Ref<eng::Entity>, 2> TrapsParts;  // trap only: the jaws
  std::array<eng::ClipHandle, 2> clips;             // trap only
  eng::Ref<eng::Entity> PlayGround;                 // carries a RotatorLink
  eng::Ref<eng::Entity> TargetWheel;                // carries a RotatorLink
  eng::Ref<eng::RigidBody> rb;
  eng::Ref<eng::Highlight> effect;

  // The hammer hit the prop; hammerpos is the hammer's entity.
  void InteractHammer(eng::Entity& hammerpos);
};

}  // namespace gw
