#include "ui/popup.h"

#include "checkpoint/manager.h"
#include "engine/core/entity.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "player/inventory.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"

namespace gw {
namespace {

eng::Label* labelIn(const eng::Ref<eng::Entity>& e) {
  if (!e) return nullptr;
  if (auto* l = e->getComponent<eng::Label>()) return l;
  for (eng::Entity* child : e->children())
    if (auto* l = child->getComponent<eng::Label>()) return l;
  return nullptr;
}

eng::Entity* childNamed(const eng::Ref<eng::Entity>& e, std::string_view name) {
  if (!e) return nullptr;
  for (eng::Entity* child : e->children())
    if (child->name() == name) return child;
  return nullptr;
}

}  // namespace

int Popup::dayNumber() const {
  if (uimanager)
    if (auto* m = uimanager->entity().getComponent<Manager>()) return m->DayNum;
  return manager ? manager->DayNum : 0;
}

void Popup::onStart() {
  if (dayNumber() > kFirstPopupDay - 1) CheckPop();
}

void Popup::CheckPop() {
  const int day = dayNumber();
  if (inventory)
    for (const Inventory::WeaponList& w : inventory->weaponlist) {
      if (w.level != day || !w.unlocked) continue;
      ObjectsToShow = w.ObjectsToShow;
      startRoutine(StartShow(0));
      ++shows_;
    }
  if (!tab || !manager) return;
  tab->CheckLang();
  for (const TAB::Symptomps& s : tab->symptom) {
    if (s.type != manager->gameType || s.level != day || !s.unlocked) continue;
    if (ObjectsSymptom.size() >= 3) {
      if (eng::Entity* info = childNamed(ObjectsSymptom[1], "info"))
        if (auto* img = info->getComponent<eng::Image>()) img->setSprite(s.icon);
      if (eng::Label* name = labelIn(ObjectsSymptom[0])) name->setText(s.name);
      if (eng::Label* text = labelIn(ObjectsSymptom[2])) text->setText(s.description);
    }
    ObjectsToShow = ObjectsSymptom;
    startRoutine(StartShow(manager->gameType == ManagerGameType::Human ? 1 : 2));
    ++shows_;
  }
}

void Popup::play(size_t clip) {
  if (aus && clip < clips.size() && clips[clip]) aus->playOneShot(clips[clip]);
}

eng::Routine Popup::StartShow(int num) {
  // Not over the pause menu: both stop time, and the menu's saved speed would be lost.
  auto started = [this] { return daystart && !(uimanager && uimanager->menuopened); };
  co_await eng::WaitUntil{started};
  ShowPopup_Tool();
  if (ShowPanel) ShowPanel->setActive(true);
  // Introductions of one day share the panel and its pages (the last match's pages are shown), so
  // the header that opens last stands alone and names what the pages show.
  for (int i = 0; i < static_cast<int>(UIObjects.size()); ++i)
    if (UIObjects[i]) UIObjects[i]->setActive(i == num);
  play(0);
  co_await eng::WaitRealSeconds{kOpenWait};
  // The pages are read as they stand now: a later match may have replaced them.
  for (size_t i = 0; i < ObjectsToShow.size(); ++i) {
    co_await eng::WaitRealSeconds{kPageWait};
    if (i < ObjectsToShow.size() && ObjectsToShow[i]) ObjectsToShow[i]->setActive(true);
    play(1);
  }
  co_await eng::WaitRealSeconds{kEndWait};
  play(2);
  if (ResumeButton) ResumeButton->setActive(true);
}

void Popup::ShowPopup_Tool() {
  // A second introduction of the same day finds the game already paused; pausing again would save
  // the stopped time scale and leave the game stopped after the resume button.
  if (ShowPanel && ShowPanel->activeSelf()) return;
  if (uimanager) uimanager->GamePause(false);
}

void Popup::ClosePopUp() {
  if (ShowPanel) ShowPanel->setActive(false);
  if (uimanager) uimanager->ResumeGame(false);
}

}  // namespace gw
