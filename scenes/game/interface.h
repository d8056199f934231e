// The game interface of the "Game" scene: a canvas above the checkpoint HUD with the symptom
// tablet, the pause menu and the start-of-day popup, the crosshair, the cameras that look at the
// visitor while the tablet is open, and the UIManager on the shift manager's entity, wired to the
// shift, the player and the day start.
#pragma once

#include "checkpoint/manager.h"
#include "engine/core/runtime.h"
#include "scenes/game/hud.h"
#include "scenes/game/player_rig.h"
#include "scenes/game/set.h"
#include "ui/panels.h"
#include "ui/ui_manager.h"

namespace scenes {

struct Interface {
  eng::Entity* canvas = nullptr;
  gw::UIManager* ui = nullptr;
  gw::TabletPanel tablet;
  gw::PauseMenu menu;
  gw::PopupPanel popup;
};

inline constexpr int kScreenWidth = 640, kScreenHeight = 360;  // pixels of the tablet's screen picture

// Builds the interface; call after the vehicle lane has given the shift its points.
Interface buildInterface(eng::Runtime& rt, gw::Manager& m, const Hud& hud, const PlayerRig& rig,
                         const CheckpointSet& set, bool russian);

}  // namespace scenes
