// Easing functions and keyframed curves shared by tweens, clips, poses and face animations.
#pragma once

#include <utility>
#include <vector>

namespace eng {

enum class Ease { Linear, InSine, OutSine, InOutSine, SmoothStep };

// Eased fraction of t in [0, 1] (t is clamped); InSine starts slow, OutSine ends slow.
float ease(Ease e, float t);

struct CurveKey {
  float time = 0;  // seconds or a fraction, as the owner uses the curve
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

// A Hermite curve through keys sorted by time; held flat before the first key and after the last.
class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys);
  // A curve through (time, value) points: smooth points have flat tangents (each eases in and
  // out), others are joined by straight lines.
  static Curve through(const std::vector<std::pair<float, float>>& points, bool smooth);
  static Curve flat(const std::vector<std::pair<float, float>>& points) { return through(points, true); }
  static Curve linear(const std::vector<std::pair<float, float>>& points) { return through(points, false); }

  float evaluate(float t) const;
  bool empty() const { return keys_.empty(); }
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }
  const std::vector<CurveKey>& keys() const { return keys_; }

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace eng
