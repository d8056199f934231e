#include "scenes/sandbox/demos.h"

namespace scenes {

void buildAnimDemo(eng::Runtime& rt) {}

}  // namespace scenes
