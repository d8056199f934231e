// Selectables: UI controls with an interactable flag and looks for the normal, highlighted (hovered),
// pressed, selected and disabled states, shown by tinting a target graphic. Button adds click
// listeners.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/ui/graphic.h"
#include "engine/ui/handlers.h"

namespace eng {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color highlighted{0.9f, 0.9f, 0.9f, 1};
  Color pressed{0.7f, 0.7f, 0.7f, 1};
  Color selected{0.95f, 0.95f, 0.95f, 1};
  Color disabled{0.6f, 0.6f, 0.6f, 0.5f};
  float fadeDuration = 0.1f;  // unscaled seconds to blend from one look to the next
};

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  // Interactable itself and not inside a group that forbids interaction.
  bool isInteractable() const;
  // The graphic tinted by the looks; defaults to the Graphic on the same entity.
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* g) { target_ = g; }
  const ColorBlock& colors() const { return colors_; }
  void setColors(const ColorBlock& c) { colors_ = c; }

  SelectionState state() const;
  bool isHighlighted() const { return state() == SelectionState::Highlighted; }
  bool isPressed() const { return state() == SelectionState::Pressed; }
  bool pointerInside() const { return inside_; }
  // Makes this the event system's selection.
  void select();

  void onPointerEnter(const PointerEvent& e) override { inside_ = true; }
  void onPointerExit(const PointerEvent& e) override { inside_ = false; }
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override { down_ = false; }
  void onSelect() override { selected_ = true; }
  void onDeselect() override { selected_ = false; }
  void onStart() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  Color stateColor(SelectionState s) const;

  ColorBlock colors_;
  Ref<Graphic> target_;
  Color shown_{1, 1, 1, 1};  // the tint currently applied
  bool interactable_ = true;
  bool inside_ = false;
  bool down_ = false;
  bool selected_ = false;
};

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
 public:
  // Listeners run on every click while the button is interactable.
  Signal<>& onClick() { return onClick_; }
  // Clicks as if by the pointer (when interactable).
  void press();

  void onPointerClick(const PointerEvent& e) override { press(); }
  void onSubmit() override { press(); }

 private:
  Signal<> onClick_;
};

// A switch that flips on each click; its checkmark graphic shows while it is on.
class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
 public:
  bool isOn() const { return on_; }
  // Listeners hear of a change.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  Signal<bool>& onValueChanged() { return onValueChanged_; }
  void setCheckmark(Graphic* g);
  Graphic* checkmark() const { return checkmark_.get(); }

  void onPointerClick(const PointerEvent& e) override { flip(); }
  void onSubmit() override { flip(); }
  void onStart() override;

 private:
  void flip();
  void showCheckmark();

  bool on_ = false;
  Ref<Graphic> checkmark_;
  Signal<bool> onValueChanged_;
};

}  // namespace eng
