// The components that take the player's settings into effect in the "Game" scene: the look
// (sensitivity, field of view) of the first-person player, and the size of the subtitle line.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "ui/settings.h"

namespace gw {

class PlayerController;

class PlayerSettings : public eng::Component, public SettingsUser {
 public:
  static constexpr float kDesktopLookScale = 4;  // desktop look speed per unit of sensitivity
  static constexpr float kRunWiden = 5;          // degrees the view widens while running

  eng::Ref<PlayerController> controller;
  bool mobile = false;  // phone play: the look speed is the sensitivity itself

  // Applies the stored settings once the controller has found its camera.
  void onStart() override;
  void applySettings(const GameSettings& s) override;
};

class SubtitleScale : public eng::Component, public SettingsUser {
 public:
  eng::Ref<eng::Label> label;
  float baseSize = 40;  // canvas units at scale 1

  void applySettings(const GameSettings& s) override;
};

}  // namespace gw
