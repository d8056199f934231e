// The player of the "Game" scene: the capsule with the first-person controller and the facade, the
// camera pivot with the main camera, the second camera that draws the hands and held tools over the
// world, the X-ray camera (off), the hands, one entity per tool with its model (inactive until the
// inventory selects it), the tool display with one icon per tool, and the tool table from content.
//
// Tool components are added to the entities of `tools` after the rig is built; the inventory reaches
// them through SetIndexWeapon (already on every tool entity) and the WeaponTool base.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "player/character.h"
#include "player/hands_motion.h"
#include "player/inventory.h"
#include "player/item_change.h"
#include "player/player_controller.h"
#include "player/tool_table.h"
#include "player/weapon_hud.h"

namespace gw {
class Manager;
}

namespace scenes {

inline constexpr int kToolLayer = 11;       // hands and held tools: drawn by the hands camera only
inline constexpr int kPlayerLayer = 8;      // the player's capsule
inline constexpr float kEyeHeight = 1.65f;  // metres above the player's feet

struct PlayerRig {
  eng::Entity* player = nullptr;         // tag "Player"; the shift's SetPosition places it
  eng::Entity* cameraHolder = nullptr;   // the camera pivot (PlayerController::Camera)
  eng::Camera* mainCamera = nullptr;     // tag "MainCamera"
  eng::Camera* handsCamera = nullptr;    // the second camera: hands and tools over the world
  eng::Camera* xrayCamera = nullptr;     // the X-ray view's camera, its entity inactive
  eng::Entity* hands = nullptr;          // animation controller with the bool "Hide"
  eng::Entity* weapons = nullptr;        // root of the held tools
  eng::Entity* weaponHudRoot = nullptr;  // root of the tool display on the canvas
  gw::PlayerController* controller = nullptr;
  gw::Character* character = nullptr;
  gw::Inventory* inventory = nullptr;
  gw::ItemChange* items = nullptr;
  gw::HandsSmooth* handsSmooth = nullptr;
  gw::WeaponHud* weaponHud = nullptr;
  std::map<std::string, eng::Entity*> tools;  // tool id to its entity
  std::map<std::string, eng::Entity*> icons;  // tool id to its icon in the tool display
  std::vector<gw::ToolIntro> toolIntros;      // the pages of each tool's introduction popup
};

// Builds the player at position and yaw with the tool display under canvas; the inventory takes the
// day from manager. A broken tool table is logged and leaves the player with no tools.
PlayerRig buildPlayerRig(eng::Runtime& rt, eng::Entity& canvas, gw::Manager& manager, eng::Vec3 position, float yaw);

}  // namespace scenes
