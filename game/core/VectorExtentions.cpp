/*
 * Moves a value towards a moving target with exponential decay, as a closed formula per
 * coordinate.
 */
#include "game/core/VectorExtentions.h"

#include <cmath>

float VectorExtentions::SuperSmoothLerp(float current, float targetOld, float targetCurrent, float time,
                                        float speed) {
    // For example, current 0, a target going from 0 to 1, time 1 and speed 1 give k = 1, f = 1 and
    // a result of about 0.37.
    const float k = time * speed;
    const float f = (targetCurrent - targetOld) / k;
    return (targetCurrent - f) + std::exp(-k) * ((current - targetOld) + f);
}

Engine::Vector3 VectorExtentions::SuperSmoothLerp(Engine::Vector3 current, Engine::Vector3 targetOld,
                                                  Engine::Vector3 targetCurrent, float time, float speed) {
    return {SuperSmoothLerp(current.x, targetOld.x, targetCurrent.x, time, speed),
            SuperSmoothLerp(current.y, targetOld.y, targetCurrent.y, time, speed),
            SuperSmoothLerp(current.z, targetOld.z, targetCurrent.z, time, speed)};
}
