/*
 * Reads, limits and stores the player's settings and hands them to the running game. Loading falls
 * back to the defaults key by key and ends with clamping, while saving and applying use the values
 * as they are given. The render scale is kept as text, and two helpers translate between it and
 * the steps of a slider.
 */
#include "ui/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/audio_system.h"
#include "engine/core/entity.h"
#include "engine/platform/display.h"

namespace gw {

namespace k = settings_keys;

// A default-constructed GameSettings supplies the fallback for each missing key. Flags are stored
// as integers, and any nonzero value counts as true.
GameSettings GameSettings::load(const eng::Prefs& p) {
  GameSettings d;
  GameSettings s;
  s.sensitivity = p.getFloat(k::kSensitivity, d.sensitivity);
  s.masterVolume = p.getFloat(k::kMasterVolume, d.masterVolume);
  s.effectsVolume = p.getFloat(k::kEffectsVolume, d.effectsVolume);
  s.voiceVolume = p.getFloat(k::kVoiceVolume, d.voiceVolume);
  s.fieldOfView = p.getFloat(k::kFieldOfView, d.fieldOfView);
  s.invertLook = p.getInt(k::kInvertLook, d.invertLook) != 0;
  s.subtitleSize = p.getFloat(k::kSubtitleSize, d.subtitleSize);
  s.fullscreen = p.getInt(k::kFullscreen, d.fullscreen) != 0;
  s.vsync = p.getInt(k::kVSync, d.vsync) != 0;
  s.renderScale = p.getString(k::kRenderScale, d.renderScale);
  return s.clamped();
}

void GameSettings::save(eng::Prefs& p) const {
  p.setFloat(k::kSensitivity, sensitivity);
  p.setFloat(k::kMasterVolume, masterVolume);
  p.setFloat(k::kEffectsVolume, effectsVolume);
  p.setFloat(k::kVoiceVolume, voiceVolume);
  p.setFloat(k::kFieldOfView, fieldOfView);
  p.setInt(k::kInvertLook, invertLook ? 1 : 0);
  p.setFloat(k::kSubtitleSize, subtitleSize);
  p.setInt(k::kFullscreen, fullscreen ? 1 : 0);
  p.setInt(k::kVSync, vsync ? 1 : 0);
  // An empty scale is not written, so a value stored earlier stays.
  if (!renderScale.empty()) p.setString(k::kRenderScale, renderScale);
}

// Works on a copy; renderScale is text and passes through unchanged.
GameSettings GameSettings::clamped() const {
  GameSettings s = *this;
  s.sensitivity = std::clamp(s.sensitivity, kMinSensitivity, kMaxSensitivity);
  s.masterVolume = std::clamp(s.masterVolume, 0.f, 1.f);
  s.effectsVolume = std::clamp(s.effectsVolume, 0.f, 1.f);
  s.voiceVolume = std::clamp(s.voiceVolume, 0.f, 1.f);
  s.fieldOfView = std::clamp(s.fieldOfView, kMinFov, kMaxFov);
  s.subtitleSize = std::clamp(s.subtitleSize, kMinSubtitle, kMaxSubtitle);
  return s;
}

std::string renderScaleAtStep(int step) {
  step = std::clamp(step, 0, kRenderScaleSteps);
  if (step == 0) return "auto";
  if (step == kRenderScaleSteps) return "off";
  char text[8];
  // Step 1 gives "0.25", step 2 "0.30" and step 6 "0.50".
  std::snprintf(text, sizeof text, "%.2f", 0.25 + 0.05 * (step - 1));
  return text;
}

int renderScaleStep(bool dynamic, float scale) {
  if (dynamic) return 0;
  // The inverse of renderScaleAtStep: 0.5 gives 0.25 / 0.05 = 5, plus 1 is step 6. Rounding
  // absorbs float error, and the lower limit of 1 keeps a fixed scale off step 0, which means
  // auto.
  return std::clamp(1 + static_cast<int>(std::lround((scale - 0.25f) / 0.05f)), 1, kRenderScaleSteps);
}

void applySettings(eng::Runtime& rt, const GameSettings& s) {
  // Audio may be absent, and then its volumes are skipped.
  if (auto* audio = rt.findSystem<eng::AudioSystem>()) {
    audio->setMasterVolume(s.masterVolume);
    audio->setGroupVolume(eng::ClipGroup::Effects, s.effectsVolume);
    audio->setGroupVolume(eng::ClipGroup::Voice, s.voiceVolume);
  }
  auto& display = rt.system<eng::Display>();
  display.fullscreen = s.fullscreen;
  display.vsync = s.vsync;
  // SettingsUser is a separate interface, so each component found is asked by dynamic_cast whether
  // it implements it.
  for (eng::Component* c : rt.findComponents<eng::Component>())
    if (auto* user = dynamic_cast<SettingsUser*>(c)) user->applySettings(s);
}

}  // namespace gw
