/*
 * Pointer and selection callbacks only record flags; state() derives the look from them on demand,
 * and onUpdate() fades the target graphic's tint towards it every frame. No callback has to start
 * a colour change itself. Button and Toggle send clicks and submits through one gated method each,
 * press() and flip(), before listeners hear anything.
 */
#include "engine/ui/selectable.h"

#include "engine/core/entity.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace eng {

bool Selectable::isInteractable() const { return interactable_ && groupsAllowInteraction(entity()); }

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = target_.get()) return g;
  const RectTransform* r = entity().getComponent<RectTransform>();
  return r ? r->graphic() : nullptr;
}

// The order sets the priority: a disabled control ignores the pointer, and a selected one does not
// show hovering. A press dragged off the control stops looking pressed but does so again if the
// pointer returns before release.
SelectionState Selectable::state() const {
  if (!isInteractable()) return SelectionState::Disabled;
  if (down_ && inside_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (inside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::stateColor(SelectionState s) const {
  switch (s) {
    case SelectionState::Highlighted:
      return colors_.highlighted;
    case SelectionState::Pressed:
      return colors_.pressed;
    case SelectionState::Selected:
      return colors_.selected;
    case SelectionState::Disabled:
      return colors_.disabled;
    case SelectionState::Normal:
      break;
  }
  return colors_.normal;
}

void Selectable::select() {
  if (EventSystem* es = EventSystem::current(runtime())) es->setSelected(&entity());
}

void Selectable::onPointerDown(const PointerEvent& e) {
  if (!isInteractable()) return;
  down_ = true;
  if (e.system) e.system->setSelected(&entity());
}

void Selectable::onStart() {
  // Starts at the right colour at once, so a control that begins disabled does not fade in from
  // white.
  shown_ = stateColor(state());
  if (Graphic* g = targetGraphic()) g->setTint(shown_);
}

void Selectable::onUpdate() {
  const Color target = stateColor(state());
  const float dt = time().unscaledDeltaTime();
  // The step applies per colour channel: 0.02 seconds with a fade of 0.1 allows a change of 0.2. A
  // zero duration gives 1, enough to cross the 0 to 1 range in one frame.
  const float step = colors_.fadeDuration > 0 ? dt / colors_.fadeDuration : 1.f;
  shown_ = {moveTowards(shown_.r, target.r, step), moveTowards(shown_.g, target.g, step),
            moveTowards(shown_.b, target.b, step), moveTowards(shown_.a, target.a, step)};
  if (Graphic* g = targetGraphic()) g->setTint(shown_);
}

// A disabled component receives no exit or up event, so stale flags would make it look hovered or
// pressed when enabled again.
void Selectable::onDisable() { inside_ = down_ = false; }

void Button::press() {
  if (isActiveAndEnabled() && isInteractable()) onClick_.invoke();
}

void Toggle::setIsOn(bool on) {
  if (on == on_) return;
  // The state and checkmark change before listeners run, so they see the new value.
  setIsOnWithoutNotify(on);
  onValueChanged_.invoke(on_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  on_ = on;
  showCheckmark();
}

void Toggle::setCheckmark(Graphic* g) {
  checkmark_ = g;
  showCheckmark();
}

void Toggle::showCheckmark() {
  if (Graphic* g = checkmark_.get()) g->setEnabled(on_);
}

void Toggle::flip() {
  // The gate covers user input only; code can still call setIsOn() on a control that is not
  // interactable.
  if (isActiveAndEnabled() && isInteractable()) setIsOn(!on_);
}

void Toggle::onStart() {
  Selectable::onStart();
  showCheckmark();
}

}  // namespace eng
