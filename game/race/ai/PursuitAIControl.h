#pragma once
// A computer driver that chases one body instead of following a path. It waits with the hand brake on
// until it sees its target (near enough, or straight in its view ahead), then aims at a point ahead of the
// target along the target's velocity and chases it for good, reversing out when stuck.

#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/race/ai/BaseAIControl.h"

#include <optional>

namespace Tarvik {

class PursuitAIControl : public BaseAIControl {
    ENGINE_COMPONENT(PursuitAIControl)

public:
    Engine::Handle<Engine::Rigidbody> TargetRB;  // the body to chase; without one the driver stands still
    Tarvik::PursuitAIConfig PursuitAIConfig;

    Engine::Vector3 TargetPoint;
    Engine::Vector3 TurnPredictionPoint;
    float VisibilityAreaIgnoreObstacleSqr = 0;
    float LastHitTime = 0;
    float StartHitPointDistance = 0;
    std::optional<Engine::RaycastHit> Hit;
    bool InPursuit = false;  // once true it stays true

    // The target speed for a turn-prediction angle of `lookAngle` degrees: full straight ahead, lowest at
    // the look limit, and full again at twice the limit and beyond.
    float TargetSpeed(float lookAngle) const;

    template <class F>
    void Fields(F& f) {
        BaseAIControl::Fields(f);
        f("TargetRB", TargetRB);
    }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void ForwardStep();
    void Sighting();
};

}  // namespace Tarvik
