// The scripted guard: plays a shift through the operations the gate and verdict controls call. It
// opens the gate whenever the gate may open, and once the visitor under inspection lets the tablet
// open and has shown what it shows (its greeting and one pass of its symptom, Manager::inspectedSignShown)
// it sends that visitor to liquidation or lets it through: by its infection (Right), against it
// (Wrong) or by a seeded coin (Random). Every action waits a short, human-like pause first.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class Manager;

class AutoGuard : public eng::Component {
 public:
  enum class Mode { Right, Wrong, Random };

  static constexpr float kPauseMin = 0.6f;    // seconds before opening the gate, at least
  static constexpr float kPauseMax = 1.5f;    // seconds before opening the gate, at most
  static constexpr float kInspectMin = 1.0f;  // seconds of thought once the visitor has shown itself, at least
  static constexpr float kInspectMax = 2.5f;  // seconds of thought once the visitor has shown itself, at most

  // The mode named on the command line ("right", "wrong", "random"), or nothing.
  static std::optional<Mode> parseMode(std::string_view name);
  // Adds a guard of mode to the scene's shift manager (the entity tagged "Manager"); null without one.
  static AutoGuard* attach(eng::Runtime& rt, Mode mode);

  eng::Ref<Manager> manager;  // empty: the entity tagged "Manager" is used
  Mode mode = Mode::Right;
  int gatesOpened = 0;
  int verdictsGiven = 0;

  void onUpdate() override;
  // The verdict of this guard for a visitor: true sends it to liquidation.
  bool liquidate(bool infected);

 private:
  enum class Action { None, Gate, Verdict };

  Action available() const;
  // Whether the visitor under inspection is infected; nothing when there is none.
  std::optional<bool> inspectedInfected() const;
  void act(Action action);

  Action pending_ = Action::None;
  float wait_ = 0;                // seconds left before the pending action
  eng::Ref<eng::Entity> judged_;  // the last visitor given a verdict
};

}  // namespace gw
