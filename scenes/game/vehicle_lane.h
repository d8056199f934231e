// The vehicle lane of the checkpoint: the road along the world x axis with the vehicles' spawn,
// inspection and clear points, the lane's entrance light and the liquidation crane. The "Game"
// builder calls buildVehicleLane once its Manager exists; the lane configures the manager's
// vehicle fields (VehicleSpawnPoint, AllPoints[0] and [1], Crane, Vehicle_Swith when the builder
// left it empty, Vehicle_Type when the schedule gave none) and registers the vehicle templates.
#pragma once

#include "engine/core/math.h"

namespace eng {
class Runtime;
class Entity;
}  // namespace eng

namespace gw {
class Manager;
}  // namespace gw

namespace scenes {

// Where the lane lies. Vehicles keep their own height and depth and drive toward -x from spawnX
// through checkX to clearX, with their right side toward the guard's spot; the crane's mast stands
// across the road from the guard, its jib reaching over the inspection point.
struct VehicleLaneLayout {
  float roadZ = -1520.5f;   // world z of the lane's centre line
  float groundY = 12.0f;    // world height of the road surface
  float spawnX = 880.0f;    // where vehicles are created, out of sight
  float checkX = 838.0f;    // inspection point: whole vehicles stand well inside the guard's view
  float clearX = 770.0f;    // where a vehicle let through leaves the scene
  float roadWidth = 7.0f;   // metres
  float craneReach = 7.5f;  // metres from the mast across to the hook
};

// Builds the lane into the current scene and wires it to manager.
void buildVehicleLane(eng::Runtime& rt, gw::Manager& manager, const VehicleLaneLayout& layout = {});

}  // namespace scenes
