/*
 * Plays two story moments, each as an immediate reaction followed by a timed routine. FirstMeet
 * starts the line and leaves WaitFirst to raise talkedsimon on dayend; GameEnd starts the fade,
 * takes the player's controls away and leaves StartEnd to step through the screens and load the
 * last scene. Unset links are skipped, so the timing runs on without them.
 */
#include "missions/mission_object.h"

#include "checkpoint/day_start_end.h"
#include "engine/anim/animator.h"
#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "player/character.h"

namespace gw {

void MissionObject::FirstMeet() {
  eng::logInfo("missions: dialogue line ", kFirstMeetLine);
  // A dialog set on the component wins over one on this entity. With neither, the routine still
  // starts, so the day can end without the voice.
  DialogLink* lines = dialog ? dialog.get() : entity().getComponent<DialogLink>();
  if (lines) lines->StartPlayAudio(kFirstMeetLine);
  startRoutine(WaitFirst());
}

eng::Routine MissionObject::WaitFirst() {
  co_await eng::WaitSeconds{kFirstMeetTalk};
  if (dayend) dayend->talkedsimon = true;
}

void MissionObject::GameEnd(int num) {
  eng::logInfo("missions: the story ends with choice ", num);
  if (BlackScreen)
    if (auto* a = BlackScreen->getComponent<eng::Animator>()) a->setTrigger("In");
  startRoutine(StartEnd(num));
  if (character) character->DisableWeaponAndHud();
}

void MissionObject::showScreen(size_t index, bool on) {
  // A list shorter than five entries is allowed: a missing screen just leaves its pause empty.
  if (index < AllCanvasObject.size() && AllCanvasObject[index]) AllCanvasObject[index]->setActive(on);
}

eng::Routine MissionObject::StartEnd(int num) {
  co_await eng::WaitSeconds{2};
  timer = kEndScreenTime;
  showScreen(num == 1 ? 0 : 1, true);
  co_await eng::WaitSeconds{static_cast<float>(timer)};
  // Hiding both spares a second look at the choice; the one that was never shown is unaffected.
  showScreen(0, false);
  showScreen(1, false);
  co_await eng::WaitSeconds{1};
  showScreen(2, true);
  co_await eng::WaitSeconds{1};
  showScreen(3, true);
  co_await eng::WaitSeconds{3};
  showScreen(3, false);
  co_await eng::WaitSeconds{1};
  showScreen(4, true);
  co_await eng::WaitSeconds{3};
  // The scene changes 36 seconds after the choice: 2 + 25 + 1 + 1 + 3 + 1 + 3.
  runtime().loadScene(kEndScene);
}

}  // namespace gw
