// The held inspection tools, built from primitives: each a tool entity with its component, model,
// sounds and poses (an idle sway and the "HammerHit1" swing for the contact tools; the goggles'
// travel from the hands to the eyes for the X-ray and night vision). The inventory (or a scene)
// decides which of them exist today and activates the held one.
#pragma once

#include "engine/core/entity.h"
#include "engine/core/runtime.h"
#include "engine/render/effects/screen_effects.h"
#include "player/tool_links.h"

namespace gw {

class WeaponScanner;
class WeaponXray;
class WeaponNightVision;
class WeaponCrowbar;
class WeaponHammer;
class WeaponMed;

// What the tools are wired to; every member but holder may be null.
struct ToolRig {
  eng::Entity* holder = nullptr;  // follows the view: the tools' root under the main camera
  InventoryLink* inv = nullptr;
  WeaponHudLink* hud = nullptr;
  MobileLink* getmobile = nullptr;
  eng::Entity* secondCamera = nullptr;  // draws the hands and tools
  eng::Entity* mainLight = nullptr;     // the scene's main light, off under night vision
  eng::NightVision* vision = nullptr;
};

// Layers a tool's hit ray sees: everything but the player, the tools, the X-ray insides and triggers.
uint32_t toolHitMask(eng::Runtime& rt);

// Each builds its tool under rig.holder, inactive, and returns the tool's component.
WeaponScanner& buildScannerTool(eng::Runtime& rt, const ToolRig& rig);
WeaponXray& buildXrayTool(eng::Runtime& rt, const ToolRig& rig);
WeaponNightVision& buildNightVisionTool(eng::Runtime& rt, const ToolRig& rig);
WeaponCrowbar& buildCrowbarTool(eng::Runtime& rt, const ToolRig& rig);
WeaponHammer& buildHammerTool(eng::Runtime& rt, const ToolRig& rig);
WeaponMed& buildMedTool(eng::Runtime& rt, const ToolRig& rig);

}  // namespace gw
