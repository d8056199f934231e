// Survivor subtitles and a looping voice player.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace gw {

// The one subtitle line at the bottom of the screen; a new line replaces the one shown at once.
class SubtitleSurvivor : public eng::Component {
 public:
  eng::Ref<eng::Label> Subtitle_Text;
  eng::Ref<eng::Entity> SubRoot;  // the panel; hidden while no line is shown

  void onStart() override;
  // Shows text for time seconds of scaled time; type (the kind of line) does not change the look.
  void PrintSubtitle(std::string text, float time, int type);

 private:
  eng::Routine PlaySub(std::string text, float time);
  eng::RoutineId playing_ = 0;
};

// Plays clips one after another, forever, with a pause of dellay between them.
class TalkRepeat : public eng::Component {
 public:
  std::vector<eng::ClipHandle> clips;  // played in order
  float dellay = 0.3f;                 // seconds between the end of one clip and the next
  int currentsound = 0;                // the clip in turn
  eng::Ref<eng::AudioSource> aus;      // the entity's own source

  void onStart() override;

 private:
  eng::Routine PlayLoopedAudio();
};

}  // namespace gw
