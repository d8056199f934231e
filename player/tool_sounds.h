// The inspection tools' sounds: synthesised presets this folder registers with the engine's sound
// registry when the program starts (tool_sounds.cpp), and the names the tools ask for.
#pragma once

namespace gw::toolsound {

inline constexpr const char* kScannerHum = "tool_scanner_hum";    // loops while scanning
inline constexpr const char* kGoggles = "tool_goggles";           // goggles raised or lowered
inline constexpr const char* kXrayHum = "tool_xray_hum";          // loops while the X-ray view is on
inline constexpr const char* kNightVision = "tool_night_vision";  // the amplifier charging up
inline constexpr const char* kSwing = "tool_swing";
inline constexpr const char* kCrowbarHit = "tool_crowbar_hit";
inline constexpr const char* kHammerHit = "tool_hammer_hit";
inline constexpr const char* kMedInject = "tool_med_inject";
inline constexpr const char* kMedMiss = "tool_med_miss";
inline constexpr const char* kSelect = "tool_select";

}  // namespace gw::toolsound
