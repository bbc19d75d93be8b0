/*
 * Draws a slider's random value on first conversion to float and caches it, so later conversions
 * agree; Lerp blends the ranges only.
 */
#include "game/core/MinMaxSlider.h"

#include "engine/math/Random.h"
#include "game/core/MathExtentions.h"

float MinMaxSlider::GetRandomValue() const {
    return Engine::Random::Range(ValueRange.x, ValueRange.y);
}

MinMaxSlider::operator float() {
    if (!Value)
        Value = GetRandomValue();
    return *Value;
}

MinMaxSlider MinMaxSlider::Lerp(const MinMaxSlider& a, const MinMaxSlider& b, float t) {
    // Ranges 0..2 and 4..6 at t = 0.25 blend to 1..3.
    const float k = MathExtentions::Clamp(t);
    const auto blend = [k](Engine::Vector2 from, Engine::Vector2 to) {
        return Engine::Vector2(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k);
    };
    return MinMaxSlider(blend(a.ValueRange, b.ValueRange), blend(a.LimitRange, b.LimitRange));
}
