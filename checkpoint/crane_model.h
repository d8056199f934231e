// The liquidation crane of primitives: a lattice mast, a jib over the lane and a hook on a cable,
// with its lifting clip ("Lift": the hook drops to the vehicle, waits for it, then hauls it up), the
// motor and the cry, and the explosion point at the hook. Tagged "Crane", with its Crane configured.
#pragma once

#include "engine/core/math.h"
#include "engine/core/runtime.h"

namespace gw {

class Crane;

inline constexpr const char* kCraneExplosion = "CraneExplosion";

struct CraneShape {
  float mastHeight = 11;  // metres
  float reach = 7.5f;     // metres from the mast to the hook, along the crane's +z
  float hookRest = 9.5f;  // metres above the foot where the hook waits and ends the lift
  float hookLow = 5;      // metres above the foot where it picks the vehicle up
};

// A glowing bulb of radius metres on e with a point light of its colour: the lane's lamps.
eng::Entity& addLamp(eng::Entity& e, const eng::Color& color, float radius, float intensity, float range);

// Builds the crane with its foot at the entity's origin; turn it so +z points over the lane.
Crane& buildCrane(eng::Runtime& rt, eng::Entity& parent, const CraneShape& shape = {});

}  // namespace gw
