/*
 * Reads the dialogue content once and connects a DialogManager to it. Names and subtitles are
 * copied into the manager with empty clips, while two callbacks look the lines up through the
 * runtime when a voice is wanted.
 */
#include "frontend/dialogue_library.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/speech.h"
#include "engine/core/log.h"
#include "frontend/dialog_manager.h"

namespace gw {

const std::vector<DialogueLine>& DialogueLibrary::lines() {
  if (loaded_) return lines_;
  // Set before loading, so a failed read is not tried or logged again; later calls return the
  // empty list.
  loaded_ = true;
  DialogueLoad load = loadDialogue(runtime_.contentDir());
  if (!load.ok()) {
    eng::logError(load.error, "; the dialogue lines are left out");
    return lines_;
  }
  lines_ = std::move(load.lines);
  return lines_;
}

void DialogueLibrary::fill(eng::Runtime& rt, DialogManager& dialog) {
  DialogueLibrary& library = rt.system<DialogueLibrary>();
  dialog.audiolist.clear();
  for (const DialogueLine& line : library.lines())
    dialog.audiolist.push_back({line.name, nullptr, line.subtitleEn, line.subtitleRu});
  // The callbacks keep this pointer, so the runtime must outlive their use.
  eng::Runtime* runtime = &rt;
  dialog.makeClip = [runtime](int num) -> eng::ClipHandle {
    const auto& lines = runtime->system<DialogueLibrary>().lines();
    if (num < 0 || static_cast<size_t>(num) >= lines.size()) return nullptr;
    return speakLine(runtime->system<eng::AudioSystem>().voices(), lines[static_cast<size_t>(num)]).clip;
  };
  dialog.prefetch = [runtime](int num) {
    const auto& lines = runtime->system<DialogueLibrary>().lines();
    if (num < 0 || static_cast<size_t>(num) >= lines.size()) return;
    eng::Speech& speech = runtime->system<eng::AudioSystem>().voices();
    // Asks for the same speaker and English text that speakLine says later, cue by cue.
    for (const DialogueCue& cue : lines[static_cast<size_t>(num)].cues) speech.prefetch(lines[num].speaker, cue.en);
  };
}

}  // namespace gw
