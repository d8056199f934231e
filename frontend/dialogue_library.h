// The dialogue lines of the content, read once per run and handed to each scene's DialogManager.
//
//   gw::DialogueLibrary::fill(rt, dialogManager);  // the list of lines 0..51, voices made on demand
#pragma once

#include "engine/core/runtime.h"
#include "frontend/dialogue_lines.h"

namespace gw {

class DialogManager;

class DialogueLibrary : public eng::System {
 public:
  explicit DialogueLibrary(eng::Runtime& runtime) : runtime_(runtime) {}

  // The lines of contentDir/dialogue, read on first use; a broken list is logged once and empty.
  const std::vector<DialogueLine>& lines();
  // Gives the manager every line with both subtitle texts, and speaks each line's voice the first
  // time it plays.
  static void fill(eng::Runtime& rt, DialogManager& dialog);

 private:
  eng::Runtime& runtime_;
  bool loaded_ = false;
  std::vector<DialogueLine> lines_;
};

}  // namespace gw
