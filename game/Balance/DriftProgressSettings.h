#pragma once
// Drift scoring values, read by the race flow's drift statistics.

#include "engine/assets/Asset.h"

#include <cstdint>

namespace Tarvik::GameBalance {

class DriftProgressSettings final : public Engine::Asset {
    ENGINE_ASSET(DriftProgressSettings)
public:
    std::int32_t LoseDriftMask = 0;    // layers whose contact ends a drift
    float RelativeVelocityFoLose = 2;  // m/s of such a contact that ends it
    float WaitDriftTime = 0.5f;        // seconds the conditions must hold before a drift counts
    float WaitEndDriftTime = 2;        // seconds outside them before a player's drift ends
    float WaitEndDriftTimeAI = 4;      // the same for a computer driver
    float MinAngle = 20;               // degrees, exclusive
    float MaxAngle = 90;
    float MinSpeed = 5;
    float ScorePerMeter = 20;  // at the full angle
    std::int32_t MaxMultiplier = 25;
    float MinScoreForIncMultiplier = 1000;
    float MoneyForDriftMultiplier = 0.004f;  // money per point; not read

    template <class F>
    void Fields(F& f) {
        f("LoseDriftMask", LoseDriftMask);
        f("RelativeVelocityFoLose", RelativeVelocityFoLose);
        f("WaitDriftTime", WaitDriftTime);
        f("WaitEndDriftTime", WaitEndDriftTime);
        f("WaitEndDriftTimeAI", WaitEndDriftTimeAI);
        f("MinAngle", MinAngle);
        f("MaxAngle", MaxAngle);
        f("MinSpeed", MinSpeed);
        f("ScorePerMeter", ScorePerMeter);
        f("MaxMultiplier", MaxMultiplier);
        f("MinScoreForIncMultiplier", MinScoreForIncMultiplier);
        f("MoneyForDriftMultiplier", MoneyForDriftMultiplier);
    }
};

}  // namespace Tarvik::GameBalance
