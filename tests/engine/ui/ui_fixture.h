// A canvas with an event system, driven by injected mouse input in fixed 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/main_loop.h"
#include "engine/ui/ui.h"

namespace eng::test {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    rt.input().setScreenSize({1920, 1080});
    Entity& root = rt.createEntity("Canvas");
    canvas = &root.addComponent<Canvas>();
    events = &rt.createEntity("EventSystem").addComponent<EventSystem>();
  }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) rt.frame(kHeadlessFrame);
  }
  void moveTo(Vec2 p) {
    rt.input().setMousePosition(p);
    frame();
  }
  void press() {
    rt.input().pressMouse(MouseButton::Left);
    frame();
  }
  void release() {
    rt.input().releaseMouse(MouseButton::Left);
    frame();
  }
  void clickAt(Vec2 p) {
    moveTo(p);
    press();
    release();
  }
  // Presses at from, moves to `to` in steps frames, releases there.
  void dragFromTo(Vec2 from, Vec2 to, int steps = 6) {
    moveTo(from);
    press();
    for (int i = 1; i <= steps; ++i) moveTo(from + (to - from) * (static_cast<float>(i) / steps));
    release();
  }

  // A fixed-size rectangle anchored at the bottom left of parent, optionally with a solid image.
  RectTransform& box(const std::string& name, Entity& parent, Vec2 pos, Vec2 size, bool image = true) {
    RectTransform& r = uiElement(rt, name, parent);
    r.place(Vec2(0), Vec2(0), pos, size);
    if (image) r.entity().addComponent<Image>();
    return r;
  }
  Entity& root() { return canvas->entity(); }
  UiSystem& ui() { return rt.system<UiSystem>(); }

  Runtime rt;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
};

// Writes every pointer and selection callback it receives to a shared log as "name:event".
class Recorder : public Component,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public SelectHandler {
 public:
  Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void onPointerEnter(const PointerEvent&) override { note("enter"); }
  void onPointerExit(const PointerEvent&) override { note("exit"); }
  void onPointerDown(const PointerEvent&) override { note("down"); }
  void onPointerUp(const PointerEvent&) override { note("up"); }
  void onPointerClick(const PointerEvent&) override { note("click"); }
  void onSelect() override { note("select"); }
  void onDeselect() override { note("deselect"); }

 protected:
  void note(const char* what) { log_.push_back(name_ + ":" + what); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class DragRecorder : public Recorder, public DragHandler {
 public:
  using Recorder::Recorder;
  void onBeginDrag(const PointerEvent&) override { note("begin"); }
  void onDrag(const PointerEvent&) override { note("drag"); }
  void onEndDrag(const PointerEvent&) override { note("end"); }
};

}  // namespace eng::test
