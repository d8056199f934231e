/*
 * Carries the settings into the player's look, at start and whenever they are applied, and into
 * the subtitle line's size.
 */
#include "ui/settings_users.h"

#include "engine/render/camera.h"
#include "player/player_controller.h"

namespace gw {

void PlayerSettings::onStart() { applySettings(GameSettings::load(prefs())); }

void PlayerSettings::applySettings(const GameSettings& s) {
  if (!controller) return;
  controller->lookSpeed = mobile ? s.sensitivity : kDesktopLookScale * s.sensitivity;
  controller->invertLook = s.invertLook;
  controller->InstallFOV = s.fieldOfView;
  // A field of view of 60 gives 65 here; the largest, 90, gives 95.
  controller->RunningFOV = s.fieldOfView + kRunWiden;
  if (controller->cam) controller->cam->fieldOfView = s.fieldOfView;
}

void SubtitleScale::applySettings(const GameSettings& s) {
  if (label) label->setFontSize(baseSize * s.subtitleSize);
}

}  // namespace gw
