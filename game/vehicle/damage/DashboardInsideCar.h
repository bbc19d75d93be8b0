#pragma once
// The gauges inside the car: speed and rev needles. A broken dashboard keeps its needles where they were.

#include "engine/scene/GameObject.h"
#include "game/vehicle/damage/DamageableObject.h"

namespace Tarvik {

class CarController;

class DashboardInsideCar : public DamageableObject {
    ENGINE_COMPONENT(DashboardInsideCar)
public:
    Engine::Handle<Engine::GameObject> SpeedArrow;
    float MaxSpeed = 280;  // m/s at full scale
    float MinSpeedAngle = 30;
    float MaxSpeedAngle = 240;
    Engine::Handle<Engine::GameObject> RPMArrow;
    float MinRPMAngle = 30;
    float MaxRPMAngle = 240;
    Engine::Handle<CarController> Car;  // the car above it, found when it starts

    // Needle angle for a reading: min + (max - min) * clamp01(value / full), min when full is 0.
    static float NeedleAngle(float value, float full, float minAngle, float maxAngle);

    template <class F>
    void Fields(F& f) {
        DamageableObject::Fields(f);
        f("SpeedArrow", SpeedArrow);
        f("MaxSpeed", MaxSpeed);
        f("MinSpeedAngle", MinSpeedAngle);
        f("MaxSpeedAngle", MaxSpeedAngle);
        f("RPMArrow", RPMArrow);
        f("MinRPMAngle", MinRPMAngle);
        f("MaxRPMAngle", MaxRPMAngle);
    }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    CarController* GetCar() const;
};

}  // namespace Tarvik
