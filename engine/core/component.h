// Components: behaviour attached to an entity, with the lifecycle of the engine contract.
//
// Order: onCreate (once, when added in an active hierarchy or at its first activation),
// onEnable, onStart (once, before the first onUpdate), then every frame onUpdate and onLateUpdate,
// onFixedUpdate every 0.02 s of scaled time, onDisable (switched off, and before destruction),
// onDestroy (at the end of the frame in which destruction was asked, or after its delay).
// Routines started by a component stop when its entity is deactivated or destroyed; disabling the
// component alone does not stop them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/events.h"
#include "engine/core/fwd.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  Entity& entity() const { return *entity_; }
  Transform& transform() const;
  Runtime& runtime() const;
  const Time& time() const;
  Input& input() const;
  Random& random() const;
  Prefs& prefs() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and its entity active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool created() const { return created_; }
  // Destroys this component at the end of the frame, or after delay scaled seconds.
  void destroy(float delay = 0);

  // Lifecycle hooks.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onUpdate() {}
  virtual void onLateUpdate() {}
  virtual void onFixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Physics callbacks, delivered to every component of the entity involved.
  virtual void onTriggerEnter(Entity& other) {}
  virtual void onTriggerStay(Entity& other) {}
  virtual void onTriggerExit(Entity& other) {}
  virtual void onCollisionEnter(const Collision& collision) {}
  virtual void onCollisionExit(const Collision& collision) {}
  virtual void onControllerHit(const ControllerHit& hit) {}

  // Step routines owned by this component.
  RoutineId startRoutine(Routine routine);
  // Starts the routine registered under name; logs and returns 0 if there is none.
  RoutineId startRoutine(std::string_view name);
  void stopRoutine(RoutineId id);
  void stopRoutine(std::string_view name);
  void stopAllRoutines();
  // Starts a routine that this component creates but other owns (it dies with other's entity).
  static RoutineId startRoutineOn(Component& other, Routine routine);

  // Operations and routines callable by name (timed calls, animation events, buttons, content).
  void bindOperation(std::string name, std::function<void()> op);
  void bindRoutine(std::string name, std::function<Routine()> factory);
  bool hasOperation(std::string_view name) const;
  // Calls the operation, or starts the routine, registered under name; false when there is none.
  bool call(std::string_view name);

  // Calls the named operation after delay scaled seconds, and then every period if repeating.
  void invoke(std::string_view name, float delay);
  void invokeRepeating(std::string_view name, float delay, float period);
  void cancelInvoke();
  void cancelInvoke(std::string_view name);
  bool isInvoking(std::string_view name) const;

 private:
  friend class Entity;
  friend class Runtime;
  friend class RoutineScheduler;

  struct Names {
    std::map<std::string, std::function<void()>, std::less<>> operations;
    std::map<std::string, std::function<Routine()>, std::less<>> routines;
  };

  // Per-frame hooks a component type overrides; the runtime calls only those.
  enum Hooks : uint8_t { kHookUpdate = 1, kHookLateUpdate = 2, kHookFixedUpdate = 4, kHookAll = 7 };
  // A hook counts as overridden when T (or a base between T and Component) redeclares it; a
  // redeclaration that is not public cannot be inspected and counts as overridden too.
  template <class T>
  static constexpr uint8_t hooksOf() {
    using Base = void (Component::*)();
    uint8_t h = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::onUpdate), Base>; }) h |= kHookUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::onLateUpdate), Base>; }) h |= kHookLateUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::onFixedUpdate), Base>; }) h |= kHookFixedUpdate;
    return h;
  }

  Entity* entity_ = nullptr;
  std::unique_ptr<Names> names_;
  uint8_t hooks_ = kHookAll;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;  // onEnable delivered and not yet matched by onDisable
  bool started_ = false;
  bool destroying_ = false;
  uint32_t routineCount_ = 0;
};

}  // namespace eng
