/*
 * Drives step routines: co_await records in the promise what a coroutine waits for, and the
 * scheduler polls those records and resumes what is due. Nested routines form a chain of handles
 * from a slot's root down to the innermost one, whose wait is the one tested. Stopping a routine
 * marks its slot; sweep() destroys the frames once no resume or pass is on the stack, so slot
 * indexes and running frames stay valid meanwhile.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

// Unlinking the child makes the parent the innermost routine again, and returning its handle
// continues it within the same resume. A root has no parent, so control goes back to resumeSlot(),
// which finds it done.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.parent) {
    Handle parent = p.parent;
    parent.promise().child = {};
    return parent;
  }
  return std::noop_coroutine();
}

// The exception ends here and the routine finishes as if it had returned, so a parent awaiting it
// carries on after its co_await.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    logError("routine ended by an exception: ", e.what());
  } catch (...) {
    logError("routine ended by an unknown exception");
  }
}

std::suspend_always Routine::promise_type::wait(WaitKind k, double t) {
  kind = k;
  target = t;
  frame = clock ? clock->frameCount() : 0;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  // With the clock at 10.0, a wait of 1.5 seconds stores the target 11.5.
  return wait(WaitKind::ScaledTime, (clock ? clock->time() : 0) + w.seconds);
}
std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
  return wait(WaitKind::RealTime, (clock ? clock->realtimeSinceStartup() : 0) + w.seconds);
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  condition = std::move(w.condition);
  return wait(WaitKind::Until, 0);
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
  condition = std::move(w.condition);
  return wait(WaitKind::While, 0);
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) { return wait(WaitKind::NextFrame, 0); }
std::suspend_always Routine::promise_type::await_transform(EndOfFrame) { return wait(WaitKind::EndOfFrame, 0); }

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  auto& p = h_.promise();
  p.parent = awaiting;
  // Set before the nested body first runs, since its waits read the clock.
  p.clock = awaiting.promise().clock;
  awaiting.promise().child = h_;
  awaiting.promise().kind = WaitKind::None;
  return h_;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : slots_)
    if (s.root) s.root.destroy();
}

RoutineId RoutineScheduler::start(Routine routine, Component* owner, std::string name) {
  if (!routine.valid()) return 0;
  // An owner that is switched off or torn down would never stop the routine: it never starts (the
  // frame is destroyed with `routine`).
  if (owner && (owner->destroying_ || !owner->entity_ || !owner->entity_->activeInHierarchy())) {
    logWarning("routine ", name.empty() ? std::string("(unnamed)") : name,
               " not started: ", owner->entity_ ? owner->entity_->name() : std::string("a detached component"),
               " is inactive or being destroyed");
    return 0;
  }
  Routine::Handle h = routine.release();
  h.promise().clock = &time_;
  const RoutineId id = nextId_++;
  slots_.push_back(Slot{id, owner, std::move(name), h});
  if (owner) ++owner->routineCount_;
  resumeSlot(slots_.size() - 1);
  sweep();
  return running(id) ? id : 0;
}

// Only marks the slot, since its frame may be the one running: a routine that stops itself goes on
// to its next suspension. Clearing the owner leaves no pointer to a component that may be freed
// before the sweep.
void RoutineScheduler::release(Slot& slot) {
  slot.stopped = true;
  dirty_ = true;
  if (slot.owner) {
    --slot.owner->routineCount_;
    slot.owner = nullptr;
  }
}

void RoutineScheduler::stop(RoutineId id) {
  for (auto& s : slots_)
    if (s.id == id && !s.stopped) release(s);
  sweep();
}

void RoutineScheduler::stopOwnedBy(const Component* owner) {
  if (!owner || owner->routineCount_ == 0) return;
  for (auto& s : slots_)
    if (s.owner == owner && !s.stopped) release(s);
  sweep();
}

void RoutineScheduler::stopNamed(const Component* owner, std::string_view name) {
  for (auto& s : slots_)
    if (s.owner == owner && !s.stopped && s.name == name) release(s);
  sweep();
}

void RoutineScheduler::stopAll() {
  for (auto& s : slots_)
    if (!s.stopped) release(s);
  sweep();
}

bool RoutineScheduler::running(RoutineId id) const {
  return std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.id == id && !s.stopped; });
}

size_t RoutineScheduler::count() const {
  return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.stopped; }));
}

bool RoutineScheduler::ready(const Routine::promise_type& p, bool endOfFrame) const {
  // Tested ahead of the frame check, so a wait begun during this frame can still end with it.
  if (p.kind == WaitKind::EndOfFrame) return endOfFrame;
  if (endOfFrame) return false;
  // A wait begun in frame 7 can end from frame 8 on, even one of zero seconds.
  if (time_.frameCount() <= p.frame) return false;
  switch (p.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::ScaledTime:
      return time_.time() >= p.target - 1e-9;
    case WaitKind::RealTime:
      return time_.realtimeSinceStartup() >= p.target - 1e-9;
    case WaitKind::Until:
      // An empty condition ends the wait instead of being called, which would throw.
      return !p.condition || p.condition();
    case WaitKind::While:
      return !p.condition || !p.condition();
    case WaitKind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::resumeSlot(size_t index) {
  Routine::Handle h = slots_[index].root;
  while (h.promise().child) h = h.promise().child;
  ++slots_[index].running;
  ++depth_;
  h.resume();  // may start routines, so slots_ may grow: index, never a reference
  --depth_;
  --slots_[index].running;
  // Checks the root, not h: a nested routine that ended may have passed control up to a root that
  // then finished too.
  if (slots_[index].root.done() && !slots_[index].stopped) release(slots_[index]);
}

void RoutineScheduler::resumeReady(bool endOfFrame) {
  // Held for the whole pass, so a stop made by a routine or a condition cannot erase slots and
  // shift the indexes used below.
  ++depth_;
  const size_t n = slots_.size();  // routines started during this pass wait for the next
  for (size_t i = 0; i < n; ++i) {
    if (slots_[i].stopped) continue;
    Routine::Handle h = slots_[i].root;
    while (h.promise().child) h = h.promise().child;
    if (ready(h.promise(), endOfFrame)) resumeSlot(i);
  }
  --depth_;
  sweep();
}

void RoutineScheduler::sweep() {
  if (!dirty_ || depth_ > 0) return;
  dirty_ = false;
  // Destroying a frame runs destructors of its locals, which may stop other routines: take the
  // dead slots out first.
  std::vector<Routine::Handle> dead;
  std::erase_if(slots_, [&](const Slot& s) {
    if (!s.stopped || s.running > 0) return false;
    dead.push_back(s.root);
    return true;
  });
  // Keeps stops made by those destructors from sweeping inside this loop; they set dirty_, and the
  // call below handles them.
  ++depth_;
  for (auto h : dead) h.destroy();
  --depth_;
  if (dirty_) sweep();
}

}  // namespace eng
