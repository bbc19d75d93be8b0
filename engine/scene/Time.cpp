/*
 * Answers time queries from one shared Clock, giving the fixed-step values while its inFixedStep
 * flag is set, and checks new settings before they reach it.
 */
#include "engine/scene/Time.h"

#include "engine/platform/Log.h"
#include "engine/scene/Clock.h"

#include <cmath>

namespace Engine {

namespace Detail {

Clock& TheClock() {
    static Clock clock;
    return clock;
}

void ResetClock() {
    // Assigned in place, so references handed out by TheClock stay valid and see the fresh values.
    TheClock() = Clock{};
}

}  // namespace Detail

using Detail::TheClock;

float Time::DeltaTime() {
    return TheClock().inFixedStep ? TheClock().fixedDeltaTime : TheClock().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return TheClock().inFixedStep ? FixedUnscaledDeltaTime() : TheClock().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return TheClock().fixedDeltaTime;
}
float Time::FixedUnscaledDeltaTime() {
    const auto& c = TheClock();
    // Real time covered by one fixed step: 0.02 s at scale 0.5 takes 0.04 s. At scale 0 the plain
    // step is returned, which avoids dividing by zero.
    return c.timeScale > 0 ? c.fixedDeltaTime / c.timeScale : c.fixedDeltaTime;
}
float Time::TimeSinceStart() {
    const auto& c = TheClock();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.scaledTime);
}
float Time::UnscaledTime() {
    return static_cast<float>(TheClock().unscaledTime);
}
float Time::TimeSinceLevelLoad() {
    const auto& c = TheClock();
    return static_cast<float>((c.inFixedStep ? c.fixedTime : c.scaledTime) - c.levelLoadTime);
}
double Time::RealtimeSinceStartup() {
    return TheClock().unscaledTime;
}
float Time::TimeScale() {
    return TheClock().timeScale;
}

void Time::SetTimeScale(float scale) {
    // The isfinite test is needed for NaN, which would pass the comparison with 0 and then spread
    // into what is computed from the scale.
    if (!std::isfinite(scale) || scale < 0) {
        Log::Error("Time scale must be a finite number of at least 0, not {0}", scale);
        return;
    }
    TheClock().timeScale = scale;
}

std::int64_t Time::FrameCount() {
    return TheClock().frameCount;
}
bool Time::InFixedStep() {
    return TheClock().inFixedStep;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        Log::Error("The fixed step must be a positive number of seconds, not {0}", seconds);
        return;
    }
    TheClock().fixedDeltaTime = seconds;
}

}  // namespace Engine
