// Small components that serve the game's panels:
// - ScrollBlocker keeps taps from reaching the items of a list while the list is still gliding;
// - MissionUI sits on the buttons of the mission panel (hover sound, a fresh look on each opening);
// - FixLetterflow re-activates a text entity whenever its panel opens;
// - IsSecected reports a highlighted button to the log.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/handlers.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace gw {

// The controller of the mission panel as its buttons see it (the missions implement it).
class MissionPanelLink : public eng::Component {
 public:
  // The panel's hover sound.
  virtual void ButtonSlide() = 0;
};

class ScrollBlocker : public eng::Component,
                      public eng::PointerDownHandler,
                      public eng::PointerUpHandler,
                      public eng::DragHandler {
 public:
  static constexpr float dragThreshold = 5.0f;  // pixels of pointer travel that make a press a drag
  static constexpr float kGlideSpeed = 0.1f;    // vertical list speed above which taps are absorbed

  eng::Ref<eng::ScrollRect> scrollRect;
  bool isDragging = false;
  eng::Vec2 pointerDownPosition{0};

  void onPointerDown(const eng::PointerEvent& e) override;
  void onPointerUp(const eng::PointerEvent& e) override;
  void onBeginDrag(const eng::PointerEvent& e) override { isDragging = true; }
  void onDrag(const eng::PointerEvent& e) override {}
  void onEndDrag(const eng::PointerEvent& e) override { isDragging = false; }
  void onUpdate() override;
};

class MissionUI : public eng::Component, public eng::PointerEnterHandler {
 public:
  enum class ButtonType { None = 0, CancelMission = 1, AcceptMission = 2 };

  eng::Ref<MissionPanelLink> rootscript;
  ButtonType button_type = ButtonType::None;
  eng::Ref<eng::Entity> NewHighliht;  // a mark on the accept button, hidden whenever it is activated

  void onEnable() override;
  void onPointerEnter(const eng::PointerEvent& e) override;
};

class FixLetterflow : public eng::Component {
 public:
  eng::Ref<eng::Entity> nameobj;

  void onEnable() override;
};

class IsSecected : public eng::Component {
 public:
  void onUpdate() override;
};

}  // namespace gw
