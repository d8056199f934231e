#include "scenes/sandbox/demos.h"

namespace scenes {

void buildPhysicsDemo(eng::Runtime& rt) {}

}  // namespace scenes
