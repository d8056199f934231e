// The animation system: runs every animated component once per frame, in a fixed order, after the
// game's own updates (so triggers and targets set in onUpdate take effect in the same frame).
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace eng {

// Order in which animated components run: controllers decide states, clips and poses write local
// transforms, shapes add face and body offsets, tweens run, and constraints (IK) run last of all in
// the late phase so they see the final pose and targets moved in onLateUpdate.
enum class AnimPhase { Controllers, Clips, Poses, Shapes, Tweens, Constraints, Count };

// A component that the animation system advances while it is enabled and active.
class AnimatedComponent : public Component {
 public:
  // Derived classes that override these must call the base versions.
  void onEnable() override;
  void onDisable() override;
  // Advances by dt seconds (scaled or unscaled time as the component asks).
  virtual void animate(float dt) = 0;
  virtual AnimPhase phase() const = 0;
  virtual bool usesUnscaledTime() const { return false; }
};

class AnimationSystem : public System {
 public:
  explicit AnimationSystem(Runtime& runtime) : runtime_(runtime) {}
  int order() const override { return 50; }
  void update(float dt) override;
  void lateUpdate(float dt) override;

  void add(AnimatedComponent& c);
  void remove(AnimatedComponent& c);
  // Number of components registered in a phase.
  size_t count(AnimPhase phase) const { return lists_[static_cast<size_t>(phase)].size(); }

 private:
  void run(AnimPhase phase, float dt);

  Runtime& runtime_;
  std::array<std::vector<AnimatedComponent*>, static_cast<size_t>(AnimPhase::Count)> lists_;
  bool dirty_ = false;
};

}  // namespace eng
