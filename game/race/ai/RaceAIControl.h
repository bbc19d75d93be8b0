#pragma once
// The race opponent: looks ahead along its AI path, sets a target speed from the bend ahead and the car in
// front, holds back or pushes by its lead over the players, swerves into the overtake zones when its front
// rays hit something, and backs out or resets itself when stuck.

#include "engine/math/AnimationCurve.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/Balance/GameSettings.h"
#include "game/race/ai/PositioningAIControl.h"

#include <array>
#include <optional>

namespace Tarvik {

class RaceAIControl : public PositioningAIControl {
    ENGINE_COMPONENT(RaceAIControl)

public:
    bool EnableWaitPlayer = true;
    Tarvik::RaceAIConfig RaceAIConfig;
    // Stopped behind a car that is moving, or itself queued: the stuck clock waits, for QueueWaitLimit
    // seconds of one stop at most.
    bool Queued = false;
    float QueueTimer = 0;
    static constexpr float QueueWaitLimit = 10;
    static constexpr float QueueAheadSpeed = 0.3f;  // m/s of the car ahead that counts as moving
    Engine::Handle<Engine::Rigidbody> TouchingCar;  // the last car in contact ahead of the rear axle
    float TouchingCarTime = -1;
    Engine::AnimationCurve OffsetToPlayerInDistanceTrack;  // m of allowed lead over the race's fraction
    Path::RoutePoint TargetPoint;
    Path::RoutePoint TurnPredictionPoint;
    float CurrentHorizontalOffset = 0;  // m from the path, positive to the right
    Engine::Vector3 HorizontalOffset;
    Engine::Handle<Engine::Rigidbody> AheadRB;
    float DistanceToAheadCollider = 0;
    GameBalance::AiDifficulty SelectedAiDifficulty;
    std::array<std::optional<Engine::RaycastHit>, 3> MainHits;        // front left, right, centre
    std::array<std::optional<Engine::RaycastHit>, 2> AdditionalHits;  // rear left, right
    std::array<Engine::Vector3, 3> MainHitPoints;                     // ray origins in the car's frame
    std::array<Engine::Vector3, 2> AdditionalHitPoints;
    float LastMainHitsTime = 0;
    float LastAdditionalHitsTime = 0;

    // Draws the strength for difficulty t (0..1) and builds the lead curve for the race's length.
    void SelectDifficulty(float t);
    // The target speed after the bend ahead and the car in front, before the pedal.
    float TargetSpeed(float lookAngle, float speed) const;
    // The wait-for-player power at the race's fraction `progress` with `lead` m over the player.
    float WaitPlayerPower(float lead, float progress);

    template <class F>
    void Fields(F& f) {
        PositioningAIControl::Fields(f);
        f("EnableWaitPlayer", EnableWaitPlayer);
    }

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;

private:
    void PlaceRays();
    void ForwardStep();
    void MainRays();
    void AdditionalRays();
    bool QueuedBehindCar() const;
    Engine::Vector3 MainRayDirection(int i) const;
};
}  // namespace Tarvik
