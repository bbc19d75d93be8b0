#pragma once
// A racer's record in a drift race: sliding sideways at speed earns points with a growing multiplier;
// finished drifts are banked into the total, and a hard hit or a reset ends the drift in progress.

#include "engine/scene/Event.h"
#include "game/race/regime/CarStatistics.h"

#include <cstdint>

namespace Engine {
struct Collision;
}

namespace Tarvik {

namespace GameBalance {
class DriftProgressSettings;
}
class VehicleController;

class DriftStatistics : public CarStatistics {
public:
    DriftStatistics(CarController& car, std::string name);
    ~DriftStatistics() override;

    bool InDrift = false;
    float TotalScore = 0;    // banked points
    float BestScore = 0;     // points of the best single drift
    float CurrentScore = 0;  // the drift in progress, multiplier applied
    std::int32_t CurrentMultiplier = 1;
    float DriftTimeProcent = 0;  // entry wait done, or grace time left, 0..1
    Engine::Event<> TotalScoreChanged;
    Engine::Event<bool> InDriftChangedAction;
    std::int32_t DriftDirection = 1;   // -1 or +1, the side of the drift in progress
    float CurrentMultiplierScore = 0;  // unmultiplied points since the multiplier last rose
    float Timer = 0;                   // s of entry wait, or of grace time in a drift
    float WaitEndDriftTime = 0;        // s of grace time of this car

    float OrderValue() const override { return TotalScore + CurrentScore; }
    float MultiplierProcent() const;
    static const GameBalance::DriftProgressSettings& Settings();
    bool NeedCalcelateDriftPoint() const { return !IsWrongDirection(); }
    float AbsCarVelocityAngle() const;

    void UpdateStatistics() override;
    void ForceEndGame() override;
    void InDriftUpdate();
    void SetDrift(bool value);
    void EndDrift();
    void CollisionCar(VehicleController& car, const Engine::Collision& collision);
    void ForceEndDrift(bool withPredictionToFinish);

private:
    Engine::EventToken resetToken_;
    Engine::EventToken collisionToken_;
};

}  // namespace Tarvik
