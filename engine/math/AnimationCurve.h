#pragma once
// Keyframe curves with Hermite tangents, evaluated clamped at both ends.

#include <vector>

namespace Engine {

enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    float inWeight = 1.0f / 3.0f;
    float outWeight = 1.0f / 3.0f;
    WeightedMode weightedMode = WeightedMode::None;

    template <class F>
    void Fields(F& f) {
        f("time", time);
        f("value", value);
        f("inTangent", inTangent);
        f("outTangent", outTangent);
        f("inWeight", inWeight);
        f("outWeight", outWeight);
        f("weightedMode", weightedMode);
    }
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A piecewise-linear curve through (time, value) pairs: the tangents are the slopes of the segments.
    static AnimationCurve Linear(std::vector<std::pair<float, float>> points);
    static AnimationCurve Constant(float value);

    // Keeps the keys sorted by time; a key at a time already present is refused (-1). Returns the key's
    // index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    void RemoveKey(int index);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int i) const { return keys_[i]; }

    // No keys: 0. Before the first key or after the last: that key's value.
    float Evaluate(float time) const;

    template <class F>
    void Fields(F& f) {
        f("keys", keys_);
        SortKeys();
    }

private:
    void SortKeys();
    std::vector<Keyframe> keys_;
};

}  // namespace Engine
