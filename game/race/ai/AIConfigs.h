#pragma once
// Tuning of the computer drivers: the record every driver shares and the extra records of each kind, with
// the content assets that hold them. A driver tells its kind's record by the asset's type.

#include "engine/assets/Asset.h"
#include "engine/math/AnimationCurve.h"

#include <cstdint>

namespace Tarvik {

// Speeds in m/s, distances in m, angles in degrees, times in s.
struct BaseAIConfig {
    float MaxSpeed = 80;
    float MinSpeed = 6;
    // Factor on the steering output over the absolute steering angle; no keys counts as 1.
    Engine::AnimationCurve SetSteerAngleMultiplayerCurve;
    float OffsetToTargetPoint = 5;
    float SpeedFactorToTargetPoint = 0.5f;
    float OffsetTurnPrediction = 11;
    float SpeedFactorToTurnPrediction = 0.6f;
    float MinLookAngleSppedFactor = 20;  // look angle up to which the full target speed applies
    float MaxLookAngleSppedFactor = 30;  // look angle from which the target speed is at its lowest
    float ReverceWaitTime = 2;
    float ReverceTime = 2;
    float BetweenReverceTimeForReset = 6;

    template <class F>
    void Fields(F& f) {
        f("MaxSpeed", MaxSpeed);
        f("MinSpeed", MinSpeed);
        f("SetSteerAngleMultiplayerCurve", SetSteerAngleMultiplayerCurve);
        f("OffsetToTargetPoint", OffsetToTargetPoint);
        f("SpeedFactorToTargetPoint", SpeedFactorToTargetPoint);
        f("OffsetTurnPrediction", OffsetTurnPrediction);
        f("SpeedFactorToTurnPrediction", SpeedFactorToTurnPrediction);
        f("MinLookAngleSppedFactor", MinLookAngleSppedFactor);
        f("MaxLookAngleSppedFactor", MaxLookAngleSppedFactor);
        f("ReverceWaitTime", ReverceWaitTime);
        f("ReverceTime", ReverceTime);
        f("BetweenReverceTimeForReset", BetweenReverceTimeForReset);
    }
};

struct RaceAIConfig {
    float ObstacleHitDistance = 15;
    float HitPointHeight = 0.5f;
    std::int32_t ObstacleHitMask = 256;  // cars only
    float ChangeHorizontalOffsetSpeed = 3;
    float OffsetForMainHitPoints = 0.7f;
    float OffsetForMainHitDirections = 0.8f;
    float OffsetForAdditionalHitPoints = 1.2f;
    float MainHitDellayTime = 0.4f;
    float AdditionalHitDellayTime = 0.6f;

    template <class F>
    void Fields(F& f) {
        f("ObstacleHitDistance", ObstacleHitDistance);
        f("HitPointHeight", HitPointHeight);
        f("ObstacleHitMask", ObstacleHitMask);
        f("ChangeHorizontalOffsetSpeed", ChangeHorizontalOffsetSpeed);
        f("OffsetForMainHitPoints", OffsetForMainHitPoints);
        f("OffsetForMainHitDirections", OffsetForMainHitDirections);
        f("OffsetForAdditionalHitPoints", OffsetForAdditionalHitPoints);
        f("MainHitDellayTime", MainHitDellayTime);
        f("AdditionalHitDellayTime", AdditionalHitDellayTime);
    }
};

struct DriftAIConfig {
    float ObstacleHitDistance = 15;
    float HitPointHeight = 0.5f;
    std::int32_t ObstacleHitMask = 256;
    float HitDellayTime = 0.5f;

    template <class F>
    void Fields(F& f) {
        f("ObstacleHitDistance", ObstacleHitDistance);
        f("HitPointHeight", HitPointHeight);
        f("ObstacleHitMask", ObstacleHitMask);
        f("HitDellayTime", HitDellayTime);
    }
};

struct PursuitAIConfig {
    std::int32_t ObstacleHitMask = 179457;  // ground, cars and props
    float HitPointHeight = 0.5f;
    float VisibilityArea = 150;
    float VisibilityAreaIgnoreObstacle = 30;
    float HitDellayTime = 5;

    template <class F>
    void Fields(F& f) {
        f("ObstacleHitMask", ObstacleHitMask);
        f("HitPointHeight", HitPointHeight);
        f("VisibilityArea", VisibilityArea);
        f("VisibilityAreaIgnoreObstacle", VisibilityAreaIgnoreObstacle);
        f("HitDellayTime", HitDellayTime);
    }
};

class BaseAIConfigAsset : public Engine::Asset {
    ENGINE_ASSET(BaseAIConfigAsset)
public:
    BaseAIConfig AIConfig;

    template <class F>
    void Fields(F& f) {
        f("AIConfig", AIConfig);
    }
};

class RaceAIConfigAsset final : public BaseAIConfigAsset {
    ENGINE_ASSET(RaceAIConfigAsset)
public:
    Tarvik::RaceAIConfig RaceAIConfig;

    template <class F>
    void Fields(F& f) {
        BaseAIConfigAsset::Fields(f);
        f("RaceAIConfig", RaceAIConfig);
    }
};

class DriftAIConfigAsset final : public BaseAIConfigAsset {
    ENGINE_ASSET(DriftAIConfigAsset)
public:
    Tarvik::DriftAIConfig DriftAIConfig;

    template <class F>
    void Fields(F& f) {
        BaseAIConfigAsset::Fields(f);
        f("DriftAIConfig", DriftAIConfig);
    }
};

class PursuitAIConfigAsset final : public BaseAIConfigAsset {
    ENGINE_ASSET(PursuitAIConfigAsset)
public:
    Tarvik::PursuitAIConfig PursuitAIConfig;

    template <class F>
    void Fields(F& f) {
        BaseAIConfigAsset::Fields(f);
        f("PursuitAIConfig", PursuitAIConfig);
    }
};

// Registers the tuning assets by type name.
void RegisterAIConfigTypes();

}  // namespace Tarvik
