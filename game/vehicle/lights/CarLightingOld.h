#pragma once
// The lamp controller of a car: it groups the car's lamps by kind and drives the brake lamps from the brake,
// the reverse lamps from the gear, and the main lamps and turn signals (with hazard blinking) on request.

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Routine.h"
#include "game/vehicle/lights/CarLighting.h"
#include "game/vehicle/lights/LightObject.h"

#include <vector>

namespace Tarvik {

class CarController;

enum class TurnsStates { Off = 0, Left = 1, Right = 2, Alarm = 3 };

class CarLightingOld : public Engine::Component {
    ENGINE_COMPONENT(CarLightingOld)
public:
    float TurnsSwitchHalfRepeatTime = 0.5f;
    std::vector<Engine::Handle<LightObject>> MainLights, LeftTurnLights, RightTurnLights, BrakeLights,
        ReverseLights;
    bool InBrake = false;
    std::vector<Engine::Handle<LightObject>> ActiveTurns;
    TurnsStates CurrentTurnsState = TurnsStates::Off;
    Engine::Event<LightType, bool> OnSetActiveLight;

    CarController* Car() const;
    void SetCar(CarController* car);

    void SetActiveLight(LightType type, bool on);
    void SetActiveMainLights(bool on);
    void SetActiveBrake(bool on);
    void SetActiveReverse(bool on);
    void TurnsEnable(TurnsStates state);
    void TurnsDisable();
    void SwitchMainLights();
    void SwithOffAllLights();

    template <class F>
    void Fields(F& f) {
        f("TurnsSwitchHalfRepeatTime", TurnsSwitchHalfRepeatTime);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine Blink(TurnsStates state);
    static void SwitchAll(const std::vector<Engine::Handle<LightObject>>& lamps, bool on);
    Engine::Handle<CarController> car_;
    Engine::EventToken gearToken_;
    Engine::RoutineHandle TurnsCotoutine;
};

}  // namespace Tarvik
