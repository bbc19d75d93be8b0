#pragma once
// The computer drivers' common base: the port the car reads every physics step, the shared tuning, and
// boost zones. On start a driver becomes the control of the car on its own object.

#include "engine/scene/Component.h"
#include "game/race/ai/AIConfigs.h"
#include "game/vehicle/ICarControl.h"

#include <memory>

namespace Tarvik {

class CarController;
class GameController;
class BaseRaceRegimeEntity;

// A trigger volume in which computer cars may fire their boost.
class AITrigger : public Engine::Component {
    ENGINE_COMPONENT(AITrigger)

public:
    float BoostProbability = 0;  // 0..1, one draw per entry

    bool Boost() const { return BoostProbability > 0; }

    template <class F>
    void Fields(F& f) {
        f("BoostProbability", BoostProbability);
    }
};

class BaseAIControl : public Engine::Component, public ICarControl {
    ENGINE_COMPONENT(BaseAIControl)

public:
    std::shared_ptr<BaseAIConfigAsset> AIConfigAsset;
    Engine::Handle<CarController> Car;
    Engine::Handle<AITrigger> ActiveTrigger;
    // Backing out of a stop: whether it is, for how long it has (or, before, how long it has stood stuck),
    // and when it last stopped backing out.
    bool Reverse = false;
    float ReverseTimer = 0;
    float LastReverceTime = 0;

    // --- The port ---
    float Acceleration() const override { return acceleration_; }
    float BrakeReverse() const override { return brakeReverse_; }
    float Horizontal() const override;  // clamped to -1..1
    bool HandBrake() const override { return handBrake_; }
    bool Boost() const override { return boost_; }
    // Throttle minus brake; writing splits the sign into the two pedals.
    float Vertical() const { return acceleration_ - brakeReverse_; }
    void SetVertical(float value);
    void SetAcceleration(float value) { acceleration_ = value; }
    void SetBrakeReverse(float value) { brakeReverse_ = value; }
    void SetHorizontal(float value) { horizontal_ = value; }
    void SetHandBrake(bool value) { handBrake_ = value; }
    void SetBoost(bool value) { boost_ = value; }

    // --- Tuning shortcuts ---
    virtual float MaxSpeed() const { return BaseAIConfig.MaxSpeed; }
    float MinSpeed() const { return BaseAIConfig.MinSpeed; }
    float ReverceWaitTime() const { return BaseAIConfig.ReverceWaitTime; }
    float ReverceTime() const { return BaseAIConfig.ReverceTime; }
    float BetweenReverceTimeForReset() const { return BaseAIConfig.BetweenReverceTimeForReset; }
    float OffsetToTargetPoint() const { return BaseAIConfig.OffsetToTargetPoint; }
    float SpeedFactorToTargetPoint() const { return BaseAIConfig.SpeedFactorToTargetPoint; }
    float OffsetTurnPrediction() const { return BaseAIConfig.OffsetTurnPrediction; }
    float SpeedFactorToTurnPrediction() const { return BaseAIConfig.SpeedFactorToTurnPrediction; }
    float MaxLookAngleSppedFactor() const { return BaseAIConfig.MaxLookAngleSppedFactor; }
    float MinLookAngleSppedFactor() const { return BaseAIConfig.MinLookAngleSppedFactor; }
    const Engine::AnimationCurve& SetSteerAngleMultiplayerCurve() const {
        return BaseAIConfig.SetSteerAngleMultiplayerCurve;
    }
    // The steering factor at |angle| degrees; a curve without keys gives 1.
    float SteerAngleMultiplier(float absAngle) const;

    const Tarvik::BaseAIConfig& Config() const { return BaseAIConfig; }

    // Degrees from `from` to `to`, positive turning right about world up; 0 when either is (nearly) zero.
    static float SignedAngle(Engine::Vector3 from, Engine::Vector3 to);
    // The same for a point in the car's frame, seen from above against the car's forward.
    static float AngleFromForward(Engine::Vector3 local);

    // The difficulty setting as 0..1 (the middle without settings), read once by a driver when it starts.
    static float DifficultyFraction();

    // The race scene's driver and its regime; none outside a race.
    static Tarvik::GameController* GameController();
    static BaseRaceRegimeEntity* RegimeEntity();

    // Leaves the current boost zone (clearing a boost fired there) and enters `trigger`, drawing once.
    void SetActiveTrigger(AITrigger* trigger);

    template <class F>
    void Fields(F& f) {
        f("AIConfigAsset", AIConfigAsset);
    }

protected:
    Tarvik::BaseAIConfig BaseAIConfig;

    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    // Makes this the control of the car on the same object; false without a car.
    bool TakeCar();
    // Steering output for an angle of `angle` degrees toward the aim, through the steering curve.
    float SteerFor(float angle, float curveAngle) const;
    // A step of backing out: after ReverceTime seconds of it the driver goes forward again.
    void ReverseStep();
    // A step of a car that should be moving and stands: once it has stood for ReverceWaitTime seconds it
    // backs out, steering the other way with the pedal turned round (`pedal` forward becomes as much
    // reverse), or, having backed out within the last BetweenReverceTimeForReset seconds, is put back on
    // the track. True when the step is done (still waiting, or just started backing out); false after a
    // reset, and the caller goes on.
    bool StuckStep(float pedal);

private:
    float acceleration_ = 0;
    float brakeReverse_ = 0;
    float horizontal_ = 0;
    bool handBrake_ = false;
    bool boost_ = false;
};

// Full throttle and nothing else, from the moment it starts.
class ForwardMoveAIControl : public BaseAIControl {
    ENGINE_COMPONENT(ForwardMoveAIControl)

public:
    template <class F>
    void Fields(F& f) {
        BaseAIControl::Fields(f);
    }

protected:
    // The straight driver reads no tuning, so a car without any is no fault: the defaults stand, unreported.
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace Tarvik
