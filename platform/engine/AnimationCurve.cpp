/*
 * Stores keys in time order and interpolates between neighbours. The factories work out tangents
 * and then go through the constructor, whose sort the binary search in Evaluate relies on.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(std::vector<std::pair<float, float>> points) {
  // Sorted here as well, because slopes are taken between neighbours. Points (0, 0) and (2, 4) get
  // slope 2; two points at the same time get 0, which avoids a division by zero.
  std::sort(points.begin(), points.end());
  std::vector<Keyframe> keys;
  for (std::size_t i = 0; i < points.size(); ++i) {
    Keyframe k{points[i].first, points[i].second, 0, 0};
    if (i > 0) {
      const float dt = points[i].first - points[i - 1].first;
      k.inTangent = dt > 0 ? (points[i].second - points[i - 1].second) / dt : 0;
    }
    if (i + 1 < points.size()) {
      const float dt = points[i + 1].first - points[i].first;
      k.outTangent = dt > 0 ? (points[i + 1].second - points[i].second) / dt : 0;
    }
    keys.push_back(k);
  }
  return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Finds the first key later than time. With time past the first key and before the last, that
  // key exists and has one before it.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *hi;
  const Keyframe& k0 = *(hi - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  // Must come before the sum below, where an infinite tangent times a zero weight would give NaN.
  // The step holds k0's value until k1's time.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float t = (time - k0.time) / dt;
  const float t2 = t * t, t3 = t2 * t;
  const float h00 = 2 * t3 - 3 * t2 + 1;
  const float h10 = t3 - 2 * t2 + t;
  const float h01 = -2 * t3 + 3 * t2;
  const float h11 = t3 - t2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
