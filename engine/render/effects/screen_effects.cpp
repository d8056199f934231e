/*
 * Runs screen fades and lists the active effects with the EffectsSystem. A fade is a current
 * opacity moving toward a target at a fixed rate; drawing happens elsewhere.
 */
#include "engine/render/effects/screen_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/effects/effects_system.h"

namespace eng {

// Setting both values also cancels a running fade.
void ScreenFade::setAmount(float a) { amount_ = target_ = std::clamp(a, 0.f, 1.f); }

void ScreenFade::fadeTo(float target, float seconds) {
  target_ = std::clamp(target, 0.f, 1.f);
  if (seconds <= 0) {
    amount_ = target_;
    return;
  }
  // The rate comes from the remaining distance: 0.25 to 1 over 3 s gives 0.25 per second.
  rate_ = std::abs(target_ - amount_) / seconds;
}

void ScreenFade::onUpdate() {
  // Unscaled time keeps fades moving while the game is paused.
  if (fading()) amount_ = moveTowards(amount_, target_, rate_ * time().unscaledDeltaTime());
}

void NightVision::onEnable() { runtime().system<EffectsSystem>().nightVisions().add(*this); }
void NightVision::onDisable() { runtime().system<EffectsSystem>().nightVisions().remove(*this); }
void ScreenFade::onEnable() {
  runtime().system<EffectsSystem>().fades().add(*this);
  runtime().system<FadeSystem>();
}
void ScreenFade::onDisable() { runtime().system<EffectsSystem>().fades().remove(*this); }

}  // namespace eng
