/*
 * Keeps one record per pointer id and compares it with the new frame's input to decide which
 * handlers to call. process() chooses touches or the mouse, processPointer() raycasts once and
 * uses that hit for hover, press, scroll and release, and leave() closes a pointer that goes away.
 * Records hold entities as refs, since a handler may destroy one between two steps or two frames.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

bool inPath(const std::vector<Ref<Entity>>& path, const Entity* e) {
  return std::any_of(path.begin(), path.end(), [&](const Ref<Entity>& r) { return r.get() == e; });
}

}  // namespace

EventSystem* EventSystem::current(Runtime& runtime) {
  UiSystem* ui = runtime.findSystem<UiSystem>();
  return ui ? ui->eventSystem() : nullptr;
}

void EventSystem::onUpdate() {
  if (current(runtime()) == this) process();
}

void EventSystem::onEnable() { runtime().system<UiSystem>().addEventSystem(*this); }

void EventSystem::setSelected(Entity* entity) {
  // While the handlers below run, selecting_ makes a nested setSelected call return at once, so a
  // handler cannot redirect the selection. During onDeselect selected() is still the old entity;
  // during onSelect it is the new one.
  if (selecting_ || selected_.get() == entity) return;
  selecting_ = true;
  sendToEntity<SelectHandler>(selected_.get(), [](SelectHandler& h) { h.onDeselect(); });
  selected_ = entity;
  sendToEntity<SelectHandler>(entity, [](SelectHandler& h) { h.onSelect(); });
  selecting_ = false;
}

Entity* EventSystem::hovered() const {
  if (pointers_.empty()) return nullptr;
  // The map is ordered by id, so with several touches this reads the one with the lowest id.
  const auto& path = pointers_.begin()->second.hoverPath;
  return path.empty() ? nullptr : path.front().get();
}

bool EventSystem::pointerOverUi(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && !it->second.hoverPath.empty() && it->second.hoverPath.front();
}

PointerEvent EventSystem::eventFor(int id, const Pointer& p) {
  PointerEvent e;
  e.pointerId = id;
  e.position = p.position;
  e.pressPosition = p.pressPosition;
  e.dragging = p.dragging;
  e.pressed = p.pressed.get();
  e.system = this;
  return e;
}

void EventSystem::process() {
  const Input& in = input();
  if (!in.touches().empty()) {
    pointers_.erase(PointerEvent::kMouse);
    for (const Touch& t : in.touches()) {
      const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      processPointer(t.id, t.position, t.phase == TouchPhase::Began, ended, 0);
      if (ended) {
        // processPointer has already released an ended touch, so leave() finds it up and just
        // sends the exits.
        leave(pointers_[t.id], eventFor(t.id, pointers_[t.id]));
        pointers_.erase(t.id);
      }
    }
  } else if (in.cursorLocked()) {
    // A locked cursor steers the view; it points at no UI.
    if (auto it = pointers_.find(PointerEvent::kMouse); it != pointers_.end()) {
      // Ends a held press without a click. With the record erased, the mouse starts afresh after
      // unlocking: its first delta is zero and a button still held does nothing until pressed
      // again.
      leave(it->second, eventFor(it->first, it->second));
      pointers_.erase(it);
    }
  } else {
    processPointer(PointerEvent::kMouse, in.mousePosition(), in.mouseButtonDown(MouseButton::Left),
                   in.mouseButtonUp(MouseButton::Left), in.scrollDelta());
  }
  if (in.keyDown(Key::Enter)) submit();
}

void EventSystem::processPointer(int id, Vec2 position, bool press, bool release, float scroll) {
  const bool known = pointers_.count(id) > 0;
  Pointer& p = pointers_[id];
  // A new pointer has no earlier position; without this check its first delta would be measured
  // from the origin.
  const Vec2 delta = known ? position - p.position : Vec2(0);
  p.position = position;
  Entity* hit = runtime().system<UiSystem>().raycast(position).entity;

  PointerEvent e = eventFor(id, p);
  e.delta = delta;
  e.scroll = scroll;
  e.entered = hit;
  // Hover comes before press, so an entity is entered before it gets its down. Release is tested
  // last, so a tap that begins and ends within one frame still gets both down and up.
  moveOver(p, hit, e);
  if (press && !p.down) pressPointer(p, hit, e);
  if (p.down) dragPointer(p, e, delta);
  if (scroll != 0) sendToEntity<ScrollHandler>(handlerOf<ScrollHandler>(hit), [&](ScrollHandler& h) { h.onScroll(e); });
  if (release && p.down) releasePointer(p, hit, e);
}

void EventSystem::moveOver(Pointer& p, Entity* hit, const PointerEvent& e) {
  std::vector<Ref<Entity>> path;
  for (Entity* x = hit; x; x = x->parent()) path.emplace_back(x);
  // The new path is stored before any handler runs, so hovered() already gives the new entity
  // inside them. Going from a button's label to its icon exits the label and enters the icon; the
  // button is on both paths and hears nothing.
  const auto old = p.hoverPath;
  p.hoverPath = path;
  for (const auto& r : old)
    if (Entity* x = r.get(); x && !inPath(path, x))
      sendToEntity<PointerExitHandler>(x, [&](PointerExitHandler& h) { h.onPointerExit(e); });
  for (const auto& r : path)
    if (Entity* x = r.get(); x && !inPath(old, x))
      sendToEntity<PointerEnterHandler>(x, [&](PointerEnterHandler& h) { h.onPointerEnter(e); });
}

void EventSystem::leave(Pointer& p, PointerEvent e) {
  // A null hit has no click handler, so this release can send up and end of drag but no click.
  if (p.down) releasePointer(p, nullptr, e);
  moveOver(p, nullptr, e);
}

void EventSystem::pressPointer(Pointer& p, Entity* hit, PointerEvent& e) {
  p.down = true;
  p.dragging = false;
  p.eligibleForClick = true;
  p.pressPosition = e.pressPosition = e.position;
  // Pressing anything but the selection clears it; a selectable pressed selects itself.
  if (handlerOf<SelectHandler>(hit) != selected()) clearSelection();
  Entity* down = handlerOf<PointerDownHandler>(hit);
  Entity* click = handlerOf<PointerClickHandler>(hit);
  // Without a down handler the click handler's entity counts as pressed, so it can still receive
  // the up.
  p.pressed = down ? down : click;
  p.click = click;
  e.pressed = p.pressed.get();
  sendToEntity<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.onPointerDown(e); });
  p.drag = handlerOf<DragHandler>(hit);
  sendToEntity<DragHandler>(p.drag.get(), [&](DragHandler& h) { h.onInitializeDrag(e); });
}

void EventSystem::dragPointer(Pointer& p, PointerEvent& e, Vec2 delta) {
  Entity* drag = p.drag.get();
  if (!drag) return;
  // Measures the straight distance from the press point, not the path travelled: 6 pixels right
  // and 8 up make 10 and begin a drag. When one entity takes both press and drag, its press is
  // kept and a release over it can still click.
  if (!p.dragging && glm::length(p.position - p.pressPosition) >= kDragThreshold) {
    // A drag taken by another entity than the press (a list under a button) cancels the press.
    if (p.pressed.get() != drag) {
      sendToEntity<PointerUpHandler>(p.pressed.get(), [&](PointerUpHandler& h) { h.onPointerUp(e); });
      p.eligibleForClick = false;
      p.pressed.reset();
      p.click.reset();
    }
    p.dragging = e.dragging = true;
    e.pressed = p.pressed.get();
    sendToEntity<DragHandler>(drag, [&](DragHandler& h) { h.onBeginDrag(e); });
  }
  // Also runs in the frame that begins the drag, so that frame's movement is not lost. The ref is
  // read again because onBeginDrag may have destroyed the entity.
  if (p.dragging && delta != Vec2(0)) sendToEntity<DragHandler>(p.drag.get(), [&](DragHandler& h) { h.onDrag(e); });
}

void EventSystem::releasePointer(Pointer& p, Entity* hit, PointerEvent& e) {
  sendToEntity<PointerUpHandler>(p.pressed.get(), [&](PointerUpHandler& h) { h.onPointerUp(e); });
  // Compares handlers rather than the entities hit: pressing a button's label and releasing on its
  // icon clicks, as both lead up to the button.
  if (p.eligibleForClick && p.click && p.click.get() == handlerOf<PointerClickHandler>(hit))
    sendToEntity<PointerClickHandler>(p.click.get(), [&](PointerClickHandler& h) { h.onPointerClick(e); });
  if (p.dragging) sendToEntity<DragHandler>(p.drag.get(), [&](DragHandler& h) { h.onEndDrag(e); });
  p.down = p.dragging = p.eligibleForClick = false;
  p.pressed.reset();
  p.click.reset();
  p.drag.reset();
}

void EventSystem::submit() {
  // Goes to the selected entity alone, not its ancestors; with no selection nothing is sent.
  sendToEntity<SubmitHandler>(selected(), [](SubmitHandler& h) { h.onSubmit(); });
}

void EventSystem::onDisable() {
  runtime().system<UiSystem>().removeEventSystem(*this);
  // Pointers still held or hovering get their up, end of drag and exits here, so no widget is left
  // looking pressed.
  for (auto& [id, p] : pointers_) leave(p, eventFor(id, p));
  pointers_.clear();
}

}  // namespace eng
