#pragma once
// The drift opponent: aims at a point shifted to the inside of each bend, throws the car sideways with full
// lock and the hand brake when the aim swings away while it still runs straight, and while grounded bends
// the body's velocity and yaw rate toward the path so that the slide stays on the road.

#include "engine/physics/Physics.h"
#include "game/Balance/GameSettings.h"
#include "game/race/ai/PositioningAIControl.h"

#include <map>
#include <optional>

namespace Tarvik {

class DriftAIControl : public PositioningAIControl {
    ENGINE_COMPONENT(DriftAIControl)

public:
    Tarvik::DriftAIConfig DriftAIConfig;
    GameBalance::AiDifficulty SelectedAiDifficulty;
    float OverrideMaxSpeed = 0;
    float DriftPercentPower = 1;
    float DriftAggressiveness = 1;
    float DriftVelocityCorrector = 0;
    float MaxDriftTime = 0;
    Path::RoutePoint TargetPoint;
    Engine::Vector3 TargetPointResult;
    Engine::Handle<CarController> AheadCar;
    float DistanceToAheadRB = 0;
    float DriftTimer = 0;  // s of sliding without a break
    std::optional<Engine::RaycastHit> MainHit;
    float LastMainHitTime = 0;
    float StartPointDistance = 0;

    float MaxSpeed() const override { return OverrideMaxSpeed; }
    // Draws the strength values for difficulty t (0..1).
    void SelectDifficulty(float t);

    template <class F>
    void Fields(F& f) {
        PositioningAIControl::Fields(f);
    }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void ForwardStep();
    void Ray();
    CarController* CarOfBody(const Engine::RaycastHit& hit);

    std::map<Engine::ObjectId, Engine::Handle<CarController>> CarsDict;
};

}  // namespace Tarvik
