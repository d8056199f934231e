// The player's settings: what they are, where they are kept, and how they take effect.
//
// Each setting has a preference entry of its own ("sensitivity" is the look sensitivity the phone
// controls also read). applySettings() puts them into effect at once: the sound volumes and the
// display here, and every component of the running scene that implements SettingsUser (the player's
// look, the subtitle line) through its own applySettings.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/prefs.h"
#include "engine/core/runtime.h"

namespace gw {

namespace settings_keys {
inline constexpr std::string_view kSensitivity = "sensitivity";      // float
inline constexpr std::string_view kMasterVolume = "MasterVolume";    // float 0..1
inline constexpr std::string_view kEffectsVolume = "EffectsVolume";  // float 0..1
inline constexpr std::string_view kVoiceVolume = "VoiceVolume";      // float 0..1
inline constexpr std::string_view kFieldOfView = "FieldOfView";      // float, degrees
inline constexpr std::string_view kInvertLook = "InvertLook";        // int 0/1
inline constexpr std::string_view kSubtitleSize = "SubtitleSize";    // float, times the normal size
inline constexpr std::string_view kFullscreen = "Fullscreen";        // int 0/1
inline constexpr std::string_view kVSync = "VSync";                  // int 0/1
inline constexpr std::string_view kRenderScale = "RenderScale";      // string: "auto", "off" or 0.25..1
}  // namespace settings_keys

struct GameSettings {
  static constexpr float kDefaultSensitivity = 0.5f;  // look speed 2 on desktop (4 x sensitivity)
  static constexpr float kMinSensitivity = 0.1f, kMaxSensitivity = 2.0f;
  static constexpr float kMinFov = 50, kMaxFov = 90;  // degrees
  static constexpr float kMinSubtitle = 0.75f, kMaxSubtitle = 1.75f;

  float sensitivity = kDefaultSensitivity;
  float masterVolume = 1;
  float effectsVolume = 1;
  float voiceVolume = 1;
  float fieldOfView = 60;  // degrees
  bool invertLook = false;
  float subtitleSize = 1;
  bool fullscreen = false;
  // Off by default: the frame pacer holds the rate; on, the swap interval does and the pacer waits.
  bool vsync = false;
  // The 3D picture's resolution as stored ("auto", "off" or a scale); empty: the renderer's default.
  std::string renderScale;

  // The stored settings, clamped to their ranges; missing entries read as the defaults.
  static GameSettings load(const eng::Prefs& prefs);
  // Writes every setting under its own key.
  void save(eng::Prefs& prefs) const;
  // Values out of range brought back into it.
  GameSettings clamped() const;
};

// The 3D resolution choices of the panel as steps: 0 "auto" (dynamic), then the fixed scales 0.25,
// 0.30, ... 0.95, and last "off" (full resolution).
inline constexpr int kRenderScaleSteps = 16;  // the last step
std::string renderScaleAtStep(int step);
// The step showing the renderer's present choice.
int renderScaleStep(bool dynamic, float scale);

// A component that takes settings into effect (the player's look, the subtitle line, ...).
class SettingsUser {
 public:
  virtual ~SettingsUser() = default;
  virtual void applySettings(const GameSettings& s) = 0;
};

// Puts the settings into effect: volumes, display, and every SettingsUser of the running scene.
void applySettings(eng::Runtime& rt, const GameSettings& s);

}  // namespace gw
