// The verdict display (one per judged visitor) and the score panel that the tag icon flies to.
//
// Time line of one display, from its creation: the judgement sound, the colours, "+ 1" or "- 1" and
// the typing of the word at once; the info line at 1 s; the tag icon and the closing sound at 2 s;
// at 3 s the info line flies up and the tag flies to the sliding-in panel; at 4 s the score changes
// and the display releases its place; at 5 s the panel slides back and the display is gone.
#pragma once

#include <string>

#include "checkpoint/shift_links.h"
#include "engine/anim/animator.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace gw {

class Manager;

inline const eng::Color kVerdictRight{0, 1, 0, 1};
inline const eng::Color kVerdictWrong{1, 0, 0, 1};

class Verdict : public eng::Component {
 public:
  static constexpr float kStep = 1;              // seconds between the display's steps
  static constexpr float kEndShowDelay = 2;      // seconds to the closing sound
  static constexpr float kInfoRiseSpeed = 1000;  // canvas units per second
  static constexpr float kLineGap = 16;          // canvas units between the word, the info line and "+ 1"
  inline static const eng::Vec2 kTagStart{105.9998f, -277.9998f};

  LocalizationLanguage lang = LocalizationLanguage::English;
  std::string Correct, Correct_RU, Wrong, Wrong_RU;
  std::string Human_Infected, Human_Infected_RUS, Human_NotInfected, Human_NotInfected_RUS;
  std::string Vehicle_Infected, Vehicle_Infected_RUS, Vehicle_NotInfected, Vehicle_NotInfected_RUS;
  std::string FinalText;
  eng::Ref<eng::Label> Verdict_Text;
  eng::Ref<eng::RectTransform> VerdictInfo;  // carries the info line's label; hidden at first
  eng::Ref<eng::Label> NumInfo;
  eng::Ref<eng::RectTransform> TagObj;  // carries an animation controller; hidden at first
  eng::Ref<eng::AudioSource> aus;
  eng::ClipHandle typewriter, EndClip;
  eng::Ref<eng::AudioSource> verdictedaus;
  eng::ClipHandle Right, Fail;
  eng::Ref<eng::Entity> TagManager;
  eng::Ref<Manager> manager;
  bool vehicle = false;
  bool corrected = false;
  bool InfoGo = false;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  // Russian replaces the shown texts by their Russian fields.
  void CheckLang();
  // Colours, sounds and texts of a right or wrong verdict; starts typing the word.
  void Verdicted(bool correct, bool infected);
  // The closing sound.
  void EndShow();

 private:
  // Stacks the word, the info line and "+ 1" below one another by their measured heights, so that
  // neither language's texts run into each other, however long or wrapped they are.
  void layOut();
  eng::Routine VerdictCor();
};

// The score panel: slides in while a tag lands on it and plays "Plus" or "Minus".
class TagUI : public eng::Component {
 public:
  static constexpr float kTagFlySpeed = 2;  // fraction of the remaining way per second
  inline static const eng::Vec2 kShownPosition{-219, 0};
  inline static const eng::Vec2 kHiddenPosition{0, 0};

  eng::Ref<eng::RectTransform> targetRectTransform;  // the sliding panel
  eng::Ref<eng::RectTransform> TagIcon;              // where a flying tag lands
  eng::Ref<eng::RectTransform> TagObject;            // the flying tag of the current display
  bool Show = false;
  bool TagToPanel = false;
  eng::Vec2 targetPosition{0, 0};
  float smoothSpeed = 5;         // fraction of the remaining way per second
  eng::Ref<eng::Animator> anim;  // bools "Plus" and "Minus"
  eng::Ref<Manager> manager;

  void onCreate() override;
  void onUpdate() override;
  // A right verdict's tag flies to the panel and the score rises.
  void TagToTarget();
  // A wrong verdict's tag flies to the panel and the score falls.
  void FailF();

 private:
  void flyTag();
  eng::Routine GotTag();
  eng::Routine Fail();
  eng::Routine changeScore(bool plus);
};

}  // namespace gw
