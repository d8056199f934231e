/*
 * Provides stateless helpers for rotations, easing, angles and integer sums that hold at their
 * limits. eulerToQuat and quatToEuler depend on the same axis order, so a change to one needs the
 * matching change to the other. rotateTowards takes its step size from angleBetween, and the
 * scalar smoothDamp runs the vector version along one axis. The velocity that smoothDamp carries
 * between steps belongs to the caller.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace eng {

namespace {
float wrap360(float degrees) {
  float w = std::fmod(degrees, 360.f);
  // fmod keeps the sign, so -90 arrives as -90 and becomes 270.
  if (w < 0) w += 360.f;
  // Rounding can turn a tiny negative angle into 360 itself; snapping to 0 keeps the result below
  // 360.
  if (w >= 360.f - 1e-4f) w = 0;
  return w;
}
}  // namespace

Quat angleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

Quat eulerToQuat(const Vec3& d) { return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward); }

Vec3 quatToEuler(const Quat& q) {
  // m(row, col) of R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const Mat3 r = glm::mat3_cast(glm::normalize(q));
  auto m = [&](int row, int col) { return r[col][row]; };
  // This matrix element is -sin(x). Rounding can push it just past 1, where asin would give NaN,
  // hence the clamp.
  const float sx = std::clamp(-m(1, 2), -1.f, 1.f);
  float x = std::asin(sx), y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m(0, 2), m(2, 2));
    z = std::atan2(m(1, 0), m(1, 1));
  } else {
    // With x at 90 degrees up or down, y and z turn about the same axis and cannot be told apart,
    // so z is set to 0 and y takes the whole turn.
    y = std::atan2(-m(2, 0), m(0, 0));
    z = 0;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
  if (glm::length(forward) < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // When up is parallel to forward the cross product vanishes and another reference is needed.
  // Looking straight up, f.y is 1, so kForward is used.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  Mat3 m;
  m[0] = r;  // columns: where +X, +Y, +Z go
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

float angleBetween(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the absolute value picks the shorter angle; the upper limit
  // keeps acos in its domain.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  return glm::degrees(2.f * std::acos(d));
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = angleBetween(from, to);
  // Also keeps the division below away from zero.
  if (angle < 1e-4f) return to;
  return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

float inverseLerp(float a, float b, float v) {
  if (a == b) return 0;
  return std::clamp((v - a) / (b - a), 0.f, 1.f);
}

float deltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.f);
  // From 350 to 10 the difference is -340, which the next line turns into 20.
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

int saturatingAdd(int a, int b) {
  int out = 0;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  // A sum overflows only when both operands have the same sign, so the sign of b tells which limit
  // was passed.
  return b > 0 ? INT_MAX : INT_MIN;
}

int saturatingSub(int a, int b) {
  int out = 0;
  if (!__builtin_sub_overflow(a, b, &out)) return out;
  // Subtracting a negative number can only overflow upward.
  return b < 0 ? INT_MAX : INT_MIN;
}

Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float len = glm::length(change);
  // Caps speed by aiming at a nearer goal: with maxSpeed 2, smoothTime 0.5 and a distance of 10,
  // the goal lies 1 unit ahead.
  if (len > maxChange && len > 0) change *= maxChange / len;
  const Vec3 goal = current - change;
  const Vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  Vec3 out = goal + (change + temp) * decay;
  // The dot product is positive once the step has gone beyond the target in the direction of
  // travel; the result then snaps to it and the velocity becomes zero.
  if (glm::dot(target - current, out - target) > 0) {  // never past the target
    out = target;
    velocity = dt > 0 ? (out - target) / dt : Vec3(0);
  }
  return out;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  Vec3 v(velocity, 0, 0);
  const float out = smoothDamp(Vec3(current, 0, 0), Vec3(target, 0, 0), v, smoothTime, dt, maxSpeed).x;
  velocity = v.x;
  return out;
}

}  // namespace eng
