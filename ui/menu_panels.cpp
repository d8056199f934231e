/*
 * Builds the pause menu, the start-of-day popup, the pages of a tool's introduction and the
 * crosshair out of engine widgets. The builders return plain pointers or references to what they
 * made, and the click handlers hold checked Refs because they run long after the builder has
 * returned. buildPopupPanel has to run before buildToolPages, which adds its pages to the popup's
 * frame. Menu, popup and pages are left inactive; Popup later reveals headers and pages by their
 * position in the lists filled here, so the order of those lists matters.
 */
#include "engine/core/entity.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "ui/interface_texts.h"
#include "ui/panels.h"
#include "ui/popup.h"
#include "ui/settings_panel.h"
#include "ui/ui_manager.h"

namespace gw {
namespace {

namespace w = eng::widgets;
using eng::Vec2;

// Placed from the top centre of the parent, so a negative y in pos moves the text down from the
// top edge.
eng::Label& title(eng::Runtime& rt, eng::Entity& parent, const char* text, float size, Vec2 pos, Vec2 box) {
  eng::Label& l = w::label(rt, parent, "Title", text, size, eng::HAlign::Center);
  l.setAlignment(eng::HAlign::Center, eng::VAlign::Middle);
  l.rectTransform().place({0.5f, 1}, {0.5f, 1}, pos, box);
  return l;
}

// The framed square of a page's picture.
eng::RectTransform& iconFrame(eng::Runtime& rt, eng::Entity& parent, const char* name, float side = 220) {
  eng::RectTransform& r = eng::uiElement(rt, name, parent);
  // The top edge is fixed at -210 and side sets the bottom: 220 ends at -430, just above the
  // symptom description at -450, and 170 ends at -380, above a tool's purpose text at -392.
  r.place({0.5f, 1}, {0.5f, 1}, {0, -210}, {side, side});
  auto& back = r.entity().addComponent<eng::Image>();
  back.setSprite(eng::sprites::roundedRect(18));
  back.setColor(w::kStyle.control);
  return r;
}

// A page of wrapped text under the picture.
eng::Label& textPage(eng::Runtime& rt, eng::Entity& parent, const char* name, const std::string& text, float size,
                     float y, float height) {
  eng::Label& l = w::label(rt, parent, name, text, size);
  l.setAlignment(eng::HAlign::Center, eng::VAlign::Top);
  l.setWrap(true);
  l.rectTransform().place({0.5f, 1}, {0.5f, 1}, {0, y}, {800, height});
  return l;
}

// The pause menu closes with P even while its settings are open: the settings panel, a child of the
// menu, hides with it, and is put away when the menu opens again so the menu shows its buttons.
class PauseMenuReset : public eng::Component {
 public:
  // Close is called on the settings panels found under the menu; if none has been opened yet, the
  // loop does nothing.
  void onEnable() override {
    for (SettingsPanel* s : entity().getComponentsInChildren<SettingsPanel>(true)) s->Close();
  }
};

}  // namespace

PauseMenu buildPauseMenu(eng::Runtime& rt, eng::Entity& canvas, UIManager& ui, LocalizationLanguage lang) {
  PauseMenu out;
  eng::RectTransform& root = eng::uiElement(rt, "Menu", canvas);
  root.stretch();
  root.entity().addComponent<eng::Image>().setColor({0, 0, 0, 0.6f});
  out.root = &root.entity();
  root.entity().addComponent<PauseMenuReset>();
  eng::Image& frame = w::panel(rt, root.entity(), "Frame");
  frame.rectTransform().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 560});
  title(rt, frame.entity(), texts::kPauseTitle.in(lang), 60, {0, -40}, {560, 90}).setColor(w::kStyle.accent);
  eng::Ref<UIManager> owner = &ui;
  // Despite its name this refers to the menu's root, not the canvas. The settings panel opened on
  // it is therefore hidden together with the menu.
  eng::Ref<eng::Entity> canvasRef = &root.entity();
  // Buttons are 84 high and placed 104 apart, which leaves a gap of 20. Capturing by reference is
  // fine because the lambda is used only inside this function.
  auto button = [&](const char* name, const TextPair& text, float y) {
    eng::Button& b = w::button(rt, frame.entity(), name, text.in(lang));
    eng::rectTransformOf(b).place({0.5f, 1}, {0.5f, 1}, {0, y}, {460, 84});
    return &b;
  };
  out.resume = button("Resume", texts::kResume, -170);
  out.settings = button("Settings", texts::kSettings, -274);
  out.exit = button("Exit", texts::kExitToMenu, -378);
  out.resume->onClick().add([owner] {
    // A click that arrives when the menu is no longer open is ignored.
    if (owner && owner->menuopened) owner->ButtonMenu();
  });
  eng::Ref<eng::Entity> frameRef = &frame.entity();
  out.settings->onClick().add([owner, canvasRef, frameRef, lang] {
    if (!owner || !canvasRef) return;
    // The frame is hidden so its buttons do not show behind the settings; the callback passed to
    // open brings it back, after checking that it still exists.
    frameRef->setActive(false);
    SettingsPanel::open(owner->runtime(), *canvasRef, lang, [frameRef] {
      if (frameRef) frameRef->setActive(true);
    });
  });
  out.exit->onClick().add([owner] {
    if (owner) owner->ExitGame();
  });
  // Only the root is switched off, so activating it later shows the whole menu at once.
  root.entity().setActive(false);
  return out;
}

PopupPanel buildPopupPanel(eng::Runtime& rt, eng::Entity& canvas, eng::Entity& owner, LocalizationLanguage lang) {
  PopupPanel out;
  // Popup lives on owner and not on the panel, because it is Popup that switches the panel on and
  // off.
  auto& popup = owner.addComponent<Popup>();
  popup.lang = lang;
  out.popup = &popup;
  popup.aus = owner.getComponent<eng::AudioSource>();
  if (!popup.aus) popup.aus = &owner.addComponent<eng::AudioSource>();
  // The popup's sounds play after ShowPopup_Tool has paused the game, so the source must not stop
  // with it.
  popup.aus->ignorePause = true;

  eng::RectTransform& root = eng::uiElement(rt, "PopupPanel", canvas);
  root.stretch();
  root.entity().addComponent<eng::Image>().setColor({0, 0, 0, 0.55f});
  out.root = &root.entity();
  popup.ShowPanel = &root.entity();
  eng::Image& frame = w::panel(rt, root.entity(), "Frame");
  frame.rectTransform().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 760});
  out.frame = &frame.entity();

  // The position in this list is the header number that CheckPop stores: 0 for a tool, 1 for a
  // symptom when the game type is Human, 2 otherwise. StartShow activates only the header whose
  // index matches.
  for (const TextPair* header : {&texts::kNewTool, &texts::kNewSymptom, &texts::kNewForbidden}) {
    eng::Label& h = title(rt, frame.entity(), header->in(lang), 44, {0, -30}, {860, 70});
    h.setColor(w::kStyle.accent);
    h.entity().setActive(false);
    popup.UIObjects.emplace_back(&h.entity());
  }
  // Symptom pages: the name, the icon (under a child named "info"), the description.
  eng::Label& name = title(rt, frame.entity(), "", 44, {0, -130}, {820, 64});
  name.entity().setActive(false);
  eng::RectTransform& iconPage = iconFrame(rt, frame.entity(), "IconPage");
  // fillSymptomPages finds the icon by the child name "info"; under another name the sprite would
  // not be set.
  eng::RectTransform& icon = eng::uiElement(rt, "info", iconPage.entity());
  icon.stretch({16, 16, 16, 16});
  icon.entity().addComponent<eng::Image>();
  iconPage.entity().setActive(false);
  eng::Label& description = textPage(rt, frame.entity(), "Description", "", 32, -450, 160);
  description.entity().setActive(false);
  // fillSymptomPages reads these by index and does nothing with fewer than three, and StartShow
  // reveals them in this order.
  popup.ObjectsSymptom = {&name.entity(), &iconPage.entity(), &description.entity()};

  out.resume = &w::button(rt, frame.entity(), "ResumeButton", texts::kContinue.in(lang));
  eng::rectTransformOf(*out.resume).place({0.5f, 0}, {0.5f, 0}, {0, 36}, {400, 84});
  eng::Ref<Popup> self = &popup;
  out.resume->onClick().add([self] {
    if (self) self->ClosePopUp();
  });
  // StartShow shows the button only after the last page and kEndWait, so an introduction cannot be
  // closed early with it.
  out.resume->entity().setActive(false);
  popup.ResumeButton = &out.resume->entity();
  root.entity().setActive(false);
  return out;
}

std::vector<eng::Ref<eng::Entity>> buildToolPages(eng::Runtime& rt, const PopupPanel& panel, const ToolIntro& intro,
                                                  const eng::UiTexture& icon, LocalizationLanguage lang, bool phone) {
  // Without a frame there is nowhere to put the pages, so the caller gets an empty list.
  if (!panel.frame) return {};
  const bool ru = lang == LocalizationLanguage::Russian;
  eng::Entity& frame = *panel.frame;
  eng::Label& name = title(rt, frame, (ru ? intro.name_rus : intro.name).c_str(), 44, {0, -130}, {820, 64});
  // A smaller picture than a symptom's leaves room for two texts.
  eng::RectTransform& picture = iconFrame(rt, frame, "ToolPicture", 170);
  eng::RectTransform& shot = eng::uiElement(rt, "info", picture.entity());
  shot.stretch({10, 10, 10, 10});
  auto& raw = shot.entity().addComponent<eng::RawImage>();
  raw.setTexture(icon);
  raw.setRaycastTarget(false);
  eng::Label& purpose = textPage(rt, frame, "Purpose", ru ? intro.purpose_rus : intro.purpose, 29, -392, 112);
  // Platform is chosen first, then language: a phone in Russian gets use_mobile_rus, a keyboard in
  // English gets use.
  const std::string& use = phone ? (ru ? intro.use_mobile_rus : intro.use_mobile) : (ru ? intro.use_rus : intro.use);
  // This text spans -514 to -626 in the 760 high frame. The resume button's top is 36 + 84 = 120
  // above the bottom, at -640, so 14 remain between them.
  eng::Label& how = textPage(rt, frame, "Use", use, 27, -514, 112);
  how.setColor(w::kStyle.accent);
  // List order is the order of appearance when Popup shows these pages. Four pages take 1 + 4 * 1
  // + 2 = 7 real seconds until the resume button.
  std::vector<eng::Ref<eng::Entity>> pages = {&name.entity(), &picture.entity(), &purpose.entity(), &how.entity()};
  for (const eng::Ref<eng::Entity>& p : pages) p->setActive(false);
  return pages;
}

eng::Entity& buildCrosshair(eng::Runtime& rt, eng::Entity& canvas) {
  eng::RectTransform& r = eng::uiElement(rt, "Crosshair", canvas);
  r.place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {14, 14});
  auto& dot = r.entity().addComponent<eng::Image>();
  dot.setSprite(eng::sprites::circle());
  dot.setColor({1, 1, 1, 0.8f});
  // The dot sits in the middle of the screen and must not catch pointer events meant for what lies
  // under it. Unlike the panels, it is left active.
  dot.setRaycastTarget(false);
  return r.entity();
}

}  // namespace gw
