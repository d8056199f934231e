// The subtitle display of a dialogue line: two labels that take turns, each cue fading in on one
// while the other fades out.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "ui/settings.h"

namespace gw {

struct SubtitleBlock;

class SubtitleDisplayer : public eng::Component, public SettingsUser {
 public:
  static constexpr float kFontSize = 42;  // canvas units at subtitle size 1
  std::optional<std::string> Subtitle;    // the SubRip text to show; none: nothing is shown
  eng::Ref<eng::Label> Text, Text2;
  float FadeTime = 0.5f;  // seconds of each fade in or out

  void onCreate() override;
  // Sizes both labels by the player's subtitle size.
  void applySettings(const GameSettings& s) override;
  // One run per line: the opening fades, then the cues as the line's time passes, then both hidden.
  eng::Routine Begin();

  // The text a cue shows on a label: its lines, without the breaks that close it.
  static std::string shownText(const std::string& cueText);

 private:
  eng::Routine fade(eng::Ref<eng::Label> label, float alpha);
  void startFade(eng::Ref<eng::Label> label, float alpha);
};

}  // namespace gw
