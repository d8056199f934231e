// WeaponNightVision: goggles that, raised to the eyes while the left button is held, switch on the
// night-vision screen, swap the scene's main light for a substitute and show every head crab hidden
// in a vehicle through the body. Every release puts the lights back and hides the crabs again.
#pragma once

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/math.h"
#include "engine/render/effects/screen_effects.h"
#include "player/inventory.h"
#include "player/tool_links.h"
#include "player/weapon_hud.h"
#include "player/weapon_tool.h"

namespace gw {

class WeaponNightVision : public eng::Component, public WeaponTool {
 public:
  static constexpr float kGogglesSpeed = 10;  // metres per second toward the eyes or the hands

  eng::Ref<WeaponHud> hud;
  eng::Ref<Inventory> inv;
  eng::Ref<eng::Entity> Binocular;
  bool tohead = false;
  bool visionactive = false;
  eng::Vec3 HeadPosition{0};
  eng::Quat HeadRotation{1, 0, 0, 0};  // at the eyes, relative to the tool (which follows the view)
  eng::Vec3 HandPosition{0};
  eng::Ref<eng::NightVision> vision;
  eng::Ref<eng::Entity> SecondCamera;
  eng::Ref<eng::Entity> MainLight;
  eng::Ref<eng::Entity> TempLight;

  Kind toolKind() const override { return Kind::NightVision; }
  void VisionEnable();
  void VisionDisable();

  void onEnable() override;
  void onUpdate() override;
};

}  // namespace gw
