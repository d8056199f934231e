/*
 * Builds the row of tool icons on the canvas and gives each icon its own animation controller.
 * buildToolDisplay makes the row and must run first, because addToolIcon hangs each icon under
 * display.root and dereferences it unchecked. An icon's look runs through three animated values,
 * alpha, scale and highlight: the state clips supply them, and the bound closures pass them on to
 * the canvas group, the rectangle and the frame colour.
 */
#include "scenes/game/tool_display.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/render/effects/model_icon.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"

namespace scenes {
namespace {

using eng::Vec2;

constexpr float kIconSize = 132;  // canvas units
constexpr float kIconGap = 14;
constexpr float kPop = 0.22f;  // seconds of the pop when an icon is pressed
const eng::Color kSelectedFrame{0.96f, 0.58f, 0.14f, 0.95f};

// t is clamped, so a highlight outside 0 to 1 stops at a or b instead of running past it. Alpha is
// blended along with the colour.
eng::Color mix(eng::Color a, eng::Color b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A state that holds alpha, scale and frame highlight (or moves them over its length).
void look(eng::AnimState& s, float alpha0, float alpha1, float scale0, float scale1, float glow0, float glow1) {
  // The second key sits at the state's own duration, so addState must have been given its final
  // length. With equal ends the state just holds its values; with different ends it moves between
  // them.
  const float t = s.duration;
  s.clip.length = t;
  s.clip.property("alpha", {{0, alpha0}, {t, alpha1}});
  s.clip.property("scale", {{0, scale0}, {t, scale1}});
  s.clip.property("highlight", {{0, glow0}, {t, glow1}});
}

// The short states run into holding states that start where they end: Disabled finishes at alpha
// 0.45 and scale 0.9, which Dimmed holds, and Pressed finishes at scale 1.06 and highlight 1,
// which Selected holds. Change such a pair together, or the icon jumps at the exit, which has no
// fade.
void iconAnimator(eng::Entity& icon, eng::Image& frame) {
  auto& a = icon.addComponent<eng::Animator>();
  look(a.addState("Idle", 1, true), 0.8f, 0.8f, 1, 1, 0, 0);
  look(a.addState("Disabled", 0.15f), 0.8f, 0.45f, 1, 0.9f, 0, 0);
  look(a.addState("Dimmed", 1, true), 0.45f, 0.45f, 0.9f, 0.9f, 0, 0);
  eng::AnimState& pressed = a.addState("Pressed", kPop);
  pressed.clip.length = kPop;
  // Pressed is keyed by hand because its scale needs a middle key, which look cannot give: 0.95 at
  // the start, 1.16 after 0.11 s, then back to 1.06 at 0.22 s.
  pressed.clip.property("alpha", {{0, 0.7f}, {kPop, 1}});
  pressed.clip.property("scale", {{0, 0.95f}, {kPop * 0.5f, 1.16f}, {kPop, 1.06f}});
  pressed.clip.property("highlight", {{0, 0.3f}, {kPop, 1}});
  look(a.addState("Selected", 1, true), 1, 1, 1.06f, 1.06f, 1, 1);
  // Each name serves as both the trigger and the state it leads to, so renaming one means renaming
  // the other.
  for (const char* trigger : {"Disabled", "Pressed", "Selected"}) a.addTransition("", trigger).when(trigger).fade(0);
  a.addExit("Disabled", "Dimmed", 0);
  a.addExit("Pressed", "Selected", 0);
  a.setDefaultState("Idle");

  // The closures hold references that they test before use, so a value arriving after its
  // component has gone is dropped.
  eng::Ref<eng::CanvasGroup> group = &icon.addComponent<eng::CanvasGroup>();
  eng::Ref<eng::RectTransform> rect = icon.getComponent<eng::RectTransform>();
  eng::Ref<eng::Image> frameRef = &frame;
  a.bindProperty("alpha", [group](float v) {
    if (group) group->setAlpha(v);
  });
  a.bindProperty("scale", [rect](float v) {
    if (rect) rect->setScale({v, v});
  });
  a.bindProperty("highlight", [frameRef](float v) {
    if (frameRef) frameRef->setColor(mix(eng::widgets::kStyle.panel, kSelectedFrame, v));
  });
}

}  // namespace

ToolDisplay buildToolDisplay(eng::Runtime& rt, eng::Entity& canvas) {
  // Taps and clicks on the icons need the scene's one event system.
  if (!eng::EventSystem::current(rt)) rt.createEntity("EventSystem").addComponent<eng::EventSystem>();
  eng::RectTransform& root = eng::uiElement(rt, "WeaponHud", canvas);
  // The width is nine cells of 132 + 14 units, 1314 in all, the last gap included.
  root.place({0, 0}, {0, 0}, {40, 130}, {9 * (kIconSize + kIconGap), kIconSize});
  auto& grid = root.entity().addComponent<eng::GridLayout>();
  grid.cellSize = {kIconSize, kIconSize};
  grid.spacing = {kIconGap, kIconGap};
  grid.columns = gw::Inventory::kMaxKeyTools;
  grid.fitHeight = false;
  // Under the vignette and the black screen of the day title.
  if (eng::Entity* vignette = canvas.find("Vignete")) root.entity().setSiblingIndex(vignette->siblingIndex());
  ToolDisplay d;
  d.root = &root.entity();
  d.hud = &root.entity().addComponent<gw::WeaponHud>();
  return d;
}

// The row follows sibling order, so the order of these calls is the order of the icons on screen.
eng::Entity& addToolIcon(eng::Runtime& rt, const ToolDisplay& display, const gw::ToolModel& model,
                         gw::Inventory& inventory) {
  namespace w = eng::widgets;
  eng::RectTransform& icon = eng::uiElement(rt, "Icon_" + model.id, *display.root);
  icon.setSize({kIconSize, kIconSize});
  eng::Image& frame = w::panel(rt, icon.entity(), "Frame");
  frame.rectTransform().setAnchors({0, 0}, {1, 1});
  frame.rectTransform().setSizeDelta({0, 0});

  eng::RectTransform& content = eng::uiElement(rt, "Content", icon.entity());
  content.setAnchors({0, 0}, {1, 1});
  content.setSizeDelta({0, 0});
  eng::RectTransform& picture = eng::uiElement(rt, "Picture", content.entity());
  // The picture is 120 units square, 6 short of the icon's edge at the sides, and sits 4 units
  // below the centre.
  picture.place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -4}, {kIconSize - 12, kIconSize - 12});
  eng::IconShot shot{model.mesh, model.materials};
  shot.eulerAngles = model.iconEuler;
  shot.width = shot.height = 160;
  auto& raw = picture.entity().addComponent<eng::RawImage>();
  raw.setTexture(eng::UiTexture::of(rt.system<eng::IconStudio>().shoot(shot)));
  // The picture, the badge and the label all ignore raycasts, which leaves the frame behind them
  // to receive the tap.
  raw.setRaycastTarget(false);

  // The key number sits in a badge in the upper left corner.
  eng::RectTransform& item = eng::uiElement(rt, "HUD_WeaponWheelItem_Consumable", content.entity());
  item.place({0, 1}, {0, 1}, {6, -6}, {40, 40});
  eng::Image& badge = w::panel(rt, item.entity(), "Consumable", {0, 0, 0, 0.75f});
  badge.rectTransform().setAnchors({0, 0}, {1, 1});
  badge.rectTransform().setSizeDelta({0, 0});
  badge.setRaycastTarget(false);
  eng::Label& label = w::label(rt, badge.entity(), "Label", "", 28, eng::HAlign::Center);
  label.setAlignment(eng::HAlign::Center, eng::VAlign::Middle);
  label.rectTransform().setAnchors({0, 0}, {1, 1});
  label.rectTransform().setSizeDelta({0, 0});
  label.setRaycastTarget(false);

  iconAnimator(icon.entity(), frame);
  auto& swith = icon.entity().addComponent<gw::SwithUI>();
  // The component keeps a pointer to the inventory, so the inventory has to outlive the icon.
  swith.inv = &inventory;
  icon.entity().setActive(false);  // the inventory shows the icons of the day's tools
  return icon.entity();
}

}  // namespace scenes
