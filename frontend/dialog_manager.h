// The voiced dialogue: line n of the list is one clip and its subtitles in English and Russian.
//
// Operations bound by name: "StartPlayAudio" is called with a number, so scripts call it directly;
// the routines "PlayAudio" and "StartPlayAudioDellay" may be started on this component by others.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "checkpoint/shift_links.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "frontend/subtitle_displayer.h"

namespace gw {

class DialogManager : public DialogLink {
 public:
  struct AudioList {
    std::string Name;                         // never read by the game
    eng::ClipHandle AudioClip;                // the same voice in both languages
    std::optional<std::string> Subtitle;      // SubRip text of the English subtitles
    std::optional<std::string> Subtitle_RUS;  // and of the Russian ones
  };

  eng::Ref<eng::AudioSource> aus;
  eng::Ref<SubtitleDisplayer> SubtitleDisplay;
  LocalizationLanguage lang = LocalizationLanguage::English;
  std::vector<AudioList> audiolist;
  // Makes the clip of line n the first time it plays, when the list holds none (voices are
  // synthesised on demand rather than all at scene load).
  std::function<eng::ClipHandle(int)> makeClip;
  // Starts making the voice of line n ahead of need (a delayed start, the lines of a guided day).
  std::function<void(int)> prefetch;

  // Starts line num now; a number outside the list logs and plays nothing.
  void StartPlayAudio(int num) override;
  eng::Routine PlayAudio(int num);
  // Waits time whole seconds of scaled time, then starts line num.
  eng::Routine StartPlayAudioDellay(int num, int time);

 private:
  bool valid(int num) const;
};

}  // namespace gw
