/*
 * Sorts the lamps found under the car into groups by kind and switches whole groups at once. Brake
 * lamps follow the car's brake, polled in Update; reverse lamps follow its gear-change event; main
 * lamps and turn signals wait for callers. Turn signals run as one blinking routine at a time, and
 * CurrentTurnsState remembers its mode. Listeners hear of changes through OnSetActiveLight, but
 * not of each blink.
 */
#include "game/vehicle/lights/CarLightingOld.h"

#include "engine/scene/GameObject.h"
#include "game/vehicle/CarController.h"

namespace Tarvik {

void CarLightingOld::Start() {
    for (LightObject* lamp : GetGameObject().GetComponentsInChildren<LightObject>(true)) {
        switch (lamp->CarLightType) {
            case CarLightType::Main:
                MainLights.emplace_back(lamp);
                break;
            case CarLightType::Brake:
                BrakeLights.emplace_back(lamp);
                break;
            case CarLightType::TurnLeft:
                LeftTurnLights.emplace_back(lamp);
                break;
            case CarLightType::TurnRight:
                RightTurnLights.emplace_back(lamp);
                break;
            case CarLightType::Reverse:
                ReverseLights.emplace_back(lamp);
                break;
        }
    }
    SetCar(GetGameObject().GetComponent<CarController>());
    for (const auto* group : {&MainLights, &ReverseLights, &BrakeLights, &LeftTurnLights, &RightTurnLights})
        for (const auto& handle : *group)
            if (LightObject* lamp = handle.Get())
                lamp->TryInitSoftSwitch();
}

CarController* CarLightingOld::Car() const {
    return car_.Get();
}

void CarLightingOld::SetCar(CarController* car) {
    // The previous car is unsubscribed and the reverse lamps put out, as its gear events would
    // otherwise keep driving them.
    if (CarController* previous = car_.Get()) {
        previous->OnChangeGearAction.Remove(gearToken_);
        SetActiveReverse(false);
    }
    car_ = car;
    // Only a negative gear lights the reverse lamps: -1 turns them on, 0 and 1 turn them off.
    if (car != nullptr)
        gearToken_ = car->OnChangeGearAction.Add(*this, [this](int gear) { SetActiveReverse(gear < 0); });
}

// The gear callback holds a pointer to this component, so it is removed from a car that may live
// on.
void CarLightingOld::OnDestroy() {
    if (CarController* car = car_.Get())
        car->OnChangeGearAction.Remove(gearToken_);
}

void CarLightingOld::Update() {
    const CarController* car = car_.Get();
    const bool braking = car != nullptr && car->CurrentBrake > 0;
    // Only changes are passed on, so listeners hear one event per press or release.
    if (braking != InBrake) {
        InBrake = braking;
        SetActiveBrake(braking);
    }
}

// Handles whose lamp is gone are skipped. The switch is unforced, so soft lamps fade instead of
// jumping.
void CarLightingOld::SwitchAll(const std::vector<Engine::Handle<LightObject>>& lamps, bool on) {
    for (const auto& handle : lamps)
        if (LightObject* lamp = handle.Get())
            lamp->Switch(on, false);
}

void CarLightingOld::SetActiveMainLights(bool on) {
    SwitchAll(MainLights, on);
    OnSetActiveLight.SafeInvoke(LightType::Main, on);
}

void CarLightingOld::SetActiveBrake(bool on) {
    SwitchAll(BrakeLights, on);
    OnSetActiveLight.SafeInvoke(LightType::Brake, on);
}

void CarLightingOld::SetActiveReverse(bool on) {
    SwitchAll(ReverseLights, on);
    OnSetActiveLight.SafeInvoke(LightType::Reverse, on);
}

void CarLightingOld::SwitchMainLights() {
    if (MainLights.empty())
        return;
    // The first lamp speaks for the group: if it is lit the request is off, otherwise on. A first
    // lamp that no longer exists counts as unlit.
    const LightObject* first = MainLights.front().Get();
    SetActiveMainLights(!(first != nullptr && first->LightIsOn()));
}

void CarLightingOld::SetActiveLight(LightType type, bool on) {
    switch (type) {
        case LightType::Main:
            SetActiveMainLights(on);
            break;
        case LightType::Brake:
            SetActiveBrake(on);
            break;
        case LightType::Reverse:
            SetActiveReverse(on);
            break;
        // The turn signals toggle.
        case LightType::TurnLeft:
            TurnsEnable(TurnsStates::Left);
            break;
        case LightType::TurnRight:
            TurnsEnable(TurnsStates::Right);
            break;
        case LightType::Alarm:
            TurnsEnable(TurnsStates::Alarm);
            break;
    }
}

void CarLightingOld::TurnsEnable(TurnsStates state) {
    TurnsDisable();
    // Asking for the running mode again turns it off: Left then Left ends in Off, while Left then
    // Right goes straight to Right.
    if (state == CurrentTurnsState) {
        if (state == TurnsStates::Left)
            OnSetActiveLight.SafeInvoke(LightType::TurnLeft, false);
        else if (state == TurnsStates::Right)
            OnSetActiveLight.SafeInvoke(LightType::TurnRight, false);
        else if (state == TurnsStates::Alarm)
            OnSetActiveLight.SafeInvoke(LightType::Alarm, false);
        CurrentTurnsState = TurnsStates::Off;
        return;
    }
    CurrentTurnsState = state;
    TurnsCotoutine = StartRoutine(Blink(state));
}

// Leaves CurrentTurnsState as it was, so TurnsEnable can still compare the request with the mode
// just stopped.
void CarLightingOld::TurnsDisable() {
    StopRoutine(TurnsCotoutine);
    SwitchAll(ActiveTurns, false);
}

Engine::Routine CarLightingOld::Blink(TurnsStates state) {
    // The blinking lamps are kept in a member so that TurnsDisable can put them out when the
    // routine is stopped in its lit half.
    ActiveTurns.clear();
    switch (state) {
        case TurnsStates::Left:
            ActiveTurns = LeftTurnLights;
            OnSetActiveLight.SafeInvoke(LightType::TurnLeft, true);
            break;
        case TurnsStates::Right:
            ActiveTurns = RightTurnLights;
            OnSetActiveLight.SafeInvoke(LightType::TurnRight, true);
            break;
        case TurnsStates::Alarm:
            ActiveTurns = LeftTurnLights;
            ActiveTurns.insert(ActiveTurns.end(), RightTurnLights.begin(), RightTurnLights.end());
            OnSetActiveLight.SafeInvoke(LightType::Alarm, true);
            break;
        case TurnsStates::Off:
            break;
    }
    // One blink is two waits, so a half time of 0.5 s repeats once a second. The loop has no exit
    // and runs until the routine is stopped.
    for (;;) {
        SwitchAll(ActiveTurns, true);
        auto on = Engine::Wait::Seconds(TurnsSwitchHalfRepeatTime);
        co_await on;
        SwitchAll(ActiveTurns, false);
        auto off = Engine::Wait::Seconds(TurnsSwitchHalfRepeatTime);
        co_await off;
    }
}

void CarLightingOld::SwithOffAllLights() {
    SetActiveMainLights(false);
    SetActiveBrake(false);
    SetActiveReverse(false);
    TurnsEnable(TurnsStates::Off);
}

}  // namespace Tarvik
