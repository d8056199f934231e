// Collide-and-slide for the character controller: lift by the step offset, slide along walls, settle
// back down, and refuse a step that lands on ground steeper than the slope limit.
#pragma once

#include <vector>

#include "engine/core/events.h"
#include "engine/physics/internal/world_impl.h"

namespace eng::phys {

struct MotionParams {
  float skin = 0.01f;           // metres kept from surfaces
  float stepOffset = 0.3f;      // metres
  float minGroundUp = 0.7071f;  // cosine of the slope limit
  float halfHeight = 1;         // metres from the capsule centre to its bottom
};

struct MotionResult {
  Vec3 end{0};
  bool grounded = false;
  uint32_t flags = 0;
  std::vector<ControllerHit> hits;
};

class Motion {
 public:
  Motion(Impl& impl, const Proxy& self, const MotionParams& params);
  MotionResult run(const Vec3& start, const Vec3& delta, bool wasGrounded);

 private:
  struct Ground {
    bool hit = false;
    bool walkable = false;
    bool near = false;  // within the probe distance after the move
    Vec3 point{0};      // where the capsule touches it
  };

  MotionResult attempt(const Vec3& start, const Vec3& delta, float step);
  Vec3 depenetrate(Vec3 pos);
  float rise(Vec3& pos, float amount, MotionResult& out);
  void slide(Vec3& pos, Vec3 move, bool flatten, MotionResult& out);
  Ground settle(Vec3& pos, float amount, bool probe, MotionResult& out);
  Vec3 surfaceNormal(const SweepHit& hit, const Vec3& pos) const;
  SweepHit cast(const Vec3& from, const Vec3& dir, float distance) const;
  void record(const SweepHit& hit, const Vec3& dir, uint32_t side, MotionResult& out) const;

  Impl& impl_;
  const Proxy& self_;
  const btConvexShape& shape_;
  MotionParams params_;
};

}  // namespace eng::phys
