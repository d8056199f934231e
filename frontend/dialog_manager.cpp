/*
 * Plays one numbered line: a start request is checked against the list, then a routine puts the
 * clip on the audio source and, a frame later, hands the subtitle text to the display. The delayed
 * start waits, then goes through the same immediate start.
 */
#include "frontend/dialog_manager.h"

#include "engine/core/log.h"

namespace gw {

bool DialogManager::valid(int num) const {
  if (num >= 0 && static_cast<size_t>(num) < audiolist.size()) return true;
  eng::logError("dialogue: line ", num, " is not in the list of ", audiolist.size(), " lines; nothing plays");
  return false;
}

void DialogManager::StartPlayAudio(int num) {
  if (!valid(num)) return;
  startRoutine(PlayAudio(num));
}

eng::Routine DialogManager::PlayAudio(int num) {
  if (!valid(num)) co_return;
  AudioList& line = audiolist[static_cast<size_t>(num)];
  const std::optional<std::string> subtitle = lang == LocalizationLanguage::Russian ? line.Subtitle_RUS : line.Subtitle;
  // The clip is kept in the list, so a replay reuses it; after a null result the next play asks
  // again.
  if (!line.AudioClip && makeClip) line.AudioClip = makeClip(num);
  if (aus) {
    aus->stop();
    aus->clip = line.AudioClip;
    if (line.AudioClip) aus->play();
  }
  co_await eng::NextFrame{};
  if (!SubtitleDisplay) co_return;
  SubtitleDisplay->Subtitle = subtitle;
  SubtitleDisplay->call("Begin");
}

eng::Routine DialogManager::StartPlayAudioDellay(int num, int time) {
  // The range is tested without valid() here, so a bad number is logged after the wait, by
  // StartPlayAudio.
  if (prefetch && num >= 0 && static_cast<size_t>(num) < audiolist.size() && !audiolist[num].AudioClip) prefetch(num);
  co_await eng::WaitSeconds{static_cast<float>(time)};
  StartPlayAudio(num);
}

}  // namespace gw
