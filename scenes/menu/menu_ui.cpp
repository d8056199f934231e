// The menu's interface: the title, the progress or the storyline-complete banner, START, the
// language, settings and erase buttons, the erase confirmation and the news ticker.
#include "engine/core/entity.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "frontend/localization.h"
#include "frontend/main_menu.h"
#include "scenes/menu/menu_scene.h"
#include "ui/settings_panel.h"

namespace scenes {
namespace {

using eng::Vec2;
constexpr const auto& kStyle = eng::widgets::kStyle;

// pos places the pivot relative to the anchor. With both at {0, 1} it is the offset from the
// parent's top-left corner and a negative y goes down, so {0, -190} starts 190 below the parent's
// top.
eng::RectTransform& rectAt(eng::Runtime& rt, const char* name, eng::Entity& parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                           Vec2 size) {
  eng::RectTransform& r = eng::uiElement(rt, name, parent);
  r.place(anchor, pivot, pos, size);
  return r;
}

// The size delta is added to the span between the anchors. With the anchors on the parent's
// corners, zero gives exactly the parent's rectangle; a size left from before would make the
// element overhang it.
void fill(eng::RectTransform& r) {
  r.setAnchors({0, 0}, {1, 1});
  r.setAnchoredPosition({0, 0});
  r.setSizeDelta({0, 0});
}

eng::Label& textIn(eng::Runtime& rt, eng::Entity& parent, const std::string& text, float size, eng::HAlign align,
                   eng::Color color = kStyle.text) {
  eng::Label& l = eng::widgets::label(rt, parent, "Text", text, size, align);
  fill(l.rectTransform());
  l.setAlignment(align, eng::VAlign::Middle);
  l.setColor(color);
  return l;
}

// Makes a named box and puts the text in a child of it. The Label returned belongs to that child,
// so entity() on it gives the child and not the named box.
eng::Label& textAt(eng::Runtime& rt, eng::Entity& parent, const char* name, const std::string& text, float size,
                   Vec2 pos, Vec2 box, eng::Color color = kStyle.text) {
  eng::RectTransform& r = rectAt(rt, name, parent, {0, 1}, {0, 1}, pos, box);
  return textIn(rt, r.entity(), text, size, eng::HAlign::Left, color);
}

// A button whose label has a Russian text of its own (LANG), or none for fixed labels.
eng::Button& button(eng::Runtime& rt, eng::Entity& parent, const char* name, const std::string& en, const char* ru,
                    Vec2 pos, Vec2 size, float fontSize) {
  eng::Button& b = eng::widgets::button(rt, parent, name, en);
  b.entity().getComponent<eng::RectTransform>()->place({0, 1}, {0, 1}, pos, size);
  // Font size and Russian text go to the widget's label child, found by the name "Text". A null ru
  // adds no LANG: START is handed to Localization through MenuText instead, and the language
  // buttons read the same in both languages.
  if (eng::Entity* text = b.entity().find("Text")) {
    if (auto* l = text->getComponent<eng::Label>()) l->setFontSize(fontSize);
    if (ru) text->addComponent<gw::LANG>().rus = ru;
  }
  return b;
}

// Two displays share one area: the day and mission count, and the storyline banner, which starts
// hidden. The progress block begins at -190 and is 250 high, so it ends at -440, clear of START at
// -500.
void progress(eng::Runtime& rt, eng::Entity& panel, gw::MainMenu& menu, gw::Localization& loc) {
  eng::RectTransform& root = rectAt(rt, "ProgressRoot", panel, {0, 1}, {0, 1}, {0, -190}, {760, 250});
  eng::Label& day = textAt(rt, root.entity(), "DayLabel", "day: 1", 64, {0, 0}, {760, 90}, kStyle.accent);
  day.setFont(eng::Fonts::kTypewriter);
  eng::Label& caption = textAt(rt, root.entity(), "MissionsCaption", "Missions completed:", 38, {0, -100}, {760, 60});
  eng::Label& counter = textAt(rt, root.entity(), "MissionCounter", "0 / 20", 56, {0, -160}, {760, 80});
  menu.ProgressRoot = &root.entity();
  menu.DayNumText = &day;
  menu.MissionCounter = &counter;
  // The day label is shared: MainMenu reaches it through DayNumText and Localization through slot
  // 2, so a text set by one replaces what the other set.
  loc.MenuText[2] = &day;
  loc.MenuText[3] = &caption;

  eng::RectTransform& finish = rectAt(rt, "GameFinish", panel, {0, 1}, {0, 1}, {0, -200}, {760, 130});
  eng::widgets::panel(rt, finish.entity(), "Banner", {0.35f, 0.05f, 0.04f, 0.85f})
      .rectTransform()
      .setAnchors({0, 0}, {1, 1});
  loc.MenuText[4] = &textIn(rt, finish.entity(), "Storyline complete", 50, eng::HAlign::Center, {1, 0.9f, 0.75f, 1});
  finish.entity().setActive(false);
  menu.GameFinish = &finish.entity();
}

// The erase confirmation: hidden until the erase button is pressed.
eng::Entity& confirmation(eng::Runtime& rt, eng::Entity& canvas, gw::MainMenu& menu) {
  eng::RectTransform& shade = eng::uiElement(rt, "ConfirmErase", canvas);
  fill(shade);
  shade.entity().addComponent<eng::Image>().setColor({0, 0, 0, 0.6f});
  eng::RectTransform& box = rectAt(rt, "Box", shade.entity(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 420});
  fill(eng::widgets::panel(rt, box.entity(), "Panel").rectTransform());
  eng::Label& q = textAt(rt, box.entity(), "Question",
                         "Erase all progress? The day, the missions, the tags and the settings are lost.", 40,
                         {50, -40}, {900, 200});
  q.setWrap(true);
  q.setAlignment(eng::HAlign::Center, eng::VAlign::Middle);
  q.entity().addComponent<gw::LANG>().rus = "Стереть весь прогресс? День, миссии, жетоны и настройки будут потеряны.";
  // The buttons sit evenly in the 1000 wide box: 90 of margin, 380 of button, a gap of 60, 380
  // again and 90 left over.
  eng::Button& yes = button(rt, box.entity(), "Erase", "ERASE", "СТЕРЕТЬ", {90, -280}, {380, 96}, 36);
  eng::Button& no = button(rt, box.entity(), "Cancel", "CANCEL", "ОТМЕНА", {530, -280}, {380, 96}, 36);
  // The click handlers run after this function has returned, so they hold copies of these Refs and
  // test them on each click.
  eng::Ref<gw::MainMenu> m = &menu;
  eng::Ref<eng::Entity> self = &shade.entity();
  yes.onClick().add([m] {
    if (m) m->ResetSave();
  });
  no.onClick().add([self] {
    if (self) self->setActive(false);
  });
  shade.entity().setActive(false);
  return shade.entity();
}

void ticker(eng::Runtime& rt, eng::Entity& canvas) {
  eng::RectTransform& strip = rectAt(rt, "Ticker", canvas, {0, 0}, {0, 0}, {0, 0}, {1920, 56});
  // Replaces the fixed width of 1920 given above: anchored from the left edge to the right with no
  // width delta, the strip follows the canvas. Both y anchors are 0, so 56 is its whole height.
  strip.setAnchors({0, 0}, {1, 0});
  strip.setSizeDelta({0, 56});
  strip.entity().addComponent<eng::Image>().setColor({0.02f, 0.02f, 0.025f, 0.8f});
  // Clips the news line, which at 5600 is far wider than the strip.
  strip.entity().addComponent<eng::RectMask>();
  eng::RectTransform& line = rectAt(rt, "News", strip.entity(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {5600, 56});
  eng::Label& news = line.entity().addComponent<eng::Label>();
  news.setText(
      "RADIO 104.2  ·  Quarantine holds for a third week  ·  Report coughing blood, fits of laughter and dancing "
      "without music  ·  Crates of fruit and frogs are not allowed through  ·  Checkpoint guards: trust the tools, "
      "not the smiles  ·  Curfew from dusk to dawn  ·  ");
  news.setFontSize(30);
  news.setColor({0.88f, 0.8f, 0.58f, 1});
  news.setAlignment(eng::HAlign::Left, eng::VAlign::Middle);
  // LANG first, so the ticker measures the text it will show.
  line.entity().addComponent<gw::LANG>().rus =
      "РАДИО 104.2  ·  Карантин держится третью неделю  ·  Сообщайте о кашле с кровью, приступах смеха и танцах "
      "без музыки  ·  Ящики с фруктами и лягушками не пропускать  ·  Охране КПП: верьте приборам, а не улыбкам  ·  "
      "Комендантский час от заката до рассвета  ·  ";
  line.entity().addComponent<gw::ScrollText>().speed = 360;
}

}  // namespace

// Fills in what the two components work through: MenuText slots 0 to 4 (START, title, day,
// caption, banner), the progress and banner entities and the settings callback. The slot numbers
// do not follow the order on screen, so a label moved in the layout keeps its slot.
void buildMenuUi(eng::Runtime& rt, gw::MainMenu& menu, gw::Localization& loc) {
  rt.createEntity("EventSystem").addComponent<eng::EventSystem>();
  eng::Entity& canvas = rt.createEntity("Canvas");
  canvas.addComponent<eng::Canvas>();
  eng::RectTransform& panel = rectAt(rt, "MenuPanel", canvas, {0, 1}, {0, 1}, {90, -80}, {820, 900});

  eng::Label& title = textAt(rt, panel.entity(), "Title", "GATEWATCH", 104, {0, 0}, {820, 150}, kStyle.accent);
  title.setFont(eng::Fonts::kTypewriter);
  loc.MenuText[1] = &title;
  progress(rt, panel.entity(), menu, loc);

  eng::Button& start = button(rt, panel.entity(), "Start", "START", nullptr, {0, -500}, {560, 120}, 56);
  loc.MenuText[0] = start.entity().find("Text")->getComponent<eng::Label>();
  eng::Ref<gw::MainMenu> m = &menu;
  eng::Ref<gw::Localization> l = &loc;
  start.onClick().add([m] {
    if (m) m->StartGame();
  });

  // Each language button names its language in that language; the menu is built again in it.
  eng::Button& en = button(rt, panel.entity(), "English", "English", nullptr, {0, -650}, {270, 80}, 32);
  // The offset 290 is the first button's 270 plus a gap of 20, which makes the row 560 wide, the
  // same as START.
  eng::Button& ru = button(rt, panel.entity(), "Russian", "Русский", nullptr, {290, -650}, {270, 80}, 32);
  en.onClick().add([l, &rt] {
    if (!l) return;
    // The language is changed before the scene is loaded, so the new menu is built with the choice
    // already made.
    l->ChangeEn();
    rt.loadScene(kMenuScene);
  });
  ru.onClick().add([l, &rt] {
    if (!l) return;
    l->ChangeRus();
    rt.loadScene(kMenuScene);
  });
  eng::Button& settings = button(rt, panel.entity(), "Settings", "Settings", "Настройки", {0, -750}, {270, 80}, 32);
  eng::Ref<eng::Entity> canvasRef = &canvas;
  // Gives MainMenu a way to open the panel on this canvas. The language is read at the time of the
  // call, not when the menu is built.
  menu.openSettings = [&rt, canvasRef, l] {
    if (canvasRef && l) gw::SettingsPanel::open(rt, *canvasRef, l->lang);
  };
  settings.onClick().add([m] {
    if (m) m->OpenSettings();
  });
  // Attached to the canvas rather than the panel so that its shade covers the whole screen, and
  // built before the erase button, whose handler needs a Ref to it.
  eng::Entity& confirm = confirmation(rt, canvas, menu);
  eng::Button& erase =
      button(rt, panel.entity(), "Erase", "Erase progress", "Стереть прогресс", {290, -750}, {270, 80}, 28);
  eng::Ref<eng::Entity> c = &confirm;
  erase.onClick().add([c] {
    if (c) c->setActive(true);
  });
  ticker(rt, canvas);
}

}  // namespace scenes
