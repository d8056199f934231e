// The liquidation crane: a condemned vehicle hands itself to the crane's hook, which lifts it while
// the motor grinds; about 4.5 s later it blows up over the lane, reports as liquidated and the gate
// may open again. Door marks an entity as a door for the tools (it carries no behaviour).
#pragma once

#include <string>

#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"

namespace gw {

class Manager;

class Crane : public eng::Component {
 public:
  static constexpr float kWorkTime = 4.5f;  // seconds from the lift to the explosion

  eng::Ref<eng::AudioSource> aus;
  eng::ClipHandle WorkClip;         // the crane at work
  eng::Ref<eng::AudioSource> Nooo;  // the cry when a liquidation begins
  // The cry's line: asked of the speech worker when the crane is built and taken when the first
  // liquidation begins, so that a build never waits for a voice.
  std::string NoooSpeaker, NoooText;
  eng::Ref<eng::Entity> ExpPoint;   // where the explosion happens
  std::string ExpParticle;          // explosion template
  eng::Ref<eng::Entity> CraneRoot;  // the hook that carries a vehicle
  eng::Ref<Manager> manager;
  eng::Ref<eng::Entity> Vehicle;  // the vehicle being liquidated, set by that vehicle

  void onCreate() override;

 private:
  eng::Routine StartWork();
};

// An entity that is a door; armour that is a door is flung forward when knocked off.
class Door : public eng::Component {};

}  // namespace gw
