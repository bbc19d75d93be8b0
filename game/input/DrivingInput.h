#pragma once
// The driving action sets share one map "Input" with the same 15 actions in the same order; the
// key-binding profiles pair player 1's and player 2's actions by that order and address bindings by their
// position within an action.

#include "game/input/ActionSetWrapper.h"
#include "game/input/MainMenuInput.h"

#include <string_view>

#define TARVIK_DRIVING_ACTIONS(X) \
    X(Acceleration)               \
    X(BrakeReverse)               \
    X(SteerLeft)                  \
    X(SteerRight)                 \
    X(HandBrake)                  \
    X(Boost)                      \
    X(NextGear)                   \
    X(PrevGear)                   \
    X(Lights)                     \
    X(LeftTurnSignal)             \
    X(RightTurnSignal)            \
    X(Alarm)                      \
    X(ResetCar)                   \
    X(ChangeView)                 \
    X(ViewDelta)

namespace Tarvik {

class DrivingInput : public ActionSetWrapper {
public:
    class IInputActions {
    public:
        virtual ~IInputActions() = default;
        TARVIK_DRIVING_ACTIONS(TARVIK_ACTION_CALLBACK)
    };

#define TARVIK_DRIVING_ACCESSOR(Name)     \
    Engine::InputAction& Name() const {   \
        return *wrapper_->m_Input_##Name; \
    }
    class InputActions : public ActionMapView {
    public:
        explicit InputActions(DrivingInput& wrapper) : ActionMapView(*wrapper.m_Input), wrapper_(&wrapper) {}
        TARVIK_DRIVING_ACTIONS(TARVIK_DRIVING_ACCESSOR)
        void SetCallbacks(IInputActions* instance) const;

    private:
        DrivingInput* wrapper_;
    };
#undef TARVIK_DRIVING_ACCESSOR

    InputActions Input() {
        return InputActions(*this);
    }

    const Engine::InputControlScheme& KeyboardScheme() const {
        return Scheme(m_KeyboardSchemeIndex, "Keyboard");
    }
    const Engine::InputControlScheme& GamepadScheme() const {
        return Scheme(m_GamepadSchemeIndex, "Gamepad");
    }

protected:
    DrivingInput(std::string_view document, std::string_view documentName);

private:
#define TARVIK_DRIVING_FIELD(Name) Engine::InputAction* m_Input_##Name = nullptr;
    Engine::InputActionMap* m_Input = nullptr;
    TARVIK_DRIVING_ACTIONS(TARVIK_DRIVING_FIELD)
#undef TARVIK_DRIVING_FIELD
    mutable int m_KeyboardSchemeIndex = -1;
    mutable int m_GamepadSchemeIndex = -1;
    IInputActions* m_InputActionsCallbackInterface = nullptr;
    ActionCallbacks inputCallbacks_;
};

// Player 1, also the only player outside split screen: keyboard, gamepad and steering wheel.
class P1Input : public DrivingInput {
public:
    P1Input();
    static std::string_view Document();
    const Engine::InputControlScheme& SteeringWheelScheme() const {
        return Scheme(m_SteeringWheelSchemeIndex, "SteeringWheel");
    }

private:
    mutable int m_SteeringWheelSchemeIndex = -1;
};

// Player 2 in split screen: the numeric keypad and a gamepad.
class P2Input : public DrivingInput {
public:
    P2Input();
    static std::string_view Document();
};

}  // namespace Tarvik
