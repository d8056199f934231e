// Data passed to physics callbacks; filled by the physics module.
#pragma once

#include "engine/core/fwd.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

struct Collision {
  Entity* other = nullptr;  // the entity hit
  Vec3 point{0};
  Vec3 normal{0, 1, 0};  // pointing toward the receiving entity
  Vec3 relativeVelocity{0};
};

struct ControllerHit {
  Entity* other = nullptr;
  Vec3 point{0};
  Vec3 normal{0, 1, 0};  // surface normal at the contact
  Vec3 moveDirection{0};
};

}  // namespace eng
