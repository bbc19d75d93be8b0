#pragma once
// The state behind Time: advanced by the frame loop only.

#include <cstdint>

namespace Engine::Detail {

struct Clock {
    // Seconds since the process started (or the last reset); doubles so that hours of play keep their
    // precision.
    double scaledTime = 0;
    double unscaledTime = 0;
    double fixedTime = 0;  // scaled time of the current or last physics step
    double levelLoadTime = 0;
    double accumulator = 0;  // scaled time owed to physics steps
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;
    int maxStepsPerFrame = 10;
};

Clock& TheClock();
void ResetClock();

}  // namespace Engine::Detail
