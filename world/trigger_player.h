// A player trigger: a way point or a choice that fires once when the player walks into it. Each role
// flag names what it starts; a trigger normally has one. While it waits, the path line leads from the
// player to it and the off-screen indicator points at it. Only colliders tagged "Player" fire it.
//
// Adding a role: a flag here, what it shows before the first frame (if anything) in showGuides(), and
// its action in fire(); the object it calls lives in a lower folder or is reached through a link there.
#pragma once

#include "checkpoint/shift_links.h"
#include "engine/audio/source.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "engine/render/effects/offscreen_indicator.h"
#include "missions/mission_object.h"

namespace gw {

class TriggerPlayer : public eng::Component {
 public:
  bool MeetSimon = false, ChooseSimon = false, ChooseCap = false;
  bool RunMan = false, AtWork = false, AtWork2 = false;
  eng::Ref<MissionObject> mission;  // for MeetSimon, ChooseSimon, ChooseCap
  eng::Ref<IntroLink> intro;        // for RunMan, AtWork, AtWork2
  eng::Ref<eng::Entity> Path;       // carries the path line
  eng::Ref<eng::OffScreenIndicator> target;
  eng::Ref<eng::Entity> CanvasNavigator;  // on-screen navigation hint
  eng::Ref<eng::Entity> WorldText_Simon, WorldText_Cap;
  eng::Ref<eng::AudioSource> ufoaudio;
  eng::Ref<eng::Entity> player;  // where the path line starts; the entity tagged "Player" when empty

  void onStart() override;
  void onTriggerEnter(eng::Entity& other) override;

  bool fired() const { return fired_; }

 private:
  void showGuides();
  void fire();
  // Hides the path, the indicator and (with the intro roles) the navigation hint.
  void hideGuides(bool navigator);

  bool fired_ = false;
};

}  // namespace gw
