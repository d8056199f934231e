/*
 * Turns the stored render scale text into a setting and hands it to the renderer, with the
 * component passing on changes made while a scene runs.
 */
#include "frontend/render_scale.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"

namespace gw {

std::optional<RenderScaleSetting> parseRenderScale(std::string_view value) {
  if (value == "auto") return RenderScaleSetting{true, 1};
  if (value == "off") return RenderScaleSetting{false, 1};
  float scale = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), scale);
  // The end check refuses trailing text such as "0.5x", and isfinite is needed because NaN would
  // pass both range comparisons.
  if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(scale) || scale < 0.25f || scale > 1)
    return std::nullopt;
  return RenderScaleSetting{false, scale};
}

std::string renderScaleValue(const RenderScaleSetting& setting) {
  if (setting.dynamic) return "auto";
  if (setting.scale >= 1) return "off";
  char text[16];
  // Two decimals are kept, so 0.333 is stored as "0.33".
  std::snprintf(text, sizeof text, "%.2f", setting.scale);
  return text;
}

void applyRenderScale(eng::Runtime& rt) {
  const std::string key(kRenderScaleKey);
  if (!rt.prefs().has(key)) return;
  const std::string value = rt.prefs().getString(key);
  const auto setting = parseRenderScale(value);
  if (!setting) {
    eng::logWarning("settings: ", key, " \"", value, "\" is not auto, off or a scale from 0.25 to 1; ignored");
    return;
  }
  auto& render = rt.system<eng::RenderSystem>();
  render.setDynamicResolution(setting->dynamic);
  // "off" parses to scale 1, so this also restores full resolution after a lower fixed scale.
  if (!setting->dynamic) render.setResolutionScale(setting->scale);
}

void RenderScaleSettings::onCreate() { applied_ = prefs().getString(std::string(kRenderScaleKey)); }

void RenderScaleSettings::applySettings(const GameSettings& s) {
  if (s.renderScale.empty() || s.renderScale == applied_) return;
  applied_ = s.renderScale;
  // Reads the value from the store rather than from s, so the new choice must be stored before
  // applySettings is called.
  applyRenderScale(runtime());
}

}  // namespace gw
