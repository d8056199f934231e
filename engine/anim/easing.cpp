/*
 * Evaluates easing formulas and Hermite curves through timed keys. Curve keeps its keys sorted
 * from construction on, which the binary search in evaluate relies on.
 */
#include "engine/anim/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

float ease(Ease e, float t) {
  t = std::clamp(t, 0.f, 1.f);
  constexpr float kPi = std::numbers::pi_v<float>;
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::SmoothStep:
      return t * t * (3 - 2 * t);
  }
  return t;
}

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  // Stable, so two keys at the same time keep their given order and form a step from the first
  // value to the second.
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::through(const std::vector<std::pair<float, float>>& points, bool smooth) {
  std::vector<CurveKey> out;
  for (auto [t, v] : points) out.push_back({t, v, 0, 0});
  if (!smooth)
    for (size_t i = 0; i + 1 < out.size(); ++i) {
      // Slopes are taken between neighbours as given, before the constructor sorts, so linear
      // points have to arrive in time order.
      const float span = out[i + 1].time - out[i].time;
      const float slope = span > 0 ? (out[i + 1].value - out[i].value) / span : 0;
      out[i].outTangent = out[i + 1].inTangent = slope;
    }
  return Curve(std::move(out));
}

float Curve::evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // Finds the first key later than t; the checks above guarantee that it exists and has a
  // predecessor.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const CurveKey& k) { return x < k.time; });
  const CurveKey& a = *(next - 1);
  const CurveKey& b = *next;
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float s = (t - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  // Tangents are per unit of time, hence the factor span. With flat keys (0, 0) and (2, 10), t =
  // 0.5 gives s = 0.25 and a value of 1.5625.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * span * b.inTangent;
}

}  // namespace eng
