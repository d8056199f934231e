// Full-screen effects that switch on and off: night vision (green tint, gain, grain, vignette) and a
// fade to a colour. Their state is plain data, so game logic and tests read it without a GL context;
// in windowed runs night vision is a post-process pass over the 3D image and fades draw over the UI.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class NightVision : public Component {
 public:
  Color tint{0.25f, 1.f, 0.35f, 1};  // colour the amplified image is shown in
  float tintStrength = 0.9f;         // 0..1 share of the image replaced by its tinted brightness
  float gain = 6;                    // brightness amplification of the image
  float grain = 0.18f;               // 0..1 strength of the animated noise
  float vignette = 0.85f;            // 0..1 darkness at the corners
  float fade = 0;                    // 0..1: the goggles' picture fading to black

  bool on() const { return on_ && isActiveAndEnabled(); }
  void setOn(bool on) { on_ = on; }

  void onEnable() override;
  void onDisable() override;

 private:
  bool on_ = false;
};

// Fades the whole screen (UI included) to a colour and back, in unscaled seconds.
class ScreenFade : public Component {
 public:
  Color color{0, 0, 0, 1};

  // Current opacity, 0 (clear) to 1 (covered).
  float amount() const { return amount_; }
  void setAmount(float a);
  // Moves the opacity to target over seconds (0: at once).
  void fadeTo(float target, float seconds);
  void fadeOut(float seconds) { fadeTo(1, seconds); }
  void fadeIn(float seconds) { fadeTo(0, seconds); }
  bool fading() const { return amount_ != target_; }

  void onUpdate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  float amount_ = 0, target_ = 0;
  float rate_ = 0;  // opacity per unscaled second
};

}  // namespace eng
