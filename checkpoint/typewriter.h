// Text typed out letter by letter with a key click, as the day title and the verdict word appear.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

namespace gw {

inline constexpr float kTypeStep = 0.1f;  // seconds between letters

// The characters of UTF-8 text, each as its own byte sequence (a Cyrillic letter is one step).
std::vector<std::string> utf8Characters(std::string_view text);

// For each character: click once on aus, append it to label, wait kTypeStep. The first character
// shows at once.
eng::Routine typeText(eng::Ref<eng::Label> label, eng::Ref<eng::AudioSource> aus, eng::ClipHandle click,
                      std::string text);

}  // namespace gw
