/*
 * Plays a shift by polling the manager each frame: onUpdate asks available() what may be done now,
 * lets a random pause run down and then passes the action to act(). An action that stops being
 * possible loses its pause, so it must stay possible for the whole wait. judged_ links the two
 * halves: act() records the visitor there and available() refuses to judge that visitor again.
 */
#include "checkpoint/auto_guard.h"

#include "checkpoint/manager.h"
#include "engine/core/entity.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"

namespace gw {

std::optional<AutoGuard::Mode> AutoGuard::parseMode(std::string_view name) {
  if (name == "right") return Mode::Right;
  if (name == "wrong") return Mode::Wrong;
  if (name == "random") return Mode::Random;
  return std::nullopt;
}

AutoGuard* AutoGuard::attach(eng::Runtime& rt, Mode mode) {
  eng::Entity* tagged = rt.findWithTag("Manager");
  Manager* m = tagged ? tagged->getComponent<Manager>() : nullptr;
  if (!m) return nullptr;
  auto& guard = tagged->addComponent<AutoGuard>();
  guard.manager = m;
  guard.mode = mode;
  return &guard;
}

bool AutoGuard::liquidate(bool infected) {
  switch (mode) {
    case Mode::Right:
      return infected;
    case Mode::Wrong:
      return !infected;
    case Mode::Random:
      break;
  }
  // The upper bound is exclusive, so the draw is 0 or 1 and each verdict is equally likely.
  return random().range(0, 2) == 1;
}

std::optional<bool> AutoGuard::inspectedInfected() const {
  if (manager->gameType == Manager::GameType::Human) {
    if (manager->human) return manager->human->infected_type != HumanInfected::None;
  } else if (manager->car) {
    return manager->car->infected_type != VehicleInfected::None;
  }
  return std::nullopt;
}

AutoGuard::Action AutoGuard::available() const {
  if (!manager->isActiveAndEnabled()) return Action::None;
  const bool fresh = manager->ChekedObject && manager->ChekedObject.get() != judged_.get();
  // inspectedInfected() is tested for holding a value, not for its answer: a healthy visitor
  // yields an optional holding false, which passes. act() dereferences that optional relying on
  // this test.
  if (manager->CanOpenTab && !manager->blockedtab && fresh && inspectedInfected() && manager->inspectedSignShown())
    return Action::Verdict;
  if (manager->CanOpenGate && !manager->blockedgate && !manager->dayend) return Action::Gate;
  return Action::None;
}

void AutoGuard::onUpdate() {
  if (!manager)
    if (eng::Entity* tagged = runtime().findWithTag("Manager")) manager = tagged->getComponent<Manager>();
  if (!manager) return;
  const Action now = available();
  if (now != pending_) {
    pending_ = now;
    wait_ = now == Action::Verdict ? random().range(kInspectMin, kInspectMax) : random().range(kPauseMin, kPauseMax);
  }
  if (now == Action::None) return;
  wait_ -= time().deltaTime();
  if (wait_ > 0) return;
  act(now);
  // Forgetting the action makes the next one count as a change, so even a repeated action draws a
  // new pause.
  pending_ = Action::None;
}

void AutoGuard::act(Action action) {
  if (action == Action::Gate) {
    ++gatesOpened;
    manager->Next();
    return;
  }
  judged_ = manager->ChekedObject;
  ++verdictsGiven;
  if (liquidate(*inspectedInfected()))
    manager->Lickiv();
  else
    manager->Skip();
}

}  // namespace gw
