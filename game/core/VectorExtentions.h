#pragma once
// Vector helpers and the exponential follow filter for moving targets.

#include "engine/math/Vector.h"

class VectorExtentions {
public:
    static Engine::Vector3 ZeroHeight(Engine::Vector3 vector) { return {vector.x, 0.0f, vector.z}; }

    // Follows a target that moved from targetOld to targetCurrent during `time` at rate `speed`, without a
    // lag that grows with the target's speed. Needs time > 0 and speed > 0.
    static float SuperSmoothLerp(float current, float targetOld, float targetCurrent, float time,
                                 float speed);
    // The float rule applied to x, y and z separately.
    static Engine::Vector3 SuperSmoothLerp(Engine::Vector3 current, Engine::Vector3 targetOld,
                                           Engine::Vector3 targetCurrent, float time, float speed);
};
