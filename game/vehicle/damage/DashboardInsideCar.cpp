/*
 * Turns the car's speed and engine revs into needle rotations on each update. The car is looked up
 * once at start; a dead dashboard or a missing car skips the update, which leaves the needles
 * standing. Disabling the component puts both back at their minimum angles.
 */
#include "game/vehicle/damage/DashboardInsideCar.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/vehicle/CarController.h"

#include <cmath>

namespace Tarvik {

float DashboardInsideCar::NeedleAngle(float value, float full, float minAngle, float maxAngle) {
    // With angles from 30 to 240, a reading of 140 out of 280 gives t = 0.5 and 135 degrees.
    float t = full != 0 ? Engine::Mathf::Clamp01(value / full) : 0.0f;
    // A NaN that comes through the clamp would otherwise go on into the needle's rotation.
    if (std::isnan(t))
        t = 0;
    return minAngle + (maxAngle - minAngle) * t;
}

namespace {

void SetNeedle(const Engine::Handle<Engine::GameObject>& needle, float degrees) {
    if (Engine::GameObject* o = needle.Get())
        o->GetTransform().SetLocalRotation(
            Engine::Quaternion::AngleAxis(degrees, Engine::Vector3::Forward()));
}

}  // namespace

CarController* DashboardInsideCar::GetCar() const {
    return Car.Get();
}

void DashboardInsideCar::Start() {
    CarController* car = GetGameObject().GetComponentInParent<CarController>(true);
    Car = car;
    // Computer drivers have no one to read the gauges.
    if (car != nullptr && car->IsAI)
        Engine::Destroy(GetGameObject());
}

void DashboardInsideCar::Update() {
    const CarController* car = GetCar();
    if (IsDead() || car == nullptr)
        return;
    SetNeedle(SpeedArrow, NeedleAngle(car->CurrentSpeed, MaxSpeed, MinSpeedAngle, MaxSpeedAngle));
    SetNeedle(RPMArrow, NeedleAngle(car->EngineRPM, car->Engine.MaxRPM, MinRPMAngle, MaxRPMAngle));
}

void DashboardInsideCar::OnDisable() {
    SetNeedle(SpeedArrow, MinSpeedAngle);
    SetNeedle(RPMArrow, MinRPMAngle);
}

}  // namespace Tarvik
