/*
 * Runs slow deformations as routines that advance a little each frame. Infect and
 * AnimateBlendShape start one drift per shape; ClownHead starts a drift plus UpMask, which starts
 * the growth and sets upmask. While that flag is up, onUpdate lifts the mask, so growing and
 * rising overlap.
 */
#include "visitors/mutant.h"

#include <algorithm>

#include "visitors/draw.h"

namespace gw {

void Mutant::Infect() {
  // Drawing takes a mutagen out of the list, so no entry repeats and the loop ends early when the
  // list runs out.
  for (int i = 0; i < num && !mutagens.empty(); ++i) {
    const Mutagen m = takeRandom(mutagens, random());
    const float target = static_cast<float>(random().value() < 0.5f ? m.Min : m.Max);
    startRoutine(BlendShapeCoroutine(target, animationDuration, m.type));
  }
}

void Mutant::AnimateBlendShape(float targetWeight, std::string type) {
  startRoutine(BlendShapeCoroutine(targetWeight, animationDuration, std::move(type)));
}

eng::Routine Mutant::BlendShapeCoroutine(float targetWeight, float duration, std::string type) {
  if (!custom) co_return;
  const float start = custom->weight(type);
  float elapsed = 0;
  while (custom) {
    if (elapsed >= duration) {
      custom->setWeight(type, targetWeight);
      co_return;
    }
    elapsed += time().deltaTime();
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.f, 1.f) : 1.f;
    custom->setWeight(type, start + (targetWeight - start) * t);
    co_await eng::NextFrame{};
  }
}

void Mutant::ClownHead() {
  // UpMask waits on this field, so it must be 10 before that routine starts; at 0.13 units a
  // second the head rises about 1.3.
  animationDuration = 10;
  startRoutine(BlendShapeCoroutine(-5000, 10, headup));
  startRoutine(UpMask());
}

eng::Routine Mutant::UpMask() {
  upmask = true;
  startRoutine(ScaleOverTime(targetScale, scaleDuration));
  co_await eng::WaitSeconds{animationDuration};
  upmask = false;
}

eng::Routine Mutant::ScaleOverTime(eng::Vec3 target, float duration) {
  if (!ClownMask) co_return;
  const eng::Vec3 start = ClownMask->transform().localScale();
  float elapsed = 0;
  while (elapsed < duration) {
    if (!ClownMask) co_return;
    const float t = std::clamp(elapsed / duration, 0.f, 1.f);
    ClownMask->transform().setLocalScale(start + (target - start) * t);
    elapsed += time().deltaTime();
    co_await eng::NextFrame{};
  }
  // The loop stops before t reaches 1, so the exact target is set here.
  if (ClownMask) ClownMask->transform().setLocalScale(target);
}

void Mutant::onUpdate() {
  if (upmask && ClownMask) ClownMask->transform().translate({0, kRiseSpeed * time().deltaTime(), 0});
}

}  // namespace gw
