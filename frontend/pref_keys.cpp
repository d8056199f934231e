/*
 * Answers questions about a preference key by searching short tables, where an empty answer means
 * an unknown key for prefType but no limit for prefRange, so the two must not be read alike.
 */
#include "frontend/pref_keys.h"

#include <limits>

#include "frontend/render_scale.h"
#include "ui/settings.h"

namespace gw {

std::optional<PrefType> prefType(std::string_view key) {
  for (const auto& k : kPrefKeys)
    if (k.name == key) return k.type;
  return std::nullopt;
}

namespace {
constexpr std::string_view kLangs[] = {"en", "ru"};
}

std::optional<PrefRange> prefRange(std::string_view key) {
  using S = GameSettings;
  // A double holds the largest int exactly, so the bound is not rounded.
  constexpr double kAnyInt = std::numeric_limits<int>::max();
  const std::pair<std::string_view, PrefRange> ranges[] = {
      {"DayNum", {1, kAnyInt}}, {"Mission", {1, kAnyInt}},
      {"Tag", {0, kAnyInt}},    {"sensitivity", {S::kMinSensitivity, S::kMaxSensitivity}},
      {"MasterVolume", {0, 1}}, {"EffectsVolume", {0, 1}},
      {"VoiceVolume", {0, 1}},  {"FieldOfView", {S::kMinFov, S::kMaxFov}},
      {"InvertLook", {0, 1}},   {"SubtitleSize", {S::kMinSubtitle, S::kMaxSubtitle}},
      {"Fullscreen", {0, 1}},   {"VSync", {0, 1}},
  };
  for (const auto& [name, range] : ranges)
    if (name == key) return range;
  // "AdCards" and "Analytics" have no row above and end here, as do the text keys.
  return std::nullopt;
}

bool prefTextAllowed(std::string_view key, std::string_view value) {
  // Uses the same parser that reads the entry back, so "0.5" passes and "0.2" is refused.
  if (key == "RenderScale") return parseRenderScale(value).has_value();
  if (key != "Lang") return true;
  for (auto lang : kLangs)
    if (value == lang) return true;
  return false;
}

std::string prefTextChoices(std::string_view key) {
  if (key == "RenderScale") return "auto, off or a scale from 0.25 to 1";
  return key == "Lang" ? "en or ru" : "";
}

}  // namespace gw
