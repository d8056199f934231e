/*
 * Registers a builder under the name "Sandbox" which, given a runtime, creates one entity and
 * calls the five demo builders in turn.
 */
#include "scenes/sandbox/sandbox.h"

#include "engine/core/runtime.h"
#include "scenes/sandbox/demos.h"

namespace scenes {

void registerSandbox(eng::Runtime& runtime) {
  runtime.registerScene("Sandbox", [](eng::Runtime& rt) {
    rt.createEntity("Sandbox");
    buildRenderDemo(rt);
    buildUiDemo(rt);
    buildPhysicsDemo(rt);
    buildAudioDemo(rt);
    buildAnimDemo(rt);
  });
}

}  // namespace scenes
