/*
 * Runs the tablet page: a grid of icons for the entries allowed today and an info area showing one
 * entry or the header texts. buildGrid() makes the icons, and SymptomBlock passes each entry's
 * index on to its OnButton, which reports pointer and selection events back to TAB under that
 * index. onUpdate() then decides what the info area shows, with shown_ recording what is there.
 * Because the buttons hold indices into symptom, its order must stay the same once the grid is
 * built.
 */
#include "ui/tab.h"

#include "checkpoint/manager.h"
#include "engine/core/entity.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"

namespace gw {

// Any kind other than Human gets the vehicle texts, and any language other than Russian the
// English ones.
TabHeader tabHeader(ManagerGameType kind, LocalizationLanguage lang) {
  const bool ru = lang == LocalizationLanguage::Russian;
  if (kind == ManagerGameType::Human)
    return ru ? TabHeader{"Список симптомов",
                          "Выше указаны симптомы, при обнаружении которых необходимо отправить выжившего на "
                          "ликвидацию."}
              : TabHeader{"List of symptoms", "If you see these symptoms, send the survivor to elimination"};
  return ru ? TabHeader{"Список запрещенных объектов.",
                        "Выше указаны объекты, при обнаружении которых нужно отправить транспорт на ликвидацию."}
            : TabHeader{"List of forbidden items", "If you see these items, send the vehicle to elimination"};
}

void TAB::ShowInfo(int num) {
  // An index outside the table leaves the info area and shown_ as they are.
  if (num < 0 || num >= static_cast<int>(symptom.size())) return;
  const Symptomps& s = symptom[num];
  if (Info_Image) Info_Image->setSprite(s.icon);
  if (Info_Name) Info_Name->setText(s.name);
  if (Info_Description) Info_Description->setText(s.description);
  shown_ = num;
}

void TAB::NullInfo() {
  const ManagerGameType kind = manager ? manager->gameType : ManagerGameType::Human;
  if (Info_Image) Info_Image->setSprite(nullsprite);
  // The English pair first, replaced by the Russian one in Russian.
  TabHeader h = tabHeader(kind, LocalizationLanguage::English);
  if (lang == LocalizationLanguage::Russian) h = tabHeader(kind, lang);
  if (Info_Name) Info_Name->setText(h.name);
  if (Info_Description) Info_Description->setText(h.description);
  // With -1 here, onUpdate() writes an entry again even if it was the last one shown.
  shown_ = -1;
}

void TAB::PressButton(int num, int type, eng::Selectable* button) {
  // Buttons of other types stop here, before the sound.
  if (type != static_cast<int>(OnButton::ButtonType::Symptom)) return;
  if (aus && ChooseClip) aus->playOneShot(ChooseClip);
  ShowInfo(num);
}

void TAB::HighlightButton(int num) {
  // On a phone hovered_ is never set, so only the selection chooses the entry.
  if (mobile) return;
  hovered_ = num;
  ShowInfo(num);
}

void TAB::LeaveButton(int num) {
  // Only the entry still hovered is cleared. If the pointer enters 4 before the exit from 3
  // arrives, hovered_ stays 4.
  if (hovered_ == num) hovered_ = -1;
}

// Returns -1 without an event system, without a selection, or when the selected entity is not a
// symptom button.
int TAB::selectedEntry() const {
  eng::EventSystem* es = eng::EventSystem::current(runtime());
  eng::Entity* selected = es ? es->selected() : nullptr;
  auto* b = selected ? selected->getComponent<OnButton>() : nullptr;
  return b && b->button_type == OnButton::ButtonType::Symptom ? b->Num : -1;
}

void TAB::ButtonSlide() {
  if (!mobile && aus && SlideClip) aus->playOneShot(SlideClip);
}

// Overwrites the name and description in place, so running it twice changes nothing more, but the
// table no longer holds the replaced texts.
void TAB::CheckLang() {
  if (lang != LocalizationLanguage::Russian) return;
  for (Symptomps& s : symptom) {
    s.name = s.name_rus;
    s.description = s.description_rus;
  }
}

void TAB::CloseVideo() {
  if (VideoInfo) VideoInfo->setActive(false);
  if (LoadIcon) LoadIcon->setActive(false);
  // A selection left in place would make the next onUpdate() bring its entry back over the header
  // texts.
  clearSelection();
  NullInfo();
  if (Tv && Texture_CameraPlayer) Tv->setTexture(eng::UiTexture::of(Texture_CameraPlayer));
}

void TAB::clearSelection() {
  if (eng::EventSystem* es = eng::EventSystem::current(runtime())) es->clearSelection();
}

void TAB::onStart() { buildGrid(); }

void TAB::buildGrid() {
  if (built_) return;
  // Set before the work begins, so a build that ends early is not tried again and icons are never
  // doubled.
  built_ = true;
  const ManagerGameType kind = manager ? manager->gameType : ManagerGameType::Human;
  const int day = manager ? manager->DayNum : 1;
  for (Symptomps& s : symptom) {
    // An entry of level 3 is passed over on day 2 and taken from day 3 on.
    if (s.type != kind || s.level > day) continue;
    if (lang == LocalizationLanguage::Russian) {
      s.description = s.description_rus;
      s.name = s.name_rus;
    }
    if (s.unlocked) s.available = true;
  }
  // The available flags are settled by now, even where there is no root to put icons under.
  if (!Symptom_Root) return;
  for (size_t i = 0; i < symptom.size(); ++i) {
    if (!symptom[i].available) continue;
    eng::Entity* icon = runtime().instantiate(SymptomPref, eng::Vec3(0), eng::Quat(1, 0, 0, 0), Symptom_Root.get());
    if (!icon) return;
    icon->transform().setLocalScale(eng::Vec3(1));
    if (auto* block = icon->getComponent<SymptomBlock>()) {
      block->sprite = symptom[i].icon;
      // This is the index in symptom, not the place in the grid: if only entries 0 and 2 are
      // available, the second icon carries 2.
      block->num = static_cast<int>(i);
    }
    icons_.emplace_back(icon);
  }
}

void TAB::onEnable() {
  // Forgets the hover from the last opening, so the page starts with the header texts.
  hovered_ = -1;
  NullInfo();
  clearSelection();
  if (mov1) mov1->SlowDown();
  if (mov2) mov2->SlowDown();
}

// A player reads the entry under the pointer for as long as it stays there, and the chosen one
// otherwise; the header texts stand when neither is there.
void TAB::onUpdate() {
  // Hovering wins over the selection. Index 0 is a valid entry, hence the test for >= 0.
  const int want = !mobile && hovered_ >= 0 ? hovered_ : selectedEntry();
  if (want < 0)
    NullInfo();
  else if (want != shown_)
    ShowInfo(want);
}

void TAB::onDisable() {
  hovered_ = -1;
  if (VideoInfo) VideoInfo->setActive(false);
  NullInfo();
  if (LoadIcon) LoadIcon->setActive(false);
  if (Tv && Texture_CameraPlayer) Tv->setTexture(eng::UiTexture::of(Texture_CameraPlayer));
  clearSelection();
  NullInfo();
}

void OnButton::onStart() {
  // A mission button does not look for the tablet, and a rootscript already set is kept.
  if (itsMissionButton || rootscript) return;
  if (eng::Entity* tagged = runtime().findWithTag(kTabTag)) rootscript = tagged->getComponent<TAB>();
}

void OnButton::onPointerEnter(const eng::PointerEvent& e) {
  if (button_type == ButtonType::Licvid && scroll_lickv) scroll_lickv->SpeedUp();
  if (button_type == ButtonType::Skip && scroll_save) scroll_save->SpeedUp();
  // The scroll effects above work without a tablet; the sound and the highlight need one.
  if (!rootscript) return;
  rootscript->ButtonSlide();
  if (button_type == ButtonType::Symptom) rootscript->HighlightButton(Num);
}

void OnButton::onPointerExit(const eng::PointerEvent& e) {
  if (button_type == ButtonType::Licvid && scroll_lickv) scroll_lickv->SlowDown();
  if (button_type == ButtonType::Skip && scroll_save) scroll_save->SlowDown();
  if (button_type == ButtonType::Symptom && rootscript) rootscript->LeaveButton(Num);
}

void OnButton::onSelect() {
  if (rootscript) rootscript->PressButton(Num, static_cast<int>(button_type), entity().getComponent<eng::Selectable>());
}

// Hands on what buildGrid() stored in the block; from here on the button reports the right entry.
void SymptomBlock::onStart() {
  if (image) image->setSprite(sprite);
  if (auto* b = entity().getComponent<OnButton>()) b->Num = num;
}

void registerTabTemplates(eng::Runtime& rt) {
  rt.registerTemplate(kSymptomIconTemplate, [](eng::Runtime& r) {
    eng::Entity& root = r.createEntity("Symptom");
    root.addComponent<eng::RectTransform>();
    auto& frame = root.addComponent<eng::Image>();
    frame.setSprite(eng::sprites::roundedRect(14));
    frame.setColor(eng::widgets::kStyle.control);
    auto& button = root.addComponent<eng::Button>();
    button.setTargetGraphic(&frame);
    eng::ColorBlock looks;
    looks.highlighted = {1.25f, 1.2f, 1.1f, 1};
    looks.selected = {1.5f, 1.3f, 0.9f, 1};
    button.setColors(looks);
    eng::RectTransform& pic = eng::uiElement(r, "Icon", root);
    pic.stretch({14, 14, 14, 14});
    auto& image = pic.entity().addComponent<eng::Image>();
    // The picture lets the pointer through to the frame on the root entity, where Button and
    // OnButton sit.
    image.setRaycastTarget(false);
    auto& block = root.addComponent<SymptomBlock>();
    // Connected here so that SymptomBlock::onStart() has an image to put the entry's sprite on.
    block.image = &image;
    root.addComponent<OnButton>().button_type = OnButton::ButtonType::Symptom;
    return &root;
  });
}

}  // namespace gw
