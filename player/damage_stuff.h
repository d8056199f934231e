// DamageStuff: a prop of the base that burns and breaks when the robot dog's laser lights it, either
// burning down on the spot or, for a barricade holding a mutant back, collapsing with its door and
// the mutant behind it. HealthBar: a label that keeps facing the camera.
#pragma once

#include <string>

#include "engine/audio/clip.h"
#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/math.h"

namespace gw {

class DamageStuff : public eng::Component {
 public:
  static constexpr int kJudgedLayer = 13;

  eng::Ref<eng::Entity> Fire;
  bool firescale = false;  // the fire grows
  eng::Vec3 targetScale{1, 1, 1};
  float scaleSpeed = 5;
  int DestroyTimer = 0;         // seconds
  int ReadyTimer = 0;           // seconds the robot dog waits after lighting it
  std::string DestroyParticle;  // template
  eng::Ref<eng::Entity> DestroyPoint;
  bool downblob = false;             // collapse instead of burning down
  eng::Ref<eng::Entity> DownMutant;  // with an animation controller
  eng::Ref<eng::Entity> DownDoor;
  eng::ClipHandle ZombieDead, Fall, Smash;

  // The laser lit it: collapse when downblob, else burn down.
  void StartFire();
  void SetTargetScale(const eng::Vec3& v) { targetScale = v; }

  void onUpdate() override;

 private:
  eng::Routine Burn();
  eng::Routine Collapse();
  void ignite();
  void finish();
  void play(eng::Entity* on, const eng::ClipHandle& clip);
};

class HealthBar : public eng::Component {
 public:
  void onUpdate() override;
};

}  // namespace gw
