// Ready-made controls built from the UI parts, in the game's look: dark translucent rounded panels,
// light sans-serif text, an amber accent. Each returns its main component; place the result with its
// RectTransform (place, stretch) afterwards.
//
//   auto& b = eng::widgets::button(rt, panel, "Start", "Начать");
//   b.entity().getComponent<eng::RectTransform>()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 80});
//   b.onClick().add([&] { ... });
#pragma once

#include <string>

#include "engine/core/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace eng::widgets {

struct Style {
  Color panel{0.04f, 0.05f, 0.06f, 0.82f};
  Color control{0.17f, 0.19f, 0.21f, 0.96f};
  Color accent{0.96f, 0.58f, 0.14f, 1};
  Color text{0.93f, 0.93f, 0.9f, 1};
  float radius = 12;    // sprite pixels of the rounded corners
  float fontSize = 30;  // canvas units
};

// The look the factories use.
inline constexpr Style kStyle{};

// A rounded panel image under parent.
Image& panel(Runtime& rt, Entity& parent, const std::string& name, Color color = kStyle.panel);
// A text label filling its rectangle.
Label& label(Runtime& rt, Entity& parent, const std::string& name, const std::string& text,
             float size = kStyle.fontSize, HAlign align = HAlign::Left);
// A rounded button with a centred label child named "Text".
Button& button(Runtime& rt, Entity& parent, const std::string& name, const std::string& text);
// A switch: a box with a checkmark on the left and a label named "Text" beside it.
Toggle& toggle(Runtime& rt, Entity& parent, const std::string& name, const std::string& text);
// A horizontal slider: a track, a fill in the accent colour and a round handle.
Slider& slider(Runtime& rt, Entity& parent, const std::string& name);
// A vertical list: a masked viewport and a "Content" child stacked by a VerticalLayout.
ScrollRect& scrollList(Runtime& rt, Entity& parent, const std::string& name);
// The entity that a list's items go under.
Entity& listContent(ScrollRect& list);

}  // namespace eng::widgets
