/*
 * Small event-driven helpers for lists, mission buttons and panels, each reacting to its own
 * callbacks and sharing no state.
 */
#include "ui/small_widgets.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"

namespace gw {

void ScrollBlocker::onPointerDown(const eng::PointerEvent& e) { pointerDownPosition = e.position; }

void ScrollBlocker::onPointerUp(const eng::PointerEvent& e) {
  // The travel must exceed the threshold: a move of (3, 4) is exactly 5 long and still counts as a
  // tap.
  isDragging = glm::length(e.position - pointerDownPosition) > dragThreshold;
}

void ScrollBlocker::onUpdate() {
  // During a drag the graphic keeps the raycast setting it last had.
  if (isDragging) return;
  auto* graphic = entity().getComponent<eng::Graphic>();
  if (!graphic || !scrollRect) return;
  // While the list glides up or down, this graphic catches the taps.
  graphic->setRaycastTarget(std::abs(scrollRect->velocity().y) > kGlideSpeed);
}

void MissionUI::onEnable() {
  // Done for all button types; the steps below concern the accept button alone.
  if (eng::EventSystem* es = eng::EventSystem::current(runtime())) es->clearSelection();
  if (button_type != ButtonType::AcceptMission) return;
  if (auto* anim = entity().getComponent<eng::Animator>()) anim->resetTrigger("Normal");
  if (NewHighliht) NewHighliht->setActive(false);
}

void MissionUI::onPointerEnter(const eng::PointerEvent& e) {
  if (rootscript) rootscript->ButtonSlide();
}

void FixLetterflow::onEnable() {
  if (nameobj) nameobj->setActive(true);
}

void IsSecected::onUpdate() {
  auto* s = entity().getComponent<eng::Selectable>();
  if (s && s->isHighlighted()) eng::logInfo("Selectable is Highlighted");
}

}  // namespace gw
