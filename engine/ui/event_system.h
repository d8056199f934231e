// The event system: turns the input frame's mouse and touches into pointer events on UI entities,
// and keeps the current selection.
//
// Per pointer and frame: enter/exit as the topmost hit changes (sent to the entity hit and its
// ancestors up to the one shared with the previous hit); on press, down to the nearest entity that
// handles it (or the nearest click handler), and the nearest drag handler is readied; a move past the
// drag threshold begins a drag (a press taken by another entity gets its up and loses its click);
// on release, up, then click when the release lands on the press's click handler, then end of drag.
// Scroll goes to the nearest scroll handler under the pointer. Touches are used when there are any;
// otherwise the left mouse button. Enter or Space submits to the selected entity.
#pragma once

#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/handlers.h"

namespace eng {

class EventSystem : public Component {
 public:
  static constexpr float kDragThreshold = 10;  // pixels of travel before a press becomes a drag

  // The event system of the running scene (the first enabled one), or null.
  static EventSystem* current(Runtime& runtime);

  Entity* selected() const { return selected_.get(); }
  // Selects entity (null clears), sending deselect to the old selection and select to the new.
  void setSelected(Entity* entity);
  void clearSelection() { setSelected(nullptr); }
  // The entity under the mouse or first touch in the last processed frame.
  Entity* hovered() const;
  // Whether the given pointer is over a graphic that catches hits.
  bool pointerOverUi(int pointerId = PointerEvent::kMouse) const;

  // Runs one frame of pointer processing; onUpdate calls it on the current event system only.
  void process();
  void onUpdate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  struct Pointer {
    Vec2 position{0};
    Vec2 pressPosition{0};
    std::vector<Ref<Entity>> hoverPath;  // the entity hit and its ancestors, deepest first
    Ref<Entity> pressed;
    Ref<Entity> click;
    Ref<Entity> drag;
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
  };

  void processPointer(int id, Vec2 position, bool press, bool release, float scroll);
  void moveOver(Pointer& p, Entity* hit, const PointerEvent& e);
  void leave(Pointer& p, PointerEvent e);
  void pressPointer(Pointer& p, Entity* hit, PointerEvent& e);
  void dragPointer(Pointer& p, PointerEvent& e, Vec2 delta);
  void releasePointer(Pointer& p, Entity* hit, PointerEvent& e);
  void submit();
  PointerEvent eventFor(int id, const Pointer& p);

  std::map<int, Pointer> pointers_;
  Ref<Entity> selected_;
  bool selecting_ = false;  // guards against re-entrant selection changes
};

// Calls f(handler) for every active, enabled component of entity implementing H; false if none.
template <class H, class F>
bool sendToEntity(Entity* entity, F&& f);
// The nearest of entity and its ancestors with an active component implementing H.
template <class H>
Entity* handlerOf(Entity* entity);

}  // namespace eng

#include "engine/ui/event_system_inl.h"
