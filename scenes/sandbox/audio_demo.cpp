#include "scenes/sandbox/demos.h"

namespace scenes {

void buildAudioDemo(eng::Runtime& rt) {}

}  // namespace scenes
