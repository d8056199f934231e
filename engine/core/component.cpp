/*
 * Connects a component to the engine: calls such as destroy, invoke and startRoutine pass through
 * entity_ to the Runtime, so they need an attached entity. Held here are the enabled switch and
 * the tables of operations and routines by name. A named call is looked up in those tables, and a
 * routine found there is handed to the scheduler with this component as its owner.
 */
#include "engine/core/component.h"

#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {

Transform& Component::transform() const { return entity_->transform(); }
Runtime& Component::runtime() const { return entity_->runtime(); }
const Time& Component::time() const { return runtime().time(); }
Input& Component::input() const { return runtime().input(); }
Random& Component::random() const { return runtime().random(); }
Prefs& Component::prefs() const { return runtime().prefs(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && entity_ && entity_->activeInHierarchy() && !destroying_;
}

void Component::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (on) {
    runtime().wake(*this);
  } else if (live_) {
    // Only a component that had its onEnable gets onDisable. The flag falls first, so code reached
    // from the hook sees the disable as already delivered.
    live_ = false;
    onDisable();
  }
}

void Component::destroy(float delay) { runtime().destroy(*this, delay); }

RoutineId Component::startRoutine(Routine routine) { return runtime().routines().start(std::move(routine), this); }

RoutineId Component::startRoutine(std::string_view name) {
  if (names_) {
    auto it = names_->routines.find(name);
    // The factory runs at each start, so every run gets a Routine of its own.
    if (it != names_->routines.end()) return runtime().routines().start(it->second(), this, std::string(name));
  }
  logWarning("no routine named \"", name, "\" on ", entity_->name());
  return 0;
}

RoutineId Component::startRoutineOn(Component& other, Routine routine) {
  return other.startRoutine(std::move(routine));
}

void Component::stopRoutine(RoutineId id) { runtime().routines().stop(id); }
void Component::stopRoutine(std::string_view name) { runtime().routines().stopNamed(this, name); }
void Component::stopAllRoutines() { runtime().routines().stopOwnedBy(this); }

void Component::bindOperation(std::string name, std::function<void()> op) {
  // The tables are made at the first bind; binding a name again replaces its earlier entry.
  if (!names_) names_ = std::make_unique<Names>();
  names_->operations[std::move(name)] = std::move(op);
}

void Component::bindRoutine(std::string name, std::function<Routine()> factory) {
  if (!names_) names_ = std::make_unique<Names>();
  names_->routines[std::move(name)] = std::move(factory);
}

bool Component::hasOperation(std::string_view name) const {
  return names_ && (names_->operations.count(name) || names_->routines.count(name));
}

bool Component::call(std::string_view name) {
  if (!names_) return false;
  // An operation wins over a routine of the same name.
  if (auto it = names_->operations.find(name); it != names_->operations.end()) {
    auto op = it->second;  // the operation may rebind names
    op();
    return true;
  }
  // For a routine, true means the name was found, not that the routine has finished.
  if (names_->routines.count(name)) return startRoutine(name), true;
  return false;
}

void Component::invoke(std::string_view name, float delay) { runtime().scheduleInvoke(*this, name, delay, 0); }
void Component::invokeRepeating(std::string_view name, float delay, float period) {
  runtime().scheduleInvoke(*this, name, delay, period);
}
void Component::cancelInvoke() { runtime().cancelInvokes(*this, {}); }
void Component::cancelInvoke(std::string_view name) { runtime().cancelInvokes(*this, name); }
bool Component::isInvoking(std::string_view name) const { return runtime().invoking(*this, name); }

}  // namespace eng
