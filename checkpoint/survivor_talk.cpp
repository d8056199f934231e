#include "checkpoint/survivor_talk.h"

#include "engine/core/entity.h"

namespace gw {

void SubtitleSurvivor::onStart() {
  if (SubRoot) SubRoot->setActive(false);
}

void SubtitleSurvivor::PrintSubtitle(std::string text, float time, int type) {
  // Stopping the old line skips its clearing step, so the panel stays up for the new line.
  if (playing_) stopRoutine(playing_);
  if (SubRoot) SubRoot->setActive(true);
  playing_ = startRoutine(PlaySub(std::move(text), time));
}

eng::Routine SubtitleSurvivor::PlaySub(std::string text, float time) {
  if (Subtitle_Text) Subtitle_Text->setText(text);
  co_await eng::WaitSeconds{time};
  if (Subtitle_Text) Subtitle_Text->setText("");
  if (SubRoot) SubRoot->setActive(false);
  playing_ = 0;
}

void TalkRepeat::onStart() {
  aus = entity().getComponent<eng::AudioSource>();
  if (clips.empty() || !aus) return;
  aus->clip = clips[currentsound % clips.size()];
  startRoutine(PlayLoopedAudio());
}

eng::Routine TalkRepeat::PlayLoopedAudio() {
  while (aus) {
    aus->play();
    // One wait for the clip and the pause, so frame rounding does not add up over the loop.
    const float length = aus->clip ? aus->clip->length() : 0.f;
    co_await eng::WaitSeconds{length + dellay};
    if (!aus) co_return;
    currentsound = (currentsound + 1) % static_cast<int>(clips.size());
    aus->clip = clips[currentsound];
  }
}

}  // namespace gw
