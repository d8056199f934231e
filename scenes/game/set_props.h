// The ambient props of the yard and the booth from content/layout/world.json: the wind-up monkey on
// the booth counter, the sheet ghost in the yard, the no-entry signs that turn to the player, and
// the rooms that stand only from a story mission on.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "scenes/game/set_kit.h"
#include "scenes/game/world_layout.h"

namespace eng {
class AudioSource;
}

namespace gw {
class MissionManagerLink;
}

namespace scenes {

// Scene wiring of a prop's named operations to a trigger volume: the player coming in calls onEnter
// on target (and plays sound), going out calls onExit; an empty name calls nothing.
class PlayerZoneCall : public eng::Component {
 public:
  eng::Ref<eng::Component> target;
  std::string onEnter, onExit;
  eng::Ref<eng::AudioSource> sound;
  void onTriggerEnter(eng::Entity& other) override;
  void onTriggerExit(eng::Entity& other) override;
};

// Builds the props under kit's root; the rooms ask missions for the mission reached.
void buildAmbientProps(SetKit& kit, const WorldLayout& l, const eng::Ref<gw::MissionManagerLink>& missions);

}  // namespace scenes
