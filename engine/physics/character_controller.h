// The capsule character controller: an upright capsule moved by collide-and-slide. It climbs steps up
// to stepOffset, walks slopes up to slopeLimit, slides down steeper ones, blocks on walls and reports
// every surface it touches to onControllerHit of its entity's components. Dynamic bodies are pushed by
// it and triggers see it (with its entity's tag).
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class PhysicsWorld;
namespace phys {
struct Impl;
}

// Which sides of the capsule touched something during a move, as a bit mask.
inline constexpr uint32_t kCollidedNone = 0;
inline constexpr uint32_t kCollidedSides = 1u << 0;
inline constexpr uint32_t kCollidedAbove = 1u << 1;
inline constexpr uint32_t kCollidedBelow = 1u << 2;

class CharacterController : public Component {
 public:
  CharacterController();
  ~CharacterController() override;

  float height() const { return height_; }  // end to end, metres
  void setHeight(float h);
  float radius() const { return radius_; }  // metres
  void setRadius(float r);
  Vec3 center() const { return center_; }  // capsule centre in the entity's local space, metres
  void setCenter(const Vec3& c);
  float slopeLimit() const { return slopeLimit_; }  // steepest walkable slope, degrees
  void setSlopeLimit(float degrees) { slopeLimit_ = degrees; }
  float stepOffset() const { return stepOffset_; }  // highest step climbed, metres
  void setStepOffset(float metres) { stepOffset_ = metres < 0 ? 0 : metres; }
  float skinWidth() const { return skin_; }  // gap kept to surfaces, metres
  void setSkinWidth(float metres) { skin_ = metres; }

  // Moves by delta (metres, world axes) with collide-and-slide; returns the kCollided* flags touched.
  uint32_t move(const Vec3& delta);
  // On walkable ground after the last move.
  bool isGrounded() const { return grounded_; }
  // Movement of the last move divided by the frame time, metres per second.
  Vec3 velocity() const { return velocity_; }
  uint32_t collisionFlags() const { return flags_; }
  uint64_t id() const { return id_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct phys::Impl;
  void changed();

  float height_ = 2;
  float radius_ = 0.5f;
  Vec3 center_{0};
  float slopeLimit_ = 45;
  float stepOffset_ = 0.3f;
  float skin_ = 0.01f;
  bool grounded_ = false;
  Vec3 velocity_{0};
  uint32_t flags_ = kCollidedNone;
  uint64_t id_;
  int dispatching_ = 0;  // hit callbacks running; moves made inside them report no hits
  PhysicsWorld* world_ = nullptr;
};

}  // namespace eng
