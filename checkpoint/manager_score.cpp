// Judging a visitor's report, queueing its verdict display, and the score of tags.
#include "checkpoint/manager.h"
#include "checkpoint/verdict.h"
#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

namespace gw {
namespace {

const eng::Vec3 kDisplayPosition{0, 421, 0};
constexpr float kDisplayScale = 0.65525f;

// Right when an infected visitor goes to liquidation or a healthy one is let through.
bool judge(bool wasinfected, bool lickivation) {
  // An uninfected visitor let through gives false == false, a correct verdict; an infected one let
  // through gives true == false, a wrong one.
  const bool correct = wasinfected == lickivation;
  eng::logInfo(correct ? "CORRECT" : "WRONG");
  return correct;
}

}  // namespace

void Manager::Verdict(HumanInfected infected_type, bool lickivation) {
  const bool wasinfected = infected_type != HumanInfected::None;
  // judge() runs while the arguments are built, so the result is logged at once even if the
  // display has to wait its turn.
  startRoutine(SpawnVerdictWait(judge(wasinfected, lickivation), wasinfected));
}

void Manager::Verdict_Vehicle(VehicleInfected infected_type, bool lickivation) {
  const bool wasinfected = infected_type != VehicleInfected::None;
  startRoutine(SpawnVerdictWait(judge(wasinfected, lickivation), wasinfected));
}

void Manager::SpawnVerdict(bool correct, bool wasinfected) { startRoutine(SpawnVerdictWait(correct, wasinfected)); }

// Waits for the single display slot, Verdict_Install, to be empty. Nothing suspends between the
// end of the wait and the assignment to the slot, so a resumed routine claims it in one step.
eng::Routine Manager::SpawnVerdictWait(bool correct, bool wasinfected) {
  ++verdictsWaiting_;
  auto placeFree = [this] { return !Verdict_Install; };
  co_await eng::WaitUntil{placeFree};
  // Lowered before the display is built, so the early exits below cannot leave a finished routine
  // counted as waiting.
  --verdictsWaiting_;
  eng::Entity* display = runtime().instantiate(Verdict_Pref, eng::Vec3(0), eng::Quat(1, 0, 0, 0));
  if (!display) co_return;
  display->setParent(Verdict_Place.get(), true);
  display->transform().setLocalPosition(kDisplayPosition);
  display->transform().setLocalScale(eng::Vec3(kDisplayScale));
  if (auto* rect = display->getComponent<eng::RectTransform>())
    rect->setAnchoredPosition({kDisplayPosition.x, kDisplayPosition.y});
  Verdict_Install = display;
  auto* v = display->getComponent<gw::Verdict>();
  if (!v) co_return;
  if (gameType == GameType::Vehicle) v->vehicle = true;
  v->lang = lang;
  v->CheckLang();
  v->Verdicted(correct, wasinfected);
  v->TagManager = TagManager;
  v->manager = this;
}

// A returned 0 counts as a price only when known is true. Without that flag, a missing mission row
// would pass for a free mission and PlusTag would activate CanStartObj.
int Manager::currentMissionCost(bool& known) const {
  known = false;
  if (!missionmanager) return 0;
  const std::optional<int> cost = missionmanager->missionCost(missionmanager->MissionNum);
  known = cost.has_value();
  return cost.value_or(0);
}

void Manager::showTags() {
  if (TagNumInfo) TagNumInfo->setText(std::to_string(TagNum));
}

// Only ever activates CanStartObj; MinusTag does the opposite. With a cost of 50, going from 40 to
// 50 tags is enough, since equality counts.
void Manager::PlusTag(int num) {
  TagNum = eng::saturatingAdd(TagNum, num);
  showTags();
  bool known = false;
  const int cost = currentMissionCost(known);
  if (known && TagNum >= cost && CanStartObj) CanStartObj->setActive(true);
  prefs().setInt("Tag", TagNum);
}

void Manager::MinusTag(int num) {
  // The balance stops at zero: 3 tags minus 5 stores 0, not -2.
  TagNum = std::max(0, eng::saturatingSub(TagNum, num));
  bool known = false;
  const int cost = currentMissionCost(known);
  if (known && TagNum < cost && CanStartObj) CanStartObj->setActive(false);
  showTags();
  prefs().setInt("Tag", TagNum);
}

}  // namespace gw
