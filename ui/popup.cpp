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
      intros_.push_back({0, w.ObjectsToShow, -1});
      startRoutine(ShowInTurn(static_cast<int>(intros_.size()) - 1));
      ++shows_;
    }
  if (!tab || !manager) return;
  tab->CheckLang();
  for (size_t i = 0; i < tab->symptom.size(); ++i) {
    const TAB::Symptomps& s = tab->symptom[i];
    if (s.type != manager->gameType || s.level != day || !s.unlocked) continue;
    ObjectsToShow = ObjectsSymptom;
    intros_.push_back({manager->gameType == ManagerGameType::Human ? 1 : 2, ObjectsSymptom, static_cast<int>(i)});
    startRoutine(ShowInTurn(static_cast<int>(intros_.size()) - 1));
    ++shows_;
  }
}

void Popup::fillSymptomPages(int entry) {
  if (!tab || entry < 0 || entry >= static_cast<int>(tab->symptom.size()) || ObjectsSymptom.size() < 3) return;
  const TAB::Symptomps& s = tab->symptom[static_cast<size_t>(entry)];
  if (eng::Entity* info = childNamed(ObjectsSymptom[1], "info"))
    if (auto* img = info->getComponent<eng::Image>()) img->setSprite(s.icon);
  if (eng::Label* name = labelIn(ObjectsSymptom[0])) name->setText(s.name);
  if (eng::Label* text = labelIn(ObjectsSymptom[2])) text->setText(s.description);
}

eng::Routine Popup::ShowInTurn(int index) {
  auto myTurn = [this, index] { return turn_ == index; };
  co_await eng::WaitUntil{myTurn};
  const Intro intro = intros_[static_cast<size_t>(index)];
  fillSymptomPages(intro.entry);
  ObjectsToShow = intro.pages;
  co_await StartShow(intro.header);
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
  // Introductions of one day share the panel: the header of this one stands alone.
  for (int i = 0; i < static_cast<int>(UIObjects.size()); ++i)
    if (UIObjects[i]) UIObjects[i]->setActive(i == num);
  play(0);
  co_await eng::WaitRealSeconds{kOpenWait};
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
  // The next of today's introductions takes the panel over, the game still paused: this one's
  // header, pages and resume button make way.
  if (turn_ + 1 < static_cast<int>(intros_.size())) {
    for (const eng::Ref<eng::Entity>& page : intros_[static_cast<size_t>(turn_)].pages)
      if (page) page->setActive(false);
    for (const eng::Ref<eng::Entity>& header : UIObjects)
      if (header) header->setActive(false);
    if (ResumeButton) ResumeButton->setActive(false);
    ++turn_;
    return;
  }
  ++turn_;
  if (ShowPanel) ShowPanel->setActive(false);
  if (uimanager) uimanager->ResumeGame(false);
}

}  // namespace gw
