// The table of preference entries the game keeps between runs, with their types.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gw {

enum class PrefType { Int, Float, String };

struct PrefKey {
  std::string_view name;
  PrefType type;
};

inline constexpr PrefKey kPrefKeys[] = {
    {"DayNum", PrefType::Int},         // the day the next shift plays, from 1
    {"Mission", PrefType::Int},        // the next story mission, from 1
    {"Tag", PrefType::Int},            // score tags owned
    {"Lang", PrefType::String},        // "ru" or "en"; absent: the system language decides
    {"sensitivity", PrefType::Float},  // look sensitivity
    // The settings panel's own entries.
    {"MasterVolume", PrefType::Float},   // 0..1
    {"EffectsVolume", PrefType::Float},  // 0..1
    {"VoiceVolume", PrefType::Float},    // 0..1
    {"FieldOfView", PrefType::Float},    // degrees
    {"InvertLook", PrefType::Int},       // 0 or 1
    {"SubtitleSize", PrefType::Float},   // times the normal size
    {"Fullscreen", PrefType::Int},       // 0 or 1
    {"VSync", PrefType::Int},            // 0 or 1
    {"RenderScale", PrefType::String},   // "auto", "off" or a fixed 3D scale (frontend/render_scale.h)
    // The front end's own entries.
    {"AdCards", PrefType::Int},    // 0: no start-of-day tip cards; absent or other: shown
    {"Analytics", PrefType::Int},  // 0: no local session log; absent or other: kept
};

// The type of a known key, or nothing.
std::optional<PrefType> prefType(std::string_view key);
// The values a number entry may be set to on the command line (the ranges the settings panel offers,
// days and missions from 1, tags from 0); nothing when any value of its type fits.
struct PrefRange {
  double min, max;
};
std::optional<PrefRange> prefRange(std::string_view key);
// Whether a text entry may hold value ("Lang" holds only "en" or "ru", "RenderScale" a render scale;
// other texts are free).
bool prefTextAllowed(std::string_view key, std::string_view value);
// The values a text entry may hold, for messages ("en or ru"; empty when any text is allowed).
std::string prefTextChoices(std::string_view key);

}  // namespace gw
