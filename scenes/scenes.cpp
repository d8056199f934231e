#include "scenes/scenes.h"

#include "scenes/game/game_scene.h"
#include "scenes/sandbox/sandbox.h"

namespace scenes {

void registerAll(eng::Runtime& runtime) {
  registerSandbox(runtime);
  registerGame(runtime);
}

}  // namespace scenes
