// Rigid bodies: mass, gravity, kinematic motion, per-axis constraints, forces and impulses. The body's
// shape is made of the non-trigger colliders on its entity and on descendants without a body of their
// own; a dynamic body writes its pose back to the transform after every fixed step.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class PhysicsWorld;
namespace phys {
struct Impl;
}

// Per-axis freezes, combined as a bit mask.
inline constexpr uint32_t kFreezeNone = 0;
inline constexpr uint32_t kFreezePositionX = 1u << 1;
inline constexpr uint32_t kFreezePositionY = 1u << 2;
inline constexpr uint32_t kFreezePositionZ = 1u << 3;
inline constexpr uint32_t kFreezeRotationX = 1u << 4;
inline constexpr uint32_t kFreezeRotationY = 1u << 5;
inline constexpr uint32_t kFreezeRotationZ = 1u << 6;
inline constexpr uint32_t kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ;
inline constexpr uint32_t kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ;
inline constexpr uint32_t kFreezeAll = kFreezePosition | kFreezeRotation;

enum class ForceMode {
  Force,           // newtons, over the next step
  Acceleration,    // metres per second squared, over the next step, mass ignored
  Impulse,         // newton seconds, at once
  VelocityChange,  // metres per second, at once, mass ignored
};

class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  float mass() const { return mass_; }  // kilograms
  void setMass(float kg) { update(mass_, kg); }
  bool isKinematic() const { return kinematic_; }
  // A kinematic body follows its transform, ignores forces and gravity, and pushes dynamic bodies.
  void setKinematic(bool on);
  bool useGravity() const { return gravity_; }
  void setUseGravity(bool on) { update(gravity_, on); }
  uint32_t constraints() const { return constraints_; }
  void setConstraints(uint32_t freezes) { update(constraints_, freezes); }
  float drag() const { return drag_; }  // linear damping per second
  void setDrag(float d) { update(drag_, d); }
  float angularDrag() const { return angularDrag_; }  // angular damping per second
  void setAngularDrag(float d) { update(angularDrag_, d); }

  Vec3 velocity() const;  // metres per second
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(const Vec3& w);

  // Pushes the centre of mass; Force and Acceleration act over the next step.
  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // Pushes at a world point, which also turns the body.
  void addForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  // A push away from centre (lifted by upwardsModifier metres below it), falling off linearly to nothing
  // at radius (0: no fall-off), applied at the body's point nearest the centre.
  void addExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  bool isSleeping() const;
  void wakeUp();

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct phys::Impl;
  struct Push {
    Vec3 amount;
    Vec3 point;
    ForceMode mode;
    bool atPoint;
    bool torque;
  };
  struct Explosion {
    float force, radius, upwards;
    Vec3 centre;
    ForceMode mode;
  };
  void changed();
  template <class T>
  void update(T& field, const T& value) {
    field = value;
    changed();
  }

  float mass_ = 1;
  bool kinematic_ = false;
  bool gravity_ = true;
  uint32_t constraints_ = kFreezeNone;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  Vec3 velocity_{0};  // kept while the body is not in the world
  Vec3 angular_{0};
  std::vector<Push> pushes_;
  std::vector<Explosion> explosions_;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace eng
