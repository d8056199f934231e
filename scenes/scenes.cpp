/*
 * Hands one runtime to the sandbox, game and menu registrations, in that order.
 */
#include "scenes/scenes.h"

#include "scenes/game/game_scene.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/sandbox/sandbox.h"

namespace scenes {

void registerAll(eng::Runtime& runtime) {
  registerSandbox(runtime);
  registerGame(runtime);
  registerMenu(runtime);
}

}  // namespace scenes
