/*
 * Keeps one list of components per phase, filled and emptied by their enable and disable hooks,
 * and advances them phase by phase. update() runs the phases from controllers to tweens, and
 * lateUpdate() runs the constraints.
 */
#include "engine/anim/anim_system.h"

#include <algorithm>

namespace eng {

void AnimatedComponent::onEnable() { runtime().system<AnimationSystem>().add(*this); }

void AnimatedComponent::onDisable() {
  if (auto* s = runtime().findSystem<AnimationSystem>()) s->remove(*this);
}

void AnimationSystem::add(AnimatedComponent& c) {
  auto& list = lists_[static_cast<size_t>(c.phase())];
  // A component listed twice would advance twice per frame.
  if (std::find(list.begin(), list.end(), &c) == list.end()) list.push_back(&c);
}

// Removal leaves a hole that is compacted after the pass, so a component may disable itself or
// another one while the system iterates.
void AnimationSystem::remove(AnimatedComponent& c) {
  auto& list = lists_[static_cast<size_t>(c.phase())];
  auto it = std::find(list.begin(), list.end(), &c);
  if (it == list.end()) return;
  *it = nullptr;
  dirty_ = true;
}

void AnimationSystem::run(AnimPhase phase, float dt) {
  auto& list = lists_[static_cast<size_t>(phase)];
  const float unscaled = runtime_.time().unscaledDeltaTime();
  // Goes by index and rereads the size, because animate() may enable a component and so grow this
  // list, which would invalidate iterators.
  for (size_t i = 0; i < list.size(); ++i)
    if (AnimatedComponent* c = list[i]; c && c->isActiveAndEnabled()) c->animate(c->usesUnscaledTime() ? unscaled : dt);
  if (!dirty_) return;
  // Sweeps every list, since the one dirty_ flag does not tell which phase has the hole.
  for (auto& l : lists_) l.erase(std::remove(l.begin(), l.end(), nullptr), l.end());
  dirty_ = false;
}

void AnimationSystem::update(float dt) {
  for (AnimPhase p : {AnimPhase::Controllers, AnimPhase::Clips, AnimPhase::Poses, AnimPhase::Shapes, AnimPhase::Tweens})
    run(p, dt);
}

void AnimationSystem::lateUpdate(float dt) { run(AnimPhase::Constraints, dt); }

}  // namespace eng
