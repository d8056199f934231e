/*
 * Runs the two ends of a day as routines. DayStart freezes the player and starts Typewriter, which
 * shows the title, fades the black screen out and returns control; DayEnd starts WaitDayEnd, which
 * holds the reload back until the visitor and the verdict displays are gone. Links that are not
 * set are skipped.
 */
#include "checkpoint/day_start_end.h"

#include "checkpoint/manager.h"
#include "checkpoint/typewriter.h"
#include "engine/anim/animator.h"
#include "engine/core/entity.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"

namespace gw {
namespace {

eng::Animator* blackScreenAnimator(const eng::Ref<eng::Entity>& screen) {
  return screen ? screen->getComponent<eng::Animator>() : nullptr;
}

}  // namespace

void DayStartEnd::onCreate() {
  bindOperation("DisableAll", [this] { DisableAll(); });
  bindOperation("CheckLang", [this] { CheckLang(); });
  bindOperation("DayEnd", [this] { DayEnd(); });
}

void DayStartEnd::CheckLang() {
  if (lang == LocalizationLanguage::Russian) Day_Text = Day_TextRus;
}

void DayStartEnd::DisableAll() {
  if (!character) return;
  character->DisableController();
  character->DisableWeapons();
}

void DayStartEnd::setTitleShown(bool on) {
  if (Verdict_Text) Verdict_Text->entity().setActive(on);
}

// The title is composed here, "Day 3" for num 3, so CheckLang has to run earlier to affect it. The
// freeze lands after 0.01 s, before Typewriter gives control back, which takes at least the
// one-second hold.
void DayStartEnd::DayStart(int num) {
  invoke("DisableAll", kFreezeDelay);
  setTitleShown(false);
  // Switched off, the black screen holds its current look until the title is done.
  if (auto* a = blackScreenAnimator(BlackScreen)) a->setEnabled(false);
  std::string title = Day_Text + " " + std::to_string(num);
  if (Vignete)
    if (auto* group = Vignete->getComponent<eng::CanvasGroup>()) group->setAlpha(1);
  startRoutine(Typewriter(std::move(title)));
}

eng::Routine DayStartEnd::Typewriter(std::string title) {
  // Cleared before it is shown, so the previous text never flashes up.
  if (Verdict_Text) Verdict_Text->setText("");
  setTitleShown(true);
  eng::Routine typing = typeText(Verdict_Text, aus, typewriter, title);
  co_await std::move(typing);
  co_await eng::WaitSeconds{kTitleHold};
  setTitleShown(false);
  if (auto* a = blackScreenAnimator(BlackScreen)) {
    a->setEnabled(true);
    a->setTrigger("Out");
  }
  if (character) {
    character->EnableController();
    character->EnableWeapons();
  }
  co_await eng::WaitSeconds{kFadeTime};
  // Raised only once the fade has had its second, so the player can already move before these
  // flags are set.
  if (pop) pop->daystart = true;
  startfinish = true;
}

void DayStartEnd::DayEnd() { startRoutine(WaitDayEnd()); }

eng::Routine DayStartEnd::WaitDayEnd() {
  // Without a manager this counts as gone; otherwise the wait would never end.
  auto visitorGone = [this] { return !manager || !manager->ChekedObject; };
  co_await eng::WaitUntil{visitorGone};
  co_await eng::WaitSeconds{1};
  // A display still queued behind another counts too: its tag must land before the reload.
  auto displayGone = [this] { return !manager || (!manager->Verdict_Install && manager->verdictsWaiting() == 0); };
  co_await eng::WaitUntil{displayGone};
  co_await eng::WaitSeconds{1};
  // Day 2 reloads no sooner than 21 s after the visitor has gone (1 + 1 + 19), and then only once
  // talkedsimon is set, which this class reads but does not change.
  if (manager && manager->DayNum == 2) {
    co_await eng::WaitSeconds{kDay2TalkDelay};
    for (const auto& e : TalkedSimonObjects)
      if (e) e->setActive(true);
    auto talked = [this] { return talkedsimon; };
    co_await eng::WaitUntil{talked};
  }
  if (auto* a = blackScreenAnimator(BlackScreen)) a->setTrigger("In");
  // Gives the fade its full second, so the scene is replaced behind a black screen.
  co_await eng::WaitSeconds{kFadeTime};
  runtime().loadScene("Game");
}

}  // namespace gw
