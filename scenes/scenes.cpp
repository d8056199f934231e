#include "scenes/scenes.h"

#include "scenes/sandbox/sandbox.h"

namespace scenes {

void registerAll(eng::Runtime& runtime) { registerSandbox(runtime); }

}  // namespace scenes
