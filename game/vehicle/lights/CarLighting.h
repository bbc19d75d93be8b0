#pragma once
// The brake glow of a car (or a trailer): while the driver brakes, "_BrakeEmissionForce" in the selected
// body kit's block rises to 1 over a quarter of a second, and falls back when the brake is released. The
// tail lamps are renderers of the kit whose lamp material glows with it. The main-light operations exist
// for the player's light input and do nothing.

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Engine {
class MeshRenderer;
}

namespace Tarvik {

class CarController;
class BodyCarPart;

enum class LightType { Main = 0, Brake = 1, Reverse = 2, TurnLeft = 3, TurnRight = 4, Alarm = 5 };

class CarLighting : public Engine::Component {
    ENGINE_COMPONENT(CarLighting)
public:
    float SwitchLeghtsSpeed = 4;  // change of the brake value per second
    Engine::Handle<CarController> Car;
    Engine::Handle<BodyCarPart> Body;  // the selected kit, whose block the glow shares
    Engine::Handle<Engine::MeshRenderer> BodyRenderer;
    int BrakeForcePropertyID = 0;
    bool InBrake = false;
    float BrakeForce = 0;  // 0..1

    void SetActiveBrake(bool on);
    // Only Brake has an effect.
    void SetActiveLight(LightType type, bool on);
    void SetActiveMainLights(bool) {}
    void SwitchMainLights() {}
    void SwithOffAllLights() { SetActiveBrake(false); }

    template <class F>
    void Fields(F&) {}

    void Start() override;
    void Update() override;

private:
    Engine::Routine Fade(float target);
    void WriteBrakeForce();
    Engine::RoutineHandle fade_;
};

}  // namespace Tarvik
