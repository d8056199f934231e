// Step routines: C++20 coroutines owned by a component and resumed by the runtime's scheduler.
//
//   eng::Routine Door::Open() {
//     co_await eng::WaitSeconds{1.5f};        // scaled seconds (stops while the time scale is 0)
//     co_await eng::WaitRealSeconds{0.5f};    // real seconds (goes on while paused)
//     auto ready = [this] { return lifted; }; // bind lambdas to a local first (GCC 12)
//     co_await eng::WaitUntil{ready};         // tested once per frame after the updates
//     co_await eng::NextFrame{};
//     co_await eng::EndOfFrame{};
//     co_await Other();                       // runs a nested routine to its end
//   }
//
// A routine runs at once up to its first wait when started. Every wait but EndOfFrame resumes in a
// later frame than the one it began in. Never make a capturing lambda itself a coroutine: use member
// functions with by-value parameters.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/fwd.h"

namespace eng {

struct WaitSeconds {
  float seconds;
};
struct WaitRealSeconds {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};
struct NextFrame {};
struct EndOfFrame {};

enum class WaitKind { None, NextFrame, EndOfFrame, ScaledTime, RealTime, Until, While };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    WaitKind kind = WaitKind::None;
    double target = 0;  // seconds on the clock that the wait uses
    int64_t frame = 0;  // frame in which the wait began
    std::function<bool()> condition;
    Handle child;   // nested routine being awaited
    Handle parent;  // routine awaiting this one
    const Time* clock = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealSeconds w);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitWhile w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(EndOfFrame);
    Routine&& await_transform(Routine&& nested) { return static_cast<Routine&&>(nested); }

   private:
    std::suspend_always wait(WaitKind k, double target);
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(h_); }
  // Hands the frame over to a new owner (the scheduler).
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

  // Awaiting a routine starts it at once and resumes the awaiting one when it ends.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume() noexcept {}

 private:
  Handle h_;
};

// Identifies a started routine; 0 means none.
using RoutineId = uint64_t;

// Owns every running routine; resumes them once per frame in the order they were started.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;

  // Takes the routine, runs it up to its first wait; returns 0 if it finished at once.
  RoutineId start(Routine routine, Component* owner, std::string name = {});
  void stop(RoutineId id);
  void stopOwnedBy(const Component* owner);
  void stopNamed(const Component* owner, std::string_view name);
  void stopAll();
  bool running(RoutineId id) const;
  size_t count() const;
  // Resumes the routines whose waits are over: end-of-frame waits when endOfFrame, the others if not.
  void resumeReady(bool endOfFrame);

 private:
  struct Slot {
    RoutineId id;
    Component* owner;
    std::string name;
    Routine::Handle root;
    bool stopped = false;
    int running = 0;
  };
  bool ready(const Routine::promise_type& p, bool endOfFrame) const;
  void resumeSlot(size_t index);
  void release(Slot& slot);
  void sweep();

  const Time& time_;
  std::vector<Slot> slots_;
  RoutineId nextId_ = 1;
  int depth_ = 0;  // nesting of resumeReady/start calls
  bool dirty_ = false;
};

}  // namespace eng
