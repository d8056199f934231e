// The start-of-day introduction: on the day a tool or a symptom (or forbidden item) first becomes
// available, the game pauses after the day's opening and shows a short page-by-page introduction
// with sounds, closed by the resume button. Days 1 and 2 never show one (the intro teaches them).
//
// A day with several new things introduces them one after another in the same panel, each with its
// own header and pages; the resume button of the last one resumes the game.
#pragma once

#include <vector>

#include "checkpoint/shift_links.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace gw {

class UIManager;
class Inventory;
class TAB;
class Manager;

class Popup : public PopupLink {
 public:
  static constexpr float kOpenWait = 1;  // real seconds after the opening sound
  static constexpr float kPageWait = 1;  // real seconds before each page
  static constexpr float kEndWait = 2;   // real seconds after the last page before the resume button
  static constexpr int kFirstPopupDay = 3;

  eng::Ref<eng::Entity> ShowPanel;
  std::vector<eng::Ref<eng::Entity>> UIObjects;       // headers: new tool, new symptom, new forbidden item
  std::vector<eng::Ref<eng::Entity>> ObjectsSymptom;  // [0] name text, [1] child "info" with the icon, [2] description
  std::vector<eng::Ref<eng::Entity>> ObjectsToShow;   // the pages of the popup being prepared
  eng::Ref<eng::Entity> ResumeButton;
  eng::Ref<eng::AudioSource> aus;
  std::vector<eng::ClipHandle> clips;  // opening, each page, end
  eng::Ref<UIManager> uimanager;
  eng::Ref<Inventory> inventory;
  eng::Ref<TAB> tab;
  eng::Ref<Manager> manager;
  LocalizationLanguage lang = LocalizationLanguage::English;

  void onStart() override;

  // Finds today's introductions and starts them.
  void CheckPop();
  eng::Routine StartShow(int num);
  void ShowPopup_Tool();
  void ClosePopUp();

  // Routines started by CheckPop (one per match).
  int shows() const { return shows_; }
  // Index of the introduction on show (or next to show) among today's.
  int turn() const { return turn_; }

 private:
  // One of today's introductions: its header, its pages, and the tablet entry a symptom page names.
  struct Intro {
    int header = 0;
    std::vector<eng::Ref<eng::Entity>> pages;
    int entry = -1;
  };

  // Waits for the introduction's turn, then shows it with StartShow.
  eng::Routine ShowInTurn(int index);
  void fillSymptomPages(int entry);
  int dayNumber() const;
  void play(size_t clip);

  std::vector<Intro> intros_;
  int turn_ = 0;
  int shows_ = 0;
};

}  // namespace gw
