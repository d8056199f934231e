/*
 * Builds styled controls as small entity trees and returns the main component of each. Most
 * backgrounds, handles and marks go through panel(), which gives them one shared rounded sprite
 * and a colour of their own, and some then swap in another shared sprite. Composite controls
 * create their children first and then wire them to the Toggle, Slider or ScrollRect, which holds
 * them by pointer.
 */
#include "engine/ui/widgets.h"

#include "engine/core/entity.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_system.h"

namespace eng::widgets {

namespace {

RectTransform& element(Runtime& rt, const std::string& name, Entity& parent) {
  return rt.createEntity(name, &parent).addComponent<RectTransform>();
}

}  // namespace

Image& panel(Runtime& rt, Entity& parent, const std::string& name, Color color) {
  RectTransform& r = element(rt, name, parent);
  Image& img = r.entity().addComponent<Image>();
  // The name is the cache key, so one rounded sprite serves every panel; differences between
  // panels belong in the colour, not the sprite.
  img.setSprite(
      rt.system<UiSystem>().sharedSprite("widgets/panel", [] { return sprites::roundedRect(kStyle.radius); }));
  img.setColor(color);
  return img;
}

Label& label(Runtime& rt, Entity& parent, const std::string& name, const std::string& text, float size, HAlign align) {
  RectTransform& r = element(rt, name, parent);
  // The height leaves room around the line: size 30 gives a box 42 high. Callers that stretch the
  // label replace this size.
  r.setSizeDelta({400, size * 1.4f});
  Label& l = r.entity().addComponent<Label>();
  l.setText(text);
  l.setFontSize(size);
  l.setColor(kStyle.text);
  l.setAlignment(align, VAlign::Middle);
  return l;
}

Button& button(Runtime& rt, Entity& parent, const std::string& name, const std::string& text) {
  Image& bg = panel(rt, parent, name, kStyle.control);
  bg.rectTransform().setSizeDelta({360, 72});
  Button& b = bg.entity().addComponent<Button>();
  ColorBlock looks;
  looks.highlighted = {1.35f, 1.3f, 1.2f, 1};  // tints above 1 brighten the dark fill
  looks.pressed = kStyle.accent;
  looks.selected = {1.15f, 1.12f, 1.08f, 1};
  b.setColors(looks);
  Label& l = label(rt, bg.entity(), "Text", text, kStyle.fontSize, HAlign::Center);
  // Keeps the text 12 units away from the left and right edges.
  l.rectTransform().stretch({12, 0, 12, 0});
  return b;
}

Toggle& toggle(Runtime& rt, Entity& parent, const std::string& name, const std::string& text) {
  RectTransform& root = element(rt, name, parent);
  root.setSizeDelta({360, 56});
  Toggle& t = root.entity().addComponent<Toggle>();
  Image& box = panel(rt, root.entity(), "Box", kStyle.control);
  // Anchored to the middle of the left edge: 4 units in, 48 square, in a row 56 high.
  box.rectTransform().place({0, 0.5f}, {0, 0.5f}, {4, 0}, {48, 48});
  Image& mark = panel(rt, box.entity(), "Checkmark", kStyle.accent);
  mark.setSprite(rt.system<UiSystem>().sharedSprite("widgets/check", [] { return sprites::icon("check"); }));
  // The mark covers most of the box, so it lets the pointer through to the box beneath.
  mark.setRaycastTarget(false);
  mark.rectTransform().stretch({6, 6, 6, 6});
  Label& l = label(rt, root.entity(), "Text", text);
  // The box ends at 4 + 48 = 52, so starting at 68 leaves a gap of 16 before the text.
  l.rectTransform().stretch({68, 0, 0, 0});
  // The whole row catches the pointer, so a click on the label flips it too.
  Image& hit = root.entity().addComponent<Image>();
  // Fully transparent: it exists for hit testing and shows nothing.
  hit.setColor({0, 0, 0, 0});
  // State tints go to the visible box, since tinting the transparent row image would not serve as
  // feedback.
  t.setTargetGraphic(&box);
  t.setCheckmark(&mark);
  return t;
}

Slider& slider(Runtime& rt, Entity& parent, const std::string& name) {
  RectTransform& root = element(rt, name, parent);
  root.setSizeDelta({360, 40});
  Slider& s = root.entity().addComponent<Slider>();
  Image& track = panel(rt, root.entity(), "Background", kStyle.control);
  // Insets of 12 above and below leave a track 16 high in the 40 high root.
  track.rectTransform().stretch({0, 12, 0, 12});
  Image& fill = panel(rt, root.entity(), "Fill", kStyle.accent);
  fill.setRaycastTarget(false);
  fill.rectTransform().setAnchors(Vec2(0), {0, 1});
  // With anchors spanning the full height, -24 gives 40 - 24 = 16, matching the track.
  fill.rectTransform().setSizeDelta({0, -24});
  RectTransform& area = element(rt, "Handle Slide Area", root.entity());
  // The handle moves inside this area, 16 units short of the slider's left and right ends.
  area.stretch({16, 0, 16, 0});
  Image& handle = panel(rt, area.entity(), "Handle", kStyle.text);
  handle.setSprite(rt.system<UiSystem>().sharedSprite("widgets/circle", [] { return sprites::circle(); }));
  handle.rectTransform().setAnchors({0, 0}, {0, 1});
  handle.rectTransform().setSizeDelta({36, 0});
  s.setTargetGraphic(&handle);
  s.setFillRect(&fill.rectTransform());
  s.setHandleRect(&handle.rectTransform());
  return s;
}

ScrollRect& scrollList(Runtime& rt, Entity& parent, const std::string& name) {
  Image& view = panel(rt, parent, name, {0, 0, 0, 0.35f});
  // The mask sits on the viewport, so rows under Content are clipped to the visible area and
  // culled once they are wholly outside.
  view.entity().addComponent<RectMask>();
  ScrollRect& list = view.entity().addComponent<ScrollRect>();
  RectTransform& content = element(rt, "Content", view.entity());
  content.setAnchors({0, 1}, {1, 1});
  // The pivot lies on the same edge as the anchors, so that edge stays put and the content extends
  // away from it as its height changes.
  content.setPivot({0.5f, 1});
  content.setSizeDelta({0, 0});
  auto& layout = content.entity().addComponent<VerticalLayout>();
  layout.padding = {10, 10, 10, 10};
  list.setContent(&content);
  return list;
}

// The list must already have its content set, as scrollList does; it is dereferenced without a
// check.
Entity& listContent(ScrollRect& list) { return list.content()->entity(); }

}  // namespace eng::widgets
