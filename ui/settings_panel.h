// The settings panel, reusable over any canvas (the pause menu, the main menu):
//
//   gw::SettingsPanel& p = gw::SettingsPanel::open(rt, canvasEntity, lang, [] { /* closed */ });
//
// It shows the stored settings, stores and applies every change at once, and destroys itself when
// the player presses Back (or Close() is called), then runs the given callback. It draws above the
// canvas's other children and works while the game is paused (unscaled time only).
#pragma once

#include <functional>

#include "checkpoint/shift_links.h"
#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "ui/settings.h"

namespace gw {

class SettingsPanel : public eng::Component {
 public:
  // Builds the panel over canvas (an entity with a Canvas or a RectTransform) and returns it.
  static SettingsPanel& open(eng::Runtime& rt, eng::Entity& canvas, LocalizationLanguage lang,
                             std::function<void()> onClose = {});

  GameSettings current;
  std::function<void()> onClose;

  // Changes one setting: clamps, stores, applies.
  void change(const std::function<void(GameSettings&)>& edit);
  void Close();

  // The controls, for tests and the keyboard.
  eng::Slider* sensitivity = nullptr;
  eng::Slider* masterVolume = nullptr;
  eng::Slider* effectsVolume = nullptr;
  eng::Slider* voiceVolume = nullptr;
  eng::Slider* fieldOfView = nullptr;
  eng::Toggle* invertLook = nullptr;
  eng::Slider* subtitleSize = nullptr;
  eng::Toggle* fullscreen = nullptr;
  eng::Toggle* vsync = nullptr;
  eng::Slider* renderScale = nullptr;  // steps of renderScaleAtStep
  eng::Button* back = nullptr;

 private:
  bool closing_ = false;
};

}  // namespace gw
