/*
 * Holds the pedal, steering and boost values that the car reads, and supplies the steering maths
 * and stuck recovery that derived drivers share. Start attaches the driver to its car and copies
 * the tuning; a derived FixedUpdate then sets the controls each physics step. StuckStep and
 * ReverseStep hand over to each other through Reverse and ReverseTimer. The trigger callbacks
 * touch only the boost and the active zone.
 */
#include "game/race/ai/BaseAIControl.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/core/MathExtentions.h"
#include "game/race/GameController.h"
#include "game/race/regime/BaseRaceRegimeEntity.h"
#include "game/settings/GameSettings.h"
#include "game/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

namespace Tarvik {

// Both pedals are written each time, so at least one is 0: -0.4 gives no throttle and 0.4 brake.
void BaseAIControl::SetVertical(float value) {
    acceleration_ = value > 0 ? value : 0.0f;
    brakeReverse_ = -value > 0 ? -value : 0.0f;
}

float BaseAIControl::Horizontal() const {
    return std::clamp(horizontal_, -1.0f, 1.0f);
}

float BaseAIControl::SteerAngleMultiplier(float absAngle) const {
    const auto& curve = BaseAIConfig.SetSteerAngleMultiplayerCurve;
    return curve.Length() == 0 ? 1.0f : curve.Evaluate(absAngle);
}

float BaseAIControl::SteerFor(float angle, float curveAngle) const {
    const float maxAngle = Car ? Car->Steer.MaxSteerAngle : 0.0f;
    if (maxAngle == 0)
        return 0;
    // With a lock of 30 degrees and a curve factor of 1, 15 degrees gives 0.5. The curve is read
    // at curveAngle, which stays the true aim angle when a caller passes full lock as the angle.
    return std::clamp(angle / maxAngle * SteerAngleMultiplier(std::abs(curveAngle)), -1.0f, 1.0f);
}

float BaseAIControl::SignedAngle(Engine::Vector3 from, Engine::Vector3 to) {
    const float lengths = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (lengths < 1e-15f)
        return 0;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = std::clamp(Engine::Vector3::Dot(from, to) / lengths, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * Engine::Mathf::Rad2Deg;
    return Engine::Vector3::Cross(from, to).y >= 0 ? angle : -angle;
}

float BaseAIControl::AngleFromForward(Engine::Vector3 local) {
    return SignedAngle(Engine::Vector3::Forward(), {local.x, 0, local.z});
}

float BaseAIControl::DifficultyFraction() {
    auto* difficulty = SettingsProfile::Game::Difficulty();
    if (!difficulty)
        return 0.5f;
    return MathExtentions::SafeDiv(static_cast<float>(difficulty->Value()),
                                   static_cast<float>(difficulty->MaxValue()));
}

GameController* BaseAIControl::GameController() {
    return Tarvik::GameController::Instance();
}

BaseRaceRegimeEntity* BaseAIControl::RegimeEntity() {
    auto* game = GameController();
    return game ? game->RegimeEntity.Get() : nullptr;
}

void BaseAIControl::ReverseStep() {
    if (ReverseTimer < ReverceTime()) {
        ReverseTimer += Engine::Time::FixedDeltaTime();
        return;
    }
    LastReverceTime = Engine::Time::TimeSinceStart();
    ReverseTimer = 0;
    Reverse = false;
}

bool BaseAIControl::StuckStep(float pedal) {
    if (ReverseTimer < ReverceWaitTime()) {
        ReverseTimer += Engine::Time::FixedDeltaTime();
        return true;
    }
    // With the default 6 s, a car that stopped backing out at 100 s and is stuck again at 105 s is
    // reset; at 107 s it backs out once more.
    if (Engine::Time::TimeSinceStart() - LastReverceTime > BetweenReverceTimeForReset()) {
        // Negates the steering already set in this step, so callers set their controls first.
        SetHorizontal(-Horizontal());
        SetVertical(-pedal);
        ReverseTimer = 0;
        Reverse = true;
        return true;
    }
    SetHorizontal(0);
    SetVertical(0);
    Car->ResetVehicle();
    return false;
}

bool BaseAIControl::TakeCar() {
    Car = GetGameObject().GetComponent<CarController>();
    if (!Car)
        return false;
    Car->SetCarControl(this);
    return true;
}

void BaseAIControl::Start() {
    TakeCar();
    if (AIConfigAsset) {
        BaseAIConfig = AIConfigAsset->AIConfig;
    } else {
        Engine::Log::Error("AIConfig not found");
        BaseAIConfig = Tarvik::BaseAIConfig();
    }
}

void BaseAIControl::OnTriggerEnter(Engine::Collider& other) {
    if (Engine::Time::TimeSinceLevelLoad() < 1)
        return;
    auto* trigger = other.GetGameObject().GetComponent<AITrigger>();
    // A second enter event from the zone already active makes no new draw.
    if (trigger && trigger != ActiveTrigger.Get())
        SetActiveTrigger(trigger);
}

void BaseAIControl::OnTriggerExit(Engine::Collider& other) {
    // Zones can overlap: after entering B from within A, leaving A must not end B.
    if (ActiveTrigger && &other.GetGameObject() == &ActiveTrigger->GetGameObject())
        SetActiveTrigger(nullptr);
}

void BaseAIControl::SetActiveTrigger(AITrigger* trigger) {
    // Runs before ActiveTrigger changes, because the old zone's probability decides whether the
    // boost is cleared.
    if (ActiveTrigger && boost_ && ActiveTrigger->BoostProbability > 0)
        boost_ = false;
    ActiveTrigger = trigger;
    if (trigger && trigger->BoostProbability > 0 && Engine::Random::Value() < trigger->BoostProbability)
        boost_ = true;
}

void ForwardMoveAIControl::Start() {
    TakeCar();
    BaseAIConfig = AIConfigAsset ? AIConfigAsset->AIConfig : Tarvik::BaseAIConfig();
}

void ForwardMoveAIControl::FixedUpdate() {
    SetVertical(1);
}

}  // namespace Tarvik
