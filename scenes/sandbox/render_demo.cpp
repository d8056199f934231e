#include "scenes/sandbox/demos.h"

namespace scenes {

void buildRenderDemo(eng::Runtime& rt) {}

}  // namespace scenes
