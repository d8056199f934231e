// Pointer and selection callbacks. A component receives them by implementing the interfaces below;
// the event system delivers each event to every active, enabled component on the UI entity involved.
#pragma once

#include "engine/core/fwd.h"
#include "engine/core/math.h"

namespace eng {

class EventSystem;

// One pointer (the mouse or a touch) as seen by one event.
struct PointerEvent {
  static constexpr int kMouse = -1;

  int pointerId = kMouse;
  Vec2 position{0};       // screen pixels, origin bottom left
  Vec2 delta{0};          // screen pixels since the last frame
  Vec2 pressPosition{0};  // screen pixels where the press began
  float scroll = 0;       // wheel clicks, positive away from the user
  bool dragging = false;
  Entity* entered = nullptr;  // the entity under the pointer (the topmost graphic hit)
  Entity* pressed = nullptr;  // the entity that took the press
  EventSystem* system = nullptr;
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnter(const PointerEvent& e) = 0;
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void onPointerExit(const PointerEvent& e) = 0;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(const PointerEvent& e) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(const PointerEvent& e) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(const PointerEvent& e) = 0;
};

// Dragging: a press on (or under) a drag handler that then travels past the drag threshold.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // At the press, before any drag (stops a list's glide, for one).
  virtual void onInitializeDrag(const PointerEvent& e) {}
  virtual void onBeginDrag(const PointerEvent& e) = 0;
  virtual void onDrag(const PointerEvent& e) = 0;
  virtual void onEndDrag(const PointerEvent& e) = 0;
};

class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void onScroll(const PointerEvent& e) = 0;
};

class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void onSelect() = 0;
  virtual void onDeselect() = 0;
};

// Enter or Space while selected.
class SubmitHandler {
 public:
  virtual ~SubmitHandler() = default;
  virtual void onSubmit() = 0;
};

}  // namespace eng
