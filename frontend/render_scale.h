// The "RenderScale" preference: how the 3D picture's resolution is chosen (the interface always
// draws at full resolution).
//   "auto"       the dynamic scale: lowered when frames run over 1/60 s, raised when there is room
//   "off"        full resolution
//   "0.25".."1"  that fixed share of the screen's resolution
//   absent       the engine's default: dynamic on a software renderer, full resolution otherwise
// The settings panel stores the entry and calls applyRenderScale; the game applies it at start.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "ui/settings.h"

namespace eng {
class Runtime;
}

namespace gw {

inline constexpr std::string_view kRenderScaleKey = "RenderScale";

struct RenderScaleSetting {
  bool dynamic = true;
  float scale = 1;  // the fixed scale when not dynamic
};

// The setting a stored value stands for; nothing for a value that is none of the above.
std::optional<RenderScaleSetting> parseRenderScale(std::string_view value);
// The value to store for a setting ("auto", "off" or the scale).
std::string renderScaleValue(const RenderScaleSetting& setting);
// Applies the stored entry to the renderer; an unreadable value is logged and left to the default.
void applyRenderScale(eng::Runtime& rt);

// Takes a new choice from the settings panel into effect at once. The stored choice was applied
// when the game started, so a scene start (or any other setting's change) leaves the renderer alone.
class RenderScaleSettings : public eng::Component, public SettingsUser {
 public:
  void onCreate() override;
  void applySettings(const GameSettings& s) override;

 private:
  std::string applied_;
};

}  // namespace gw
