/*
 * Turns times into text and blends two animation curves. Each time overload splits whole seconds
 * with / 60 and % 60; the two default formats drop the sign first, while the caller's format keeps
 * it. The functions share no state, and a bad format or mismatched curves are logged and answered
 * with a fallback.
 */
#include "game/core/OtherExtentions.h"

#include "engine/platform/Log.h"
#include "game/core/MathExtentions.h"

#include <cmath>

std::string OtherExtentions::ToStringTime(float time) {
    const float t = std::fabs(time);
    const int whole = MathExtentions::TruncateToInt(t);
    const int minutes = whole / 60;
    const int seconds = whole % 60;
    // Taking away the whole part leaves the fraction: 75.5 gives 1, 15 and 50, so "01:15:50".
    const float hundredths = ((t - static_cast<float>(minutes * 60)) - static_cast<float>(seconds)) * 100.0f;
    return fmt::format(fmt::runtime(DefFormat), minutes, seconds, MathExtentions::TruncateToInt(hundredths));
}

std::string OtherExtentions::ToStringTime(int time) {
    // In 64 bits: the smallest int has no positive counterpart.
    const long long a = std::llabs(static_cast<long long>(time));
    return fmt::format(fmt::runtime(DefSecFormat), a / 60, a % 60);
}

std::string OtherExtentions::ToStringTime(float time, std::string_view format) {
    const int whole = MathExtentions::TruncateToInt(time);
    // Division and remainder both keep the sign, so -75.5 gives -1, -15 and -500.
    const int minutes = whole / 60;
    const int seconds = whole % 60;
    const float thousandths =
        ((time - static_cast<float>(minutes * 60)) - static_cast<float>(seconds)) * 1000.0f;
    // The caller's format is checked only at run time, so a malformed one throws here and yields
    // an empty string.
    try {
        return fmt::format(fmt::runtime(format), minutes, seconds,
                           MathExtentions::TruncateToInt(thousandths));
    } catch (const fmt::format_error& error) {
        Engine::Log::Error("Bad time format \"{0}\": {1}", format, error.what());
        return {};
    }
}

Engine::AnimationCurve OtherExtentions::LerpAnimationCurve(const Engine::AnimationCurve& a,
                                                           const Engine::AnimationCurve& b, float t) {
    if (a.Length() != b.Length()) {
        Engine::Log::Error("Curves have a different number of keys");
        return a;
    }
    Engine::AnimationCurve result;
    const float k = MathExtentions::Clamp(t);
    const auto blend = [k](float from, float to) { return from + k * (to - from); };
    // Keys are paired by index, not by time, so times blend too: 2 and 6 at t = 0.25 give 3.
    for (int i = 0; i < a.Length(); ++i) {
        const Engine::Keyframe& ka = a[i];
        const Engine::Keyframe& kb = b[i];
        Engine::Keyframe key;
        key.time = blend(ka.time, kb.time);
        key.value = blend(ka.value, kb.value);
        key.inTangent = blend(ka.inTangent, kb.inTangent);
        key.outTangent = blend(ka.outTangent, kb.outTangent);
        key.inWeight = blend(ka.inWeight, kb.inWeight);
        key.outWeight = blend(ka.outWeight, kb.outWeight);
        // Every blended key is unweighted, whatever mode the source keys had.
        key.weightedMode = Engine::WeightedMode::None;
        result.AddKey(key);
    }
    return result;
}
