/*
 * Runs a state machine whose transitions depend on named parameters. Each frame advance() moves
 * the time on, fires the events passed and takes at most one transition, then the state's clip is
 * sampled. Names are resolved into links_ ahead of the comparisons, and anything that adds or
 * clears states, transitions or parameters marks those links for rebuilding. Each state change
 * goes through enter(), which raises generation_ so that running event code can tell its state was
 * left.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/log.h"

namespace eng {

// ---- transitions ----

Transition& Transition::when(std::string trigger) {
  // Stored just like a bool that must be true; only the parameter's kind, given by its setter,
  // decides whether it is consumed.
  conditions.push_back({std::move(trigger), CondOp::If, 0});
  return *this;
}

Transition& Transition::when(std::string boolean, bool value) {
  conditions.push_back({std::move(boolean), value ? CondOp::If : CondOp::IfNot, 0});
  return *this;
}

Transition& Transition::when(std::string parameter, CondOp op, float threshold) {
  conditions.push_back({std::move(parameter), op, threshold});
  return *this;
}

Transition& Transition::after(float normalisedExitTime) {
  exitTime = normalisedExitTime;
  return *this;
}

Transition& Transition::fade(float seconds) {
  blend = seconds;
  return *this;
}

// ---- graph ----

AnimState& Animator::addState(std::string name, float duration, bool loop) {
  if (default_.empty()) default_ = name;
  // Adding a name again reuses its node: duration and loop are replaced, events and clip stay.
  AnimState& s = states_[name];
  s.name = name;
  s.duration = duration;
  s.loop = loop;
  if (s.pose.empty()) s.pose = name;
  // The first state starts playing at once, with its events at time 0 still due.
  if (current_.name.empty()) {
    current_ = {name, &s, 0};
    entered_ = true;
  }
  linksDirty_ = true;
  return s;
}

AnimState* Animator::state(std::string_view name) {
  auto it = states_.find(name);
  return it == states_.end() ? nullptr : &it->second;
}

const AnimState* Animator::find(std::string_view name) const {
  auto it = states_.find(name);
  return it == states_.end() ? nullptr : &it->second;
}

bool Animator::hasState(std::string_view name) const { return find(name) != nullptr; }

Transition& Animator::addTransition(std::string from, std::string to) {
  linksDirty_ = true;
  // The returned reference lasts only until the next transition is added, since the vector may
  // then move its elements.
  Transition& t = transitions_.emplace_back();
  t.from = std::move(from);
  t.to = std::move(to);
  return t;
}

Transition& Animator::addExit(std::string from, std::string to, float blend) {
  return addTransition(std::move(from), std::move(to)).after(1).fade(blend);
}

// ---- parameters ----

Animator::Param& Animator::param(std::string_view name, ParamKind kind) {
  auto it = params_.find(name);
  if (it == params_.end()) {
    it = params_.emplace(std::string(name), Param{kind, 0}).first;
    // Links made earlier hold null for this parameter and would go on reading 0.
    linksDirty_ = true;
  }
  // The latest setter decides the kind, so a trigger later set as a bool is no longer consumed.
  it->second.kind = kind;
  return it->second;
}

void Animator::setTrigger(std::string_view name) { param(name, ParamKind::Trigger).value = 1; }
void Animator::resetTrigger(std::string_view name) { param(name, ParamKind::Trigger).value = 0; }
void Animator::setBool(std::string_view name, bool value) { param(name, ParamKind::Bool).value = value ? 1.f : 0.f; }
void Animator::setFloat(std::string_view name, float value) { param(name, ParamKind::Float).value = value; }
void Animator::setInteger(std::string_view name, int value) {
  param(name, ParamKind::Int).value = static_cast<float>(value);
}

bool Animator::getBool(std::string_view name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second.value != 0;
}
bool Animator::isTriggerSet(std::string_view name) const { return getBool(name); }

float Animator::getFloat(std::string_view name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0.f : it->second.value;
}

int Animator::getInteger(std::string_view name) const { return static_cast<int>(std::lround(getFloat(name))); }

// ---- playback ----

bool Animator::play(std::string_view name, float normalisedTime) {
  const AnimState* s = find(name);
  if (!s) {
    logWarning("no animation state \"", name, "\" on ", entity().name());
    return false;
  }
  enter(*s, std::max(normalisedTime, 0.f) * s->duration, 0);
  return true;
}

bool Animator::crossFade(std::string_view name, float seconds) {
  const AnimState* s = find(name);
  // play() logs the missing state and returns false.
  if (!s) return play(name);
  enter(*s, 0, seconds);
  return true;
}

void Animator::reset() {
  // Links point into this map, so they have to be rebuilt before they are read again.
  params_.clear();
  linksDirty_ = true;
  previous_ = {};
  blendTime_ = blendElapsed_ = 0;
  if (const AnimState* s = find(default_)) enter(*s, 0, 0);
  // Shows the default state's clip now instead of at the next frame.
  if (entity().activeInHierarchy()) sampleStateClip();
}

void Animator::enter(const AnimState& s, float seconds, float blend) {
  previous_ = current_;
  current_ = {s.name, &s, seconds};
  // Without a previous state there is nothing to fade from.
  blendTime_ = previous_.name.empty() ? 0 : std::max(blend, 0.f);
  blendElapsed_ = 0;
  entered_ = true;
  ++generation_;
}

float Animator::normalizedTime() const {
  const AnimState* s = current_.state;
  // A state without duration stays at 0, so an exit waiting for a full pass does not fire from it.
  return s && s->duration > 0 ? current_.time / s->duration : 0.f;
}

float Animator::passFraction(const AnimState& state, float time) {
  if (state.duration <= 0) return 1;
  if (!state.loop) return std::clamp(time / state.duration, 0.f, 1.f);
  // With a duration of 2 s, time 5 gives 0.5. A negative time, as from a negative speed, wraps
  // too: -0.5 gives -0.25, then 0.75.
  const float f = std::fmod(time, state.duration) / state.duration;
  return f < 0 ? f + 1 : f;
}

Animator::Playing Animator::current() const { return {current_.state, current_.time}; }
Animator::Playing Animator::previous() const { return {previous_.state, previous_.time}; }

float Animator::blendWeight() const {
  if (blendTime_ <= 0 || blendElapsed_ >= blendTime_ || previous_.name.empty()) return 1;
  return blendElapsed_ / blendTime_;
}

void Animator::bindProperty(std::string name, std::function<void(float)> setter) {
  properties_[std::move(name)] = std::move(setter);
}

// ---- per frame ----

bool Animator::holds(const Condition& c, const Param* p) const {
  // A parameter not set yet reads 0, so IfNot holds for it.
  const float v = p ? p->value : 0.f;
  switch (c.op) {
    case CondOp::If:
      return v != 0;
    case CondOp::IfNot:
      return v == 0;
    case CondOp::Greater:
      return v > c.threshold;
    case CondOp::Less:
      return v < c.threshold;
    case CondOp::Equals:
      return v == c.threshold;
    case CondOp::NotEqual:
      return v != c.threshold;
  }
  return false;
}

bool Animator::ready(const Transition& t, const Link& link) const {
  if (!link.to) return false;
  // Normalised time keeps growing over the passes of a loop, so an exit time of 1 stays met after
  // the first pass.
  if (t.exitTime >= 0 && normalizedTime() < t.exitTime) return false;
  for (size_t i = 0; i < t.conditions.size(); ++i)
    if (!holds(t.conditions[i], link.params[i])) return false;
  return true;
}

void Animator::relink() {
  links_.clear();
  for (const Transition& t : transitions_) {
    Link link{t.from.empty() ? nullptr : find(t.from), find(t.to), {}};
    for (const Condition& c : t.conditions) {
      auto it = params_.find(c.parameter);
      link.params.push_back(it == params_.end() ? nullptr : &it->second);
    }
    links_.push_back(std::move(link));
  }
  linksDirty_ = false;
}

// Transitions from any state come first, then those of the current state, each in the order added.
const Transition* Animator::pickTransition() {
  // Conditions can be added through a returned Transition after linking, without marking the
  // links; comparing the counts catches that.
  bool stale = linksDirty_ || links_.size() != transitions_.size();
  for (size_t i = 0; !stale && i < links_.size(); ++i)
    stale = links_[i].params.size() != transitions_[i].conditions.size();
  if (stale) relink();
  // Skipping the current state keeps a bool that stays true from restarting it every frame.
  for (size_t i = 0; i < transitions_.size(); ++i)
    if (transitions_[i].from.empty() && (transitions_[i].toSelf || links_[i].to != current_.state) &&
        ready(transitions_[i], links_[i]))
      return &transitions_[i];
  for (size_t i = 0; i < transitions_.size(); ++i)
    if (links_[i].from && links_[i].from == current_.state && ready(transitions_[i], links_[i]))
      return &transitions_[i];
  return nullptr;
}

void Animator::callEvent(const AnimEvent& e) {
  // Collected first and checked again before each call, as an operation may add or remove
  // components.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : entity().components())
    if (c->hasOperation(e.function)) receivers.emplace_back(c.get());
  if (receivers.empty()) {
    if (unanswered_.insert(e.function).second)  // once per name, or every pass would log
      logWarning("animation event \"", e.function, "\" has no receiver on ", entity().name());
    return;
  }
  // Kept so that an event fired from within another restores the outer one afterwards.
  const AnimEvent* outer = firing_;
  firing_ = &e;
  for (auto& r : receivers)
    if (Component* c = r.get()) c->call(e.function);
  firing_ = outer;
}

// Calls the events whose moment lies in (from, to] (also at from itself right after entering),
// once per pass crossed, in time order; stops if an event changed the state.
void Animator::fireEvents(const AnimState& s, float from, float to, bool fromEntry) {
  if (s.events.empty() || s.duration <= 0 || to < from) return;
  // For a 2 s loop with an event at 0.4, going from 0.7 s to 3 s covers passes 0 and 1, so it is
  // due at 0.8 s and 2.8 s. Without looping only pass 0 counts.
  const int first = static_cast<int>(std::floor(from / s.duration));
  const int last = s.loop ? static_cast<int>(std::floor(to / s.duration)) : 0;
  std::vector<std::pair<float, const AnimEvent*>> due;
  for (int pass = std::max(first, 0); pass <= last; ++pass)
    for (const AnimEvent& e : s.events) {
      const float at = (static_cast<float>(pass) + e.time) * s.duration;
      if ((at > from || (fromEntry && at == from)) && at <= to) due.emplace_back(at, &e);
    }
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const uint64_t generation = generation_;
  for (const auto& [at, e] : due) {
    callEvent(*e);
    if (generation_ != generation || !isActiveAndEnabled()) return;
  }
}

void Animator::advance(float dt) {
  const AnimState* s = current_.state;
  if (!s) return;
  const float before = current_.time;
  current_.time += dt * speed_ * s->speed;
  const bool fromEntry = entered_;
  // Cleared before events fire, because an event that enters a state sets it again for that state.
  entered_ = false;
  const uint64_t generation = generation_;
  fireEvents(*s, before, current_.time, fromEntry);
  // An event changed the state, so the new one waits for the next frame to advance.
  if (generation_ != generation) return;
  if (const AnimState* p = previous_.state; p && blendElapsed_ < blendTime_) {
    previous_.time += dt * speed_ * p->speed;
    // Not multiplied by the speeds, so a fade lasts its given seconds however fast the states
    // play.
    blendElapsed_ += dt;
  }
  if (const Transition* t = pickTransition()) {
    // Only the triggers of the transition taken are reset; others stay set for later frames.
    for (const Condition& c : t->conditions)
      if (auto it = params_.find(c.parameter); it != params_.end() && it->second.kind == ParamKind::Trigger)
        it->second.value = 0;
    enter(*find(t->to), 0, t->blend);  // ready() made sure the state exists
  }
}

void Animator::sampleStateClip() {
  const AnimState* s = current_.state;
  if (!s || (s->clip.tracks.empty() && s->clip.properties.empty())) return;
  // Stretches the clip over the pass: at 0.5 s of a 2 s state, a 1 s clip is sampled at 0.25 s.
  eng::sampleClip(s->clip, entity(), passFraction(*s, current_.time) * s->clip.length, properties_);
}

void Animator::onCreate() {
  if (!current_.state && !default_.empty()) current_ = {default_, find(default_), 0};
}

void Animator::animate(float dt) {
  // Advancing first means a state entered in this frame is also the one sampled.
  advance(dt);
  sampleStateClip();
}

}  // namespace eng
