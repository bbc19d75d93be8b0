#pragma once
// A random value in a range, drawn once per slider on first use (the computer drivers' difficulty values).
// Sliders have identity: a copy has the same ranges but draws its own value.

#include "engine/math/Vector.h"

#include <optional>

class MinMaxSlider {
public:
    Engine::Vector2 ValueRange{0, 0};  // x lower end, y upper end of the value
    Engine::Vector2 LimitRange{0, 1};  // limits of the authoring slider

    MinMaxSlider() = default;
    MinMaxSlider(Engine::Vector2 valueRange, Engine::Vector2 limitRange)
        : ValueRange(valueRange), LimitRange(limitRange) {}
    MinMaxSlider(const MinMaxSlider& other) : ValueRange(other.ValueRange), LimitRange(other.LimitRange) {}
    MinMaxSlider& operator=(const MinMaxSlider& other) {
        ValueRange = other.ValueRange;
        LimitRange = other.LimitRange;
        Value.reset();
        return *this;
    }

    // A fresh draw from [ValueRange.x, ValueRange.y] on every call.
    float GetRandomValue() const;
    // The value drawn on first use; the same ever after.
    operator float();

    // Ranges blended per component with t clamped to 0..1; the new slider has not drawn yet.
    static MinMaxSlider Lerp(const MinMaxSlider& a, const MinMaxSlider& b, float t);

    template <class F>
    void Fields(F& f) {
        f("ValueRange", ValueRange);
        f("LimitRange", LimitRange);
    }

private:
    std::optional<float> Value;  // not stored
};
