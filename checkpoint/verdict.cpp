/*
 * Shows the outcome of one judgement and flies its tag to the score panel. Verdicted() sets
 * colours, sounds and texts and starts the typing, while onStart() launches the timed routine that
 * later passes the outcome to the panel. The two meet in corrected, so Verdicted() has to run
 * before the routine reads it after its third wait. CheckLang() has to come before Verdicted(),
 * which copies the texts. The panel's flags Show and TagToPanel steer the motion that its
 * onUpdate() makes each frame.
 */
#include "checkpoint/verdict.h"

#include <algorithm>

#include "checkpoint/manager.h"
#include "checkpoint/typewriter.h"
#include "engine/core/entity.h"
#include "engine/core/log.h"

namespace gw {
namespace {

void setLabel(const eng::Ref<eng::Label>& label, const std::string& text, eng::Color color) {
  if (!label) return;
  label->setText(text);
  label->setColor(color);
}

// Moves rect's anchored position toward target by fraction of the remaining way.
void approach(eng::RectTransform& rect, eng::Vec2 target, float fraction) {
  const eng::Vec2 p = rect.anchoredPosition();
  // The clamp stops a long frame from overshooting: at speed 5 a frame of 0.02 s covers 0.1 of the
  // remaining way, but one of 0.3 s would ask for 1.5 and now lands exactly on the target.
  rect.setAnchoredPosition(p + (target - p) * std::clamp(fraction, 0.f, 1.f));
}

}  // namespace

void Verdict::onCreate() {
  if (!aus) aus = entity().getComponent<eng::AudioSource>();
  bindOperation("EndShow", [this] { EndShow(); });
}

void Verdict::onStart() {
  aus = entity().getComponent<eng::AudioSource>();
  // Found by name, so it relies on the operation bound in onCreate().
  invoke("EndShow", kEndShowDelay);
  startRoutine(VerdictCor());
  if (TagManager)
    if (auto* panel = TagManager->getComponent<TagUI>()) panel->TagObject = TagObj;
}

void Verdict::CheckLang() {
  if (lang != LocalizationLanguage::Russian) return;
  eng::logInfo("rud");
  Correct = Correct_RU;
  Wrong = Wrong_RU;
  Human_Infected = Human_Infected_RUS;
  Human_NotInfected = Human_NotInfected_RUS;
  Vehicle_Infected = Vehicle_Infected_RUS;
  Vehicle_NotInfected = Vehicle_NotInfected_RUS;
}

void Verdict::Verdicted(bool correct, bool infected) {
  corrected = correct;
  FinalText = correct ? Correct : Wrong;
  const eng::Color color = correct ? kVerdictRight : kVerdictWrong;
  if (Verdict_Text) Verdict_Text->setColor(color);
  if (verdictedaus) {
    const eng::ClipHandle& sound = correct ? Right : Fail;
    if (sound) verdictedaus->playOneShot(sound);
  }
  setLabel(NumInfo, correct ? "+ 1" : "- 1", color);
  // infected picks the pair of texts, vehicle the one within it.
  const std::string& info =
      infected ? (vehicle ? Vehicle_Infected : Human_Infected) : (vehicle ? Vehicle_NotInfected : Human_NotInfected);
  if (VerdictInfo) setLabel(VerdictInfo->entity().getComponent<eng::Label>(), info, color);
  if (Verdict_Text) Verdict_Text->setText(FinalText);  // measured whole, then typed
  layOut();
  // typeText() appends to the label, so the whole word set for measuring has to go first.
  if (Verdict_Text) Verdict_Text->setText("");
  startRoutine(typeText(Verdict_Text, aus, typewriter, FinalText));
}

// Treats an anchored position as the middle of its rectangle. With heights 100, 40 and 30 the word
// sits at 0 with its bottom at -50, the info line at -50 - 16 - 20 = -86 with its bottom at -106,
// and the number at -106 - 16 - 15 = -137. The first piece present takes 0.
void Verdict::layOut() {
  eng::RectTransform* word = Verdict_Text ? Verdict_Text->entity().getComponent<eng::RectTransform>() : nullptr;
  eng::Label* info = VerdictInfo ? VerdictInfo->entity().getComponent<eng::Label>() : nullptr;
  eng::RectTransform* num = NumInfo ? NumInfo->entity().getComponent<eng::RectTransform>() : nullptr;
  float bottom = 0;  // lower edge of the pieces placed so far; the word stays centred on the display
  // Fits a rectangle's height to its text and puts its top kLineGap below the pieces above.
  auto stack = [&bottom](eng::RectTransform& rect, const eng::Label& label, bool first) {
    const float height = label.preferredHeight();
    rect.setSizeDelta({rect.sizeDelta().x, height});
    const float centre = first ? 0.f : bottom - kLineGap - height * 0.5f;
    rect.setAnchoredPosition({rect.anchoredPosition().x, centre});
    bottom = centre - height * 0.5f;
  };
  if (word) stack(*word, *Verdict_Text, true);
  if (info) stack(*VerdictInfo, *info, !word);
  if (num) stack(*num, *NumInfo, !word && !info);
}

void Verdict::EndShow() {
  if (aus && EndClip) aus->playOneShot(EndClip, 1);
}

eng::Routine Verdict::VerdictCor() {
  co_await eng::WaitSeconds{kStep};
  if (VerdictInfo) VerdictInfo->entity().setActive(true);
  co_await eng::WaitSeconds{kStep};
  if (TagObj) {
    TagObj->entity().setActive(true);
    TagObj->setAnchoredPosition(kTagStart);
  }
  co_await eng::WaitSeconds{kStep};
  // From here onUpdate() moves the info line, until the entity is destroyed two steps later.
  InfoGo = true;
  if (TagManager)
    if (auto* panel = TagManager->getComponent<TagUI>()) corrected ? panel->TagToTarget() : panel->FailF();
  co_await eng::WaitSeconds{kStep};
  // Releasing the place lets a waiting verdict show its display.
  if (manager) manager->Verdict_Install.reset();
  co_await eng::WaitSeconds{kStep};
  entity().destroy();
}

void Verdict::onUpdate() {
  if (!InfoGo || !VerdictInfo) return;
  VerdictInfo->setAnchoredPosition(VerdictInfo->anchoredPosition() + eng::Vec2(0, kInfoRiseSpeed * time().deltaTime()));
}

void TagUI::onCreate() {
  bindOperation("TagToTarget", [this] { TagToTarget(); });
  bindOperation("FailF", [this] { FailF(); });
  bindRoutine("GotTag", [this] { return GotTag(); });
  bindRoutine("Fail", [this] { return Fail(); });
}

void TagUI::TagToTarget() {
  flyTag();
  startRoutine(GotTag());
}

void TagUI::FailF() {
  flyTag();
  startRoutine(Fail());
}

void TagUI::flyTag() {
  if (TagObject && targetRectTransform) {
    // Keep the tag where it is on screen while it changes parent, then let it fly.
    const eng::Vec2 onScreen = TagObject->canvasRect().center();
    TagObject->entity().setParent(&targetRectTransform->entity(), true);
    const eng::Vec2 drift = onScreen - TagObject->canvasRect().center();
    const eng::Vec2 scale = targetRectTransform->toCanvas().scale;
    // drift is in canvas units but the position is in the panel's own, hence the division: a drift
    // of 30 under a scale of 1.5 is a move of 20.
    TagObject->setAnchoredPosition(TagObject->anchoredPosition() + drift / scale);
    if (auto* a = TagObject->entity().getComponent<eng::Animator>()) a->setBool("Fade", true);
  }
  // Set even without a tag, so the panel still slides in for the score change.
  TagToPanel = true;
  Show = true;
}

eng::Routine TagUI::GotTag() { return changeScore(true); }

eng::Routine TagUI::Fail() { return changeScore(false); }

eng::Routine TagUI::changeScore(bool plus) {
  // Gives the tag time to arrive: at kTagFlySpeed 2 and short frames it covers about 86% of the
  // way in one second.
  co_await eng::WaitSeconds{1};
  const char* flag = plus ? "Plus" : "Minus";
  if (manager) plus ? manager->PlusTag(1) : manager->MinusTag(1);
  if (anim) anim->setBool(flag, true);
  co_await eng::WaitSeconds{1};
  if (anim) anim->setBool(flag, false);
  // Clearing Show makes onUpdate() slide the panel back; clearing TagToPanel stops pulling the
  // tag.
  Show = false;
  TagToPanel = false;
}

void TagUI::onUpdate() {
  const float dt = time().deltaTime();
  if (TagToPanel && TagObject && TagIcon) approach(*TagObject, TagIcon->anchoredPosition(), kTagFlySpeed * dt);
  targetPosition = Show ? kShownPosition : kHiddenPosition;
  if (targetRectTransform) approach(*targetRectTransform, targetPosition, smoothSpeed * dt);
}

}  // namespace gw
