#include "scenes/game/player_tools.h"

#include "engine/render/effects/screen_effects.h"
#include "engine/render/light.h"
#include "player/tool_builders.h"
#include "player/weapon_xray.h"
#include "visitors/survivor_parts.h"

namespace scenes {
namespace {

// The yard's main light: its first directional light (the moon).
eng::Entity* mainLight(eng::Runtime& rt) {
  for (eng::Light* light : rt.findComponents<eng::Light>())
    if (light->type == eng::LightType::Directional) return &light->entity();
  return nullptr;
}

}  // namespace

void equipTools(eng::Runtime& rt, const PlayerRig& rig, gw::Manager& manager) {
  gw::ToolRig tools;
  tools.inv = rig.inventory;
  tools.hud = rig.weaponHud;
  tools.secondCamera = rig.handsCamera ? &rig.handsCamera->entity() : nullptr;
  tools.xrayCamera = rig.xrayCamera ? &rig.xrayCamera->entity() : nullptr;
  tools.mainLight = mainLight(rt);
  if (rig.mainCamera) tools.vision = &rig.mainCamera->entity().addComponent<eng::NightVision>();
  gw::attachTools(rt, rig.tools, tools);
  // The scanner's circle opens the survivors' clothes, so the skin beneath shows its marks.
  manager.Scaners = {rt.system<gw::SurvivorStock>().cloth()};
  manager.ChooseScaner(0);
  if (auto it = rig.tools.find("Xray"); it != rig.tools.end() && it->second)
    manager.xrayweapon = it->second->getComponent<gw::WeaponXray>();
}

}  // namespace scenes
