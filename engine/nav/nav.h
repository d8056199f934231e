// engine/nav: navmesh and agents, on Recast and Detour.
//
// - NavSystem (nav_system.h): runtime.system<NavSystem>(); builds the navmesh from the scene's static
//   colliders after each scene build (build() rebuilds on request); nearestPoint and findPath queries;
//   moves the agents every frame after the components' updates.
// - NavAgent (nav_agent.h): destination, path pending, remaining and stopping distance, has path,
//   velocity, speed, acceleration, angular speed, radius, height, warp, isStopped.
//
// Arrival, as the game tests it: !pathPending() && remainingDistance() <= stoppingDistance() &&
// (!hasPath() || velocity() == 0). It holds from the frame the agent arrives for as long as it stands.
#pragma once

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_system.h"
