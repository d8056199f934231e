// The phone controls of the "Game" scene: the joystick "Movement" and touchpad "Touchpad" under
// every other control of the canvas, the pause icon, the scanner and X-ray toggles and the hammer's
// action button, taps on the checkpoint prompts (gate, tablet, mission), and the Mobile component
// that decides at creation whether they show.
#pragma once

#include "engine/core/runtime.h"
#include "player/mobile.h"
#include "scenes/game/hud.h"
#include "scenes/game/interface.h"
#include "scenes/game/player_rig.h"

namespace scenes {

// Builds the controls and activates Mobile; phone mode when asked (MobileRequest) or on a phone.
gw::Mobile& buildMobileControls(eng::Runtime& rt, const Hud& hud, const PlayerRig& rig, const Interface& ui);

}  // namespace scenes
