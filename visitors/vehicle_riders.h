// The small components that ride on a vehicle: the driver at the wheel, the head crab that only
// night vision shows, a zombie figure with a random look, and a trailer that lends the vehicle
// its wheels and hiding places.
#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "engine/render/effects/highlight.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace gw {

class Driver : public eng::Component {
 public:
  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::Entity> Hand1, Hand2;  // carry two-bone IK constraints on the wheel

  void onStart() override;
  // Sent to liquidation: the driver panics and lets go of the wheel.
  void toDestroy();
};

class HeadCrab : public eng::Component {
 public:
  static constexpr float kFadeTime = 1;  // seconds to full see-through

  eng::Ref<eng::Highlight> effect;

  void onCreate() override;
  void onStart() override;
  // Fades the crab in through whatever hides it.
  void EnableVisible();
  // Hides it at once.
  void DisableVisible();

 private:
  eng::Routine fadeIn();
  eng::RoutineId fading_ = 0;
};

class ZombieInCar : public eng::Component {
 public:
  eng::Ref<eng::MeshRenderer> skinned;  // may be empty
  std::vector<eng::MeshPtr> Skins;

  void onStart() override;
};

class Trailer : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Entity>> Wheels;
  std::vector<eng::Ref<eng::Entity>> Greens, HeadCrabs;

  void onCreate() override;
};

}  // namespace gw
