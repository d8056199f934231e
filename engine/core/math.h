// Maths conventions of the engine: +Y up, +Z forward, +X right, metres, degrees for Euler angles
// applied z then x then y. Positive yaw turns +Z toward +X.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static Color rgb(int r, int g, int b, int a = 255) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
  Vec4 vec4() const { return {r, g, b, a}; }
  friend bool operator==(const Color&, const Color&) = default;
};

inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kRight{1, 0, 0};

// Rotation from Euler angles in degrees (z, then x, then y).
Quat eulerToQuat(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), that eulerToQuat maps back to q.
Vec3 quatToEuler(const Quat& q);
// Rotation that looks along forward with the given up (forward need not be normalised).
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
// Rotation of angle degrees about axis.
Quat angleAxis(float degrees, const Vec3& axis);
// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);
// Rotates from toward to by at most maxDegrees.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// Moves current toward target by at most maxDelta.
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float moveTowards(float current, float target, float maxDelta);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
// a + b and a - b held at the limits of int instead of overflowing (counters read from saved files).
int saturatingAdd(int a, int b);
int saturatingSub(int a, int b);
float inverseLerp(float a, float b, float v);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float deltaAngle(float from, float to);
// One critically damped step of current toward target, arriving in about smoothTime seconds, moving
// at most maxSpeed (units per second) and never past the target; velocity carries between steps.
Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = std::numeric_limits<float>::infinity());
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace eng
