/*
 * Splits the signed throttle axis into two non-negative pedal values, limits steering to -1..1,
 * and on start registers itself as driver with the car controller on its own object.
 */
#include "game/race/BaseAIControl.h"

#include "engine/scene/GameObject.h"
#include "game/vehicle/CarController.h"

#include <algorithm>

namespace Tarvik {

float BaseAIControl::Acceleration() const {
    return Vertical > 0 ? Vertical : 0.0f;
}

float BaseAIControl::BrakeReverse() const {
    return Vertical < 0 ? -Vertical : 0.0f;
}

float BaseAIControl::Horizontal() const {
    return std::clamp(SteerInput, -1.0f, 1.0f);
}

void BaseAIControl::Start() {
    if (auto* car = GetGameObject().GetComponent<CarController>())
        car->SetCarControl(this);
}

}  // namespace Tarvik
