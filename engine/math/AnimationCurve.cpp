/*
 * Builds keyframe curves and samples them. The constructor and AddKey keep keys_ in rising time
 * order without duplicates, and Evaluate depends on that to find a segment by binary search and
 * divide by its length. Linear sets its tangents only after the constructor has sorted, because a
 * slope belongs to the final neighbours.
 */
#include "engine/math/AnimationCurve.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    SortKeys();
}

AnimationCurve AnimationCurve::Linear(std::vector<std::pair<float, float>> points) {
    std::vector<Keyframe> keys;
    keys.reserve(points.size());
    for (const auto& [time, value] : points)
        keys.push_back(Keyframe{time, value});
    AnimationCurve curve(std::move(keys));
    auto& k = curve.keys_;
    for (size_t i = 0; i + 1 < k.size(); i++) {
        // Equal times were dropped by the constructor, so the divisor is not zero. Points (0, 0)
        // and (2, 4) give slope 2.
        const float slope = (k[i + 1].value - k[i].value) / (k[i + 1].time - k[i].time);
        k[i].outTangent = slope;
        k[i + 1].inTangent = slope;
    }
    if (k.size() >= 2) {
        // The outermost tangents border no segment, so the loop leaves them unset; they continue
        // the adjoining slope.
        k.front().inTangent = k.front().outTangent;
        k.back().outTangent = k.back().inTangent;
    }
    return curve;
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({Keyframe{0, value}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    // lower_bound finds the first key at or after the time, so a duplicate can only be here.
    if (at != keys_.end() && at->time == key.time)
        return -1;
    // Inserting may reallocate, hence the index comes from the returned iterator.
    at = keys_.insert(at, key);
    return static_cast<int>(at - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value});
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) {
        Log::Error("AnimationCurve::RemoveKey: index {0} outside 0..{1}", index, Length() - 1);
        return;
    }
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty())
        return 0;
    if (!(time > keys_.front().time))
        return keys_.front().value;  // NaN reads as the first key too
    if (time >= keys_.back().time)
        return keys_.back().value;
    // The early returns leave time strictly between the end keys, so both next - 1 and next exist.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    // The blend runs over s in 0..1, so tangents per unit of time are scaled by the segment's
    // length.
    const float m0 = a.outTangent * span;
    const float m1 = b.inTangent * span;
    if (!std::isfinite(m0) || !std::isfinite(m1))
        return a.value;  // an infinite tangent is a step
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Keys (0, 0) and (2, 4) with slope 2 at time 1: s = 0.5, m0 = m1 = 4, giving 0 + 0.5 + 2 -
    // 0.5 = 2.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * m1;
}

void AnimationCurve::SortKeys() {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Two keys at one time would make a zero-length segment; the first one stays.
    const auto last = std::unique(keys_.begin(), keys_.end(),
                                  [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; });
    if (last != keys_.end()) {
        Log::Warning("A curve has {0} keys at a time that another key already has; they are dropped",
                     keys_.end() - last);
        keys_.erase(last, keys_.end());
    }
}

}  // namespace Engine
