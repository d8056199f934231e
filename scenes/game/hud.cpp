/*
 * Builds the checkpoint's interface as a tree of rectangles under one canvas and returns pointers
 * to the parts the shift drives. Small helpers place a rectangle, stretch it over its parent and
 * add a panel or a label, and the builders for the tag panel, subtitles and day title combine
 * them. Entities made later are drawn over earlier ones, so the order of calls in buildHud also
 * sets the layering. Links to the shift manager are left open, since it does not exist yet.
 */
#include "scenes/game/hud.h"

#include "checkpoint/verdict.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"

namespace scenes {
namespace {

using eng::Vec2;

// Taken from DayStartEnd so that the animation lasts as long as the fade time the day logic
// declares.
constexpr float kFade = gw::DayStartEnd::kFadeTime;  // seconds of the black screen's fades
const eng::Color kPromptText{0.96f, 0.86f, 0.62f, 1};

// The position is the offset of the pivot from the anchor point, with y pointing up. An anchor and
// a pivot of {0.5, 0} therefore measure from the parent's bottom centre to the middle of the
// rectangle's lower edge.
eng::RectTransform& rectAt(eng::Runtime& rt, const char* name, eng::Entity& parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                           Vec2 size) {
  eng::RectTransform& r = eng::uiElement(rt, name, parent);
  r.place(anchor, pivot, pos, size);
  return r;
}

// Makes r cover its parent's rectangle, inset by margin canvas units on every side.
void stretch(eng::RectTransform& r, float margin = 0) {
  r.setAnchors({0, 0}, {1, 1});
  r.setAnchoredPosition({0, 0});
  // With anchors at opposite corners the size delta is added to the parent's size, so the margin
  // counts twice. A margin of 12 in a 520 by 72 prompt leaves 496 by 48 for the text.
  r.setSizeDelta({-2 * margin, -2 * margin});
}

eng::RectTransform& fullScreen(eng::Runtime& rt, const char* name, eng::Entity& parent) {
  eng::RectTransform& r = eng::uiElement(rt, name, parent);
  stretch(r);
  return r;
}

// A label filling parent, with a small margin.
eng::Label& labelIn(eng::Runtime& rt, eng::Entity& parent, const std::string& text, float size, eng::HAlign align) {
  // Alignment is set again below because the widget call takes only the horizontal part; the text
  // is centred vertically in its rectangle.
  eng::Label& l = eng::widgets::label(rt, parent, "Text", text, size, align);
  l.setAlignment(align, eng::VAlign::Middle);
  stretch(*l.entity().getComponent<eng::RectTransform>(), 12);
  return l;
}

// A dark rounded panel filling parent.
void backdrop(eng::Runtime& rt, eng::Entity& parent, eng::Color color = eng::widgets::kStyle.panel) {
  eng::Image& img = eng::widgets::panel(rt, parent, "Panel", color);
  stretch(*img.entity().getComponent<eng::RectTransform>());
}

// A dark panel with one line of text; hidden until the shift shows it.
eng::Entity& prompt(eng::Runtime& rt, eng::Entity& parent, const char* name, const HudText& text, bool russian,
                    Vec2 pos, Vec2 size) {
  eng::RectTransform& r = rectAt(rt, name, parent, {0.5f, 0}, {0.5f, 0}, pos, size);
  // Made before the label so that the panel lies behind the text.
  backdrop(rt, r.entity());
  eng::Label& l = labelIn(rt, r.entity(), russian ? text.ru : text.en, 34, eng::HAlign::Center);
  l.setColor(kPromptText);
  // Switches off the whole prompt, panel and text together, so a caller needs to toggle only the
  // returned entity.
  r.entity().setActive(false);
  return r.entity();
}

// The score panel at the right edge: the tag icon always peeks out, the count shows when it slides in.
void buildTagPanel(eng::Runtime& rt, eng::Entity& canvas, Hud& hud) {
  // The pivot sits at a fifth of the width and on the right edge, so 0.2 * 300 = 60 units are on
  // screen and 240 beyond it. The icon spans 14 to 94 from the panel's left side, which leaves 46
  // units of it visible.
  eng::RectTransform& panel = rectAt(rt, "TagManager", canvas, {1, 0.62f}, {0.2f, 0.5f}, {0, 0}, {300, 110});
  backdrop(rt, panel.entity());
  auto& tags = panel.entity().addComponent<gw::TagUI>();
  tags.targetRectTransform = &panel;
  eng::RectTransform& icon = rectAt(rt, "TagIcon", panel.entity(), {0, 0.5f}, {0, 0.5f}, {14, 0}, {80, 80});
  icon.entity().addComponent<eng::Image>().setColor({0.95f, 0.8f, 0.2f, 1});
  tags.TagIcon = &icon;
  auto& anim = panel.entity().addComponent<eng::Animator>();
  anim.addState("Idle", 1, true);
  // Each state is driven by a bool parameter of the same name: true enters it from Idle, false
  // returns to Idle. There is no direct way from Plus to Minus, so a change of direction passes
  // through Idle.
  for (const char* change : {"Plus", "Minus"}) {
    anim.addState(change, 0.5f, true);
    anim.addTransition("Idle", change).when(change, true);
    anim.addTransition(change, "Idle").when(change, false);
  }
  anim.setDefaultState("Idle");
  tags.anim = &anim;
  // Starts at 110, past the icon's end at 94 and past the 60 units that are on screen, so the
  // count is out of sight while the panel is at rest.
  eng::RectTransform& count = rectAt(rt, "TagNum", panel.entity(), {0, 0.5f}, {0, 0.5f}, {110, 0}, {170, 90});
  hud.tagNum = &labelIn(rt, count.entity(), "0", 60, eng::HAlign::Left);
  hud.tagPanel = &panel.entity();
}

// The component sits on the full-screen owner and the visible box is a child. Hiding SubRoot
// therefore removes the panel and text while the component's own entity stays active.
void buildSubtitles(eng::Runtime& rt, eng::Entity& canvas, Hud& hud) {
  eng::Entity& owner = fullScreen(rt, "SubtitleSurvivor", canvas).entity();
  // Covers heights 150 to 260 from the bottom. The dialogue subtitles start at 280, so the two
  // lines leave a gap of 20 units when both are shown.
  eng::RectTransform& root = rectAt(rt, "SubRoot", owner, {0.5f, 0}, {0.5f, 0}, {0, 150}, {1400, 110});
  backdrop(rt, root.entity(), {0.02f, 0.03f, 0.04f, 0.7f});
  auto& subs = owner.addComponent<gw::SubtitleSurvivor>();
  subs.Subtitle_Text = &labelIn(rt, root.entity(), "", 40, eng::HAlign::Center);
  subs.Subtitle_Text->setWrap(true);
  subs.SubRoot = &root.entity();
  hud.subtitles = &subs;
}

// The black screen: black at the start, "Out" fades it away, "In" brings it back.
eng::Entity& blackScreen(eng::Runtime& rt, eng::Entity& canvas) {
  eng::Entity& e = fullScreen(rt, "BlackScreen", canvas).entity();
  e.addComponent<eng::Image>().setColor({0, 0, 0, 1});
  auto& group = e.addComponent<eng::CanvasGroup>();
  // The rectangle covers the whole screen and stays active even when transparent; without this it
  // would swallow the taps meant for the interface below.
  group.setBlocksRaycasts(false);
  auto& anim = e.addComponent<eng::Animator>();
  // Black and Clear hold a constant alpha, while Out and In run between the two values over kFade
  // seconds. Without the holding states nothing would keep the final alpha once a fade has ended.
  anim.addState("Black", 1, true).clip.property("alpha", {{0, 1}, {1, 1}}, false);
  anim.addState("Out", kFade).clip.property("alpha", {{0, 1}, {kFade, 0}}, false);
  anim.addState("Clear", 1, true).clip.property("alpha", {{0, 0}, {1, 0}}, false);
  anim.addState("In", kFade).clip.property("alpha", {{0, 0}, {kFade, 1}}, false);
  // No blending between states: each fade clip begins with its own first key, so Out starts at
  // full black and In at fully clear, whatever was shown before.
  anim.addTransition("", "Out").when("Out").fade(0);
  anim.addTransition("", "In").when("In").fade(0);
  // Once a fade has played it moves on by itself, Out to Clear and In to Black, so the caller
  // triggers only the fades.
  anim.addExit("Out", "Clear", 0);
  anim.addExit("In", "Black", 0);
  anim.setDefaultState("Black");
  // The callback keeps a Ref and tests it on each call, so an alpha written when the group is no
  // longer there is dropped.
  eng::Ref<eng::CanvasGroup> fading = &group;
  anim.bindProperty("alpha", [fading](float a) {
    if (fading) fading->setAlpha(a);
  });
  return e;
}

// Creates the vignette, then the black screen, then the title. This order keeps the typed title
// readable on top of the black.
void buildDayTitle(eng::Runtime& rt, eng::Entity& canvas, Hud& hud) {
  eng::Entity& vignete = fullScreen(rt, "Vignete", canvas).entity();
  // Dark edges fading to clear in the middle, shaded into the 3D picture; it never takes taps.
  auto& edges = vignete.addComponent<eng::Vignette>();
  // The group's alpha below multiplies this one, so the edges reach at most 0.22 black. The group
  // starts at 0, which keeps them invisible until its alpha is raised.
  edges.setColor({0, 0, 0, 0.22f});
  edges.setRaycastTarget(false);
  edges.reach = 540;
  edges.cornerRadius = 300;
  vignete.addComponent<eng::CanvasGroup>().setAlpha(0);
  eng::Entity& black = blackScreen(rt, canvas);
  eng::RectTransform& title = rectAt(rt, "DayTitle", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {1200, 200});
  eng::Label& text = labelIn(rt, title.entity(), "", 120, eng::HAlign::Center);
  text.setFont(eng::Fonts::kTypewriter);
  // DayStartEnd has an entity of its own, apart from the parts it controls, so switching the title
  // or the black screen off does not switch off the component.
  auto& day = rt.createEntity("DayStartEnd", &canvas).addComponent<gw::DayStartEnd>();
  day.BlackScreen = &black;
  day.Vignete = &vignete;
  day.Verdict_Text = &text;
  day.aus = &day.entity().addComponent<eng::AudioSource>();
  day.typewriter = rt.system<eng::AudioSystem>().clip("typewriter");
  text.entity().setActive(false);  // shown while the title is typed
  hud.day = &day;
}

}  // namespace

// The returned pointers refer to entities owned by the runtime; the Hud is only a list of them and
// may be copied.
Hud buildHud(eng::Runtime& rt, const Layout& layout, bool russian) {
  Hud hud;
  eng::Entity& canvas = rt.createEntity("Canvas");
  canvas.addComponent<eng::Canvas>();
  hud.canvas = &canvas;
  // Displays place themselves in the upper part of this full-screen rectangle.
  hud.verdictPlace = &fullScreen(rt, "Verdict_Place", canvas).entity();
  // Comes before the prompts and the day title, so the black screen covers the score panel too.
  buildTagPanel(rt, canvas, hud);
  // The four checkpoint prompts hang under this node and vanish with it. The movement and zoom
  // hints are children of the canvas instead, so hiding the node leaves them alone.
  eng::Entity& root = fullScreen(rt, "RootInteraction", canvas).entity();
  hud.rootInteraction = &root;
  hud.canStart = &prompt(rt, root, "CanStartObj", layout.text("CanStartObj"), russian, {690, 850}, {460, 64});
  hud.openGate = &prompt(rt, root, "OpenGateObj", layout.text("OpenGateObj"), russian, {0, 40}, {520, 72});
  hud.openTab = &prompt(rt, root, "OpenTabObj", layout.text("OpenTabObj"), russian, {0, 40}, {520, 72});
  // Spans -790 to -410 across, clear of the gate and tablet prompts, which span -260 to 260, so it
  // can be shown beside either.
  hud.openMission = &prompt(rt, root, "OpenMissionObj", layout.text("OpenMissionObj"), russian, {-600, 40}, {380, 72});
  hud.keyInput = &prompt(rt, canvas, "KeyInput", layout.text("KeyInput"), russian, {0, 300}, {620, 72});
  hud.zoomInput = &prompt(rt, canvas, "ZoomInput", layout.text("ZoomInput"), russian, {0, 300}, {820, 72});
  buildSubtitles(rt, canvas, hud);
  buildDayTitle(rt, canvas, hud);
  return hud;
}

// Gives other builders the local prompt helper. The prompt becomes a child of the given canvas,
// not of rootInteraction, so it can stay visible while the checkpoint prompts are hidden.
eng::Entity& hudPrompt(eng::Runtime& rt, eng::Entity& canvas, const char* name, const HudText& text, bool russian,
                       eng::Vec2 pos, eng::Vec2 size) {
  return prompt(rt, canvas, name, text, russian, pos, size);
}

}  // namespace scenes
