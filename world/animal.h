// The infected animal: under the medical tool it collapses and, a moment later, a worm crawls out of
// it. An animal carried by a vehicle hands the worm to that vehicle, which takes it along and clears it
// away with the rest of its released cargo. AnimalAudio gives an animal that rides the vehicle lane its first cry and
// its footsteps while it moves.
//
// Operations bound by name: "Shot"; routine "SpawnWorm".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/source.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "engine/render/effects/highlight.h"
#include "player/tool_links.h"

namespace gw {

class Vehicle;

class Animal : public AnimalLink {
 public:
  static constexpr float kWormDelay = 2;  // seconds from the collapse to the worm
  std::array<eng::ClipHandle, 2> Clips;   // 0 collapse, 1 worm
  std::string Worm;                       // template
  eng::Ref<eng::Entity> SpawnPoint;
  bool shoted = false;

  void onCreate() override;
  // The medical tool reached the animal; only the first call counts.
  void Shot() override;

 private:
  eng::Routine SpawnWorm();

  eng::Ref<eng::AudioSource> aus;
  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::Highlight> highlight;
};

class AnimalAudio : public eng::Component {
 public:
  static constexpr float kWalkSpeed = 3;  // lane speed above which the animal walks, units per second
  eng::Ref<eng::AudioSource> aus;
  eng::ClipHandle FirstSounds;
  eng::Ref<eng::AudioSource> foota;
  std::vector<eng::ClipHandle> Steps;
  float footstepDelay = 0.5f;  // seconds between steps
  bool playfoot = false;

  void onStart() override;
  void onUpdate() override;

 private:
  eng::Ref<Vehicle> vehicle;
  float stepTimer = 0;  // seconds since the last step
};

}  // namespace gw
