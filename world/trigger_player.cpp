/*
 * Shows the guides for a waiting trigger, then runs its role actions once when the player enters
 * and destroys the entity. The role flags decide both which guides onStart() shows and which calls
 * fire() makes on the mission or intro object.
 */
#include "world/trigger_player.h"

#include "engine/core/runtime.h"
#include "engine/nav/nav_system.h"
#include "engine/render/effects/path_line.h"

namespace gw {
namespace {

void show(const eng::Ref<eng::Entity>& e, bool on) {
  if (e) e->setActive(on);
}

}  // namespace

void TriggerPlayer::onStart() { showGuides(); }

void TriggerPlayer::showGuides() {
  show(CanvasNavigator, true);
  if ((MeetSimon || RunMan || AtWork || AtWork2) && Path) {
    Path->setActive(true);
    if (auto* line = Path->getComponent<eng::PathLine>()) {
      eng::Runtime& rt = runtime();
      if (auto* nav = rt.findSystem<eng::NavSystem>())
        line->setRouter([nav](const eng::Vec3& a, const eng::Vec3& b) { return nav->findPath(a, b).corners; });
      // Given a player entity, the line follows it as it moves; otherwise only the destination is
      // set.
      eng::Entity* from = player ? player.get() : rt.findWithTag("Player");
      if (from)
        line->follow(*from, transform().position());
      else
        line->setDestination(transform().position());
    }
  }
  if (ChooseSimon) show(WorldText_Simon, true);
  if (ChooseCap) show(WorldText_Cap, true);
}

void TriggerPlayer::hideGuides(bool navigator) {
  if (Path) {
    if (auto* line = Path->getComponent<eng::PathLine>()) line->clear();
    Path->setActive(false);
  }
  if (target) target->setEnabled(false);
  if (navigator) show(CanvasNavigator, false);
}

void TriggerPlayer::onTriggerEnter(eng::Entity& other) {
  if (fired_ || !other.compareTag("Player")) return;
  // Set before fire(), so an entry reported while the actions run cannot start them again.
  fired_ = true;
  fire();
  entity().destroy();
}

void TriggerPlayer::fire() {
  // The flags are tested independently: a trigger with several set runs each action in this order.
  if (MeetSimon) {
    hideGuides(true);
    if (mission) mission->FirstMeet();
  }
  if (RunMan || AtWork || AtWork2) hideGuides(true);
  if (RunMan && intro) intro->RunMan();
  if (AtWork && intro) intro->AtWork();
  if (AtWork2 && intro) intro->AtWork2();
  if (ChooseSimon) {
    // The choice roles leave CanvasNavigator as it is.
    hideGuides(false);
    if (mission) mission->GameEnd(1);
    if (ufoaudio) ufoaudio->stop();
  }
  if (ChooseCap) {
    hideGuides(false);
    if (mission) mission->GameEnd(2);
  }
}

}  // namespace gw
