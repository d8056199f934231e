/*
 * Keeps a list of eased values and writes them out through setters. Starting a tween applies its
 * first value at once; animate() then steps the list each frame, and an alpha fade is an ordinary
 * tween whose setter wraps a colour's getter and setter. Callbacks may change the list in
 * mid-step, so stepping goes by id and holds no iterator across a call.
 */
#include "engine/anim/tween.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/time.h"

namespace eng {

Tweener& Tweener::on(Entity& entity) {
  if (Tweener* t = entity.getComponent<Tweener>()) return *t;
  return entity.addComponent<Tweener>();
}

TweenId Tweener::value(float from, float to, float seconds, Ease ease, std::function<void(float)> apply,
                       std::function<void()> done, bool unscaled) {
  const TweenId id = next_++;
  tweens_.push_back({id, from, to, std::max(seconds, 0.f), 0, ease, unscaled, std::move(apply), std::move(done)});
  if (tweens_.back().apply) tweens_.back().apply(from);
  return id;
}

TweenId Tweener::alpha(std::function<Color()> get, std::function<void(const Color&)> set, float alpha, float seconds,
                       Ease ease, bool unscaled) {
  const float start = get().a;
  auto apply = [get = std::move(get), set = std::move(set)](float a) {
    // Read afresh at each step, so red, green or blue changed during the fade is kept.
    Color c = get();
    c.a = a;
    set(c);
  };
  return value(start, alpha, seconds, ease, std::move(apply), {}, unscaled);
}

bool Tweener::running(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
}

void Tweener::kill(TweenId id) {
  std::erase_if(tweens_, [id](const Tween& t) { return t.id == id; });
}

void Tweener::animate(float dt) {
  const float unscaledDt = time().unscaledDeltaTime();
  // Setters and done calls may start or kill tweens: work on the ones present now, by id.
  std::vector<TweenId> ids;
  // Tweens started by a callback wait for the next call; killed ones are no longer found and are
  // skipped.
  for (const Tween& t : tweens_) ids.push_back(t.id);
  for (TweenId id : ids) {
    auto it = std::find_if(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
    if (it == tweens_.end()) continue;
    it->elapsed += it->unscaled ? unscaledDt : dt;
    // A tween of 0 seconds finishes here on its first step, so the division below never sees zero.
    const bool finished = it->elapsed >= it->seconds;
    const float k = finished ? 1.f : ease(it->ease, it->elapsed / it->seconds);
    const float v = finished ? it->to : it->from + (it->to - it->from) * k;
    // A copy, because the setter may erase this tween or grow the vector while it runs.
    auto apply = it->apply;
    auto done = finished ? std::move(it->done) : std::function<void()>{};
    // Erased before the calls, so running(id) is already false inside the last setter and done.
    if (finished) tweens_.erase(it);
    if (apply) apply(v);
    if (done) done();
  }
}

}  // namespace eng
