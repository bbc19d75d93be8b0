/*
 * Interpolates the force-feedback period by speed.
 */
#include "game/vehicle/ground/GroundConfig.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace Tarvik {

float GroundConfig::ForceFeedbackPereodicConfig::Period(float speed) const {
    // With MaxSpeed 20, MaxPeriod 100 and MinPeriod 20, a speed of 5 gives t = 0.25 and a period
    // of 80.
    float t = MaxSpeed != 0 ? Engine::Mathf::Clamp01(speed / MaxSpeed) : 0.0f;
    if (std::isnan(t))
        t = 0;
    return MaxPeriod + t * (MinPeriod - MaxPeriod);
}

}  // namespace Tarvik
