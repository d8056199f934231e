#include "scenes/sandbox/sandbox.h"

#include "engine/core/runtime.h"

namespace scenes {

void registerSandbox(eng::Runtime& runtime) {
  runtime.registerScene("Sandbox", [](eng::Runtime& rt) { rt.createEntity("Sandbox"); });
}

}  // namespace scenes
