// Tweens: a value eased from a start to an end over seconds, written every frame through a setter.
//
//   auto& tw = eng::Tweener::on(label.entity());
//   auto id = tw.alpha([&] { return label.color(); }, [&](const eng::Color& c) { label.setColor(c); },
//                      1.f, fadeTime, eng::Ease::InSine);
//   auto faded = [&tw, id] { return !tw.running(id); };
//   co_await eng::WaitUntil{faded};
//
// Tweens live on the Tweener of an entity and end with it; scaled time unless asked otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/anim_system.h"
#include "engine/anim/easing.h"
#include "engine/core/fwd.h"
#include "engine/core/math.h"

namespace eng {

using TweenId = uint64_t;

class Tweener : public AnimatedComponent {
 public:
  // The entity's tweener, added on first use.
  static Tweener& on(Entity& entity);

  // Eases from -> to over seconds, calling apply with each value (the last call gets exactly to),
  // then done.
  TweenId value(float from, float to, float seconds, Ease ease, std::function<void(float)> apply,
                std::function<void()> done = {}, bool unscaled = false);
  // Eases the alpha of the colour read by get to alpha, keeping the colour's red, green and blue.
  TweenId alpha(std::function<Color()> get, std::function<void(const Color&)> set, float alpha, float seconds,
                Ease ease, bool unscaled = false);
  bool running(TweenId id) const;
  size_t count() const { return tweens_.size(); }
  // Ends a tween where it is, without its done call.
  void kill(TweenId id);
  void killAll() { tweens_.clear(); }

  void animate(float dt) override;
  AnimPhase phase() const override { return AnimPhase::Tweens; }

 private:
  struct Tween {
    TweenId id;
    float from, to;
    float seconds;
    float elapsed = 0;
    Ease ease;
    bool unscaled;
    std::function<void(float)> apply;
    std::function<void()> done;
  };
  std::vector<Tween> tweens_;
  TweenId next_ = 1;
};

}  // namespace eng
