// The working parts of the held inspection tools, attached to the tool entities the player rig
// builds (each named by its tool id, with its model child "Model", or "Binocular" for goggles): the
// tool component, its sounds, the swing poses of the contact tools, the scanner's beam and scan
// volume, the goggles' stop at the eyes, the X-ray camera's view and the lights of both views.
#pragma once

#include <map>
#include <string>

#include "engine/core/entity.h"
#include "engine/core/runtime.h"
#include "engine/render/effects/screen_effects.h"
#include "player/tool_links.h"

namespace gw {

class Inventory;
class WeaponHud;
class WeaponScanner;
class WeaponXray;
class WeaponNightVision;
class WeaponCrowbar;
class WeaponHammer;
class WeaponMed;

// What the tools are wired to; every member may be null.
struct ToolRig {
  Inventory* inv = nullptr;
  WeaponHud* hud = nullptr;
  MobileLink* getmobile = nullptr;
  eng::Entity* secondCamera = nullptr;  // draws the hands and tools
  eng::Entity* xrayCamera = nullptr;    // the X-ray view's camera (its entity inactive)
  eng::Entity* mainLight = nullptr;     // the scene's main light, off under night vision
  eng::NightVision* vision = nullptr;
};

// Layers a tool's hit ray sees: everything but the player, the tools, the X-ray insides and triggers.
uint32_t toolHitMask(eng::Runtime& rt);

// Each attaches its tool to the tool entity and returns the tool's component.
WeaponScanner& attachScanner(eng::Runtime& rt, eng::Entity& tool, const ToolRig& rig);
WeaponXray& attachXray(eng::Runtime& rt, eng::Entity& tool, const ToolRig& rig);
WeaponNightVision& attachNightVision(eng::Runtime& rt, eng::Entity& tool, const ToolRig& rig);
WeaponCrowbar& attachCrowbar(eng::Runtime& rt, eng::Entity& tool, const ToolRig& rig);
WeaponHammer& attachHammer(eng::Runtime& rt, eng::Entity& tool, const ToolRig& rig);
WeaponMed& attachMed(eng::Runtime& rt, eng::Entity& tool, const ToolRig& rig);

// Attaches every tool of tools (tool id to entity) whose id it knows.
void attachTools(eng::Runtime& rt, const std::map<std::string, eng::Entity*>& tools, const ToolRig& rig);

}  // namespace gw
