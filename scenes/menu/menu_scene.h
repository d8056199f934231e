// The scene "Menu": the checkpoint at night behind the main menu, with the menu character laughing
// at the gate.
//
//   scenes::registerMenu(runtime);
//   runtime.loadSceneNow("Menu");
#pragma once

#include "engine/core/runtime.h"

namespace gw {
class Localization;
class MainMenu;
}  // namespace gw

namespace scenes {

inline constexpr const char* kMenuScene = "Menu";

void registerMenu(eng::Runtime& runtime);
void buildMenu(eng::Runtime& runtime);

// The menu's interface, built on the entity that carries MainMenu and Localization.
void buildMenuUi(eng::Runtime& rt, gw::MainMenu& menu, gw::Localization& loc);

}  // namespace scenes
