// Animation controllers: a state machine per entity driven by named parameters.
//
//   auto& a = entity.addComponent<eng::Animator>();
//   a.addState("Idle", 2.0f, true);
//   a.addState("Cough1", 1.6f).events.push_back({0.4f, "BloodFromRot"});
//   a.addTransition("", "Cough1").when("Cough1");            // trigger, from any state
//   a.addExit("Cough1", "Idle");                             // back when the pass ends
//   a.addTransition("Idle", "Walk").when("Walk", true);       // bool
//   a.setTrigger("Cough1");
//
// Triggers stay set until a transition consumes them (or resetTrigger). Switching the component off
// freezes the pose: nothing advances and no event fires until it is switched on again. An event calls
// the named operation of every component on the same entity that has it (eng::Component::call).
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_system.h"
#include "engine/anim/clip.h"

namespace eng {

enum class ParamKind { Trigger, Bool, Float, Int };

// A moment of a state's pass at which a named operation is called.
struct AnimEvent {
  AnimEvent() = default;
  AnimEvent(float at, std::string operation, std::string s = {}, float f = 0, int i = 0)
      : time(at), function(std::move(operation)), stringParameter(std::move(s)), floatParameter(f), intParameter(i) {}
  float time = 0;        // normalised time within one pass, 0 to 1
  std::string function;  // operation name on the entity's components
  // Optional arguments the called operation may read through Animator::firingEvent().
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

struct AnimState {
  std::string name;
  float duration = 1;  // seconds of one pass at speed 1
  bool loop = false;
  float speed = 1;   // multiplies the controller's speed
  std::string pose;  // procedural pose this state drives (defaults to the state's name)
  std::vector<AnimEvent> events;
  Clip clip;  // optional keyframes sampled on the entity's tree (tracks empty: none)
};

enum class CondOp { If, IfNot, Greater, Less, Equals, NotEqual };

struct Condition {
  std::string parameter;
  CondOp op = CondOp::If;
  float threshold = 0;
};

struct Transition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<Condition> conditions;
  float exitTime = -1;  // normalised time of the pass after which it may fire; negative: any time
  float blend = 0.15f;  // seconds of cross-fade into the new state
  bool toSelf = false;  // a from-any transition may restart the state it leads to

  // Fires on a trigger.
  Transition& when(std::string trigger);
  // Fires while a bool has the given value.
  Transition& when(std::string boolean, bool value);
  // Fires on a comparison of a float or int parameter.
  Transition& when(std::string parameter, CondOp op, float threshold);
  Transition& after(float normalisedExitTime);
  Transition& fade(float seconds);
};

class Animator : public AnimatedComponent {
 public:
  // Building the graph (usually at set-up).
  AnimState& addState(std::string name, float duration = 1, bool loop = false);
  AnimState* state(std::string_view name);
  bool hasState(std::string_view name) const;
  // A transition from state from (empty: any state) to state to.
  Transition& addTransition(std::string from, std::string to);
  // Leaves from for to once a pass of from has ended.
  Transition& addExit(std::string from, std::string to, float blend = 0.15f);
  // The state entered first and after reset(); the first state added unless set.
  void setDefaultState(std::string name) { default_ = std::move(name); }

  // Parameters (set creates them; reading a missing one gives false or 0).
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  bool isTriggerSet(std::string_view name) const;

  // Enters a state at once, without cross-fade, at a normalised time; false when there is none.
  bool play(std::string_view state, float normalisedTime = 0);
  // Fades into a state over seconds.
  bool crossFade(std::string_view state, float seconds);
  // Back to the default state at time 0 with every parameter cleared.
  void reset();

  float speed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }

  // The state playing now (empty before any state exists).
  const std::string& currentState() const { return current_.name; }
  bool isInState(std::string_view name) const { return current_.name == name; }
  // Passes played in the current state plus the fraction of the pass now (1.5: half way through the second).
  float normalizedTime() const;
  // Seconds spent in the current state (times its speeds).
  float stateTime() const { return current_.time; }

  // The blend between the previous state and the current one, for pose drivers.
  struct Playing {
    const AnimState* state = nullptr;
    float time = 0;  // seconds in the state
  };
  Playing current() const;
  Playing previous() const;
  // Weight of the current state in the cross-fade: 1 once the fade is over.
  float blendWeight() const;
  // Fraction of one pass a state is at after time seconds (wraps when looping, holds at 1 when not).
  static float passFraction(const AnimState& state, float time);

  // The event whose operation is being called now (null outside event calls).
  const AnimEvent* firingEvent() const { return firing_; }
  // Routes a property track of the states' clips to a setter.
  void bindProperty(std::string name, std::function<void(float)> setter);

  void onCreate() override;
  void animate(float dt) override;
  AnimPhase phase() const override { return AnimPhase::Controllers; }

 private:
  struct Param {
    ParamKind kind = ParamKind::Bool;
    float value = 0;
  };
  struct Slot {
    std::string name;
    const AnimState* state = nullptr;  // the node of states_ (stable while the animator lives)
    float time = 0;                    // seconds in the state
  };
  // A transition with its states and parameters looked up, so frames compare no names.
  struct Link {
    const AnimState* from = nullptr;  // null: from any state
    const AnimState* to = nullptr;
    std::vector<const Param*> params;  // per condition (null: parameter not set yet, reads 0)
  };

  const AnimState* find(std::string_view name) const;
  Param& param(std::string_view name, ParamKind kind);
  bool holds(const Condition& c, const Param* p) const;
  bool ready(const Transition& t, const Link& link) const;
  void relink();
  const Transition* pickTransition();
  void enter(const AnimState& s, float seconds, float blend);
  void advance(float dt);
  void fireEvents(const AnimState& s, float from, float to, bool fromEntry);
  void sampleStateClip();
  void callEvent(const AnimEvent& e);

  std::map<std::string, AnimState, std::less<>> states_;  // nodes keep their addresses
  std::vector<Transition> transitions_;
  std::vector<Link> links_;
  bool linksDirty_ = true;  // states, transitions or parameters were added since the last link
  std::map<std::string, Param, std::less<>> params_;
  std::string default_;
  Slot current_;
  Slot previous_;
  float blendTime_ = 0;     // seconds of the cross-fade
  float blendElapsed_ = 0;  // seconds into it
  float speed_ = 1;
  bool entered_ = false;  // events at time 0 of the current pass are still due
  const AnimEvent* firing_ = nullptr;
  uint64_t generation_ = 0;  // counts state changes, so events can tell the state was left
  PropertyBindings properties_;
  std::set<std::string, std::less<>> unanswered_;  // event names already reported without receiver
};

}  // namespace eng
