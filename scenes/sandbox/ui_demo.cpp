#include "scenes/sandbox/demos.h"

namespace scenes {

void buildUiDemo(eng::Runtime& rt) {}

}  // namespace scenes
