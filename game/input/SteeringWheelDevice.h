#pragma once
// Steering wheels read from raw HID reports. The generic layout matches no device: it is the common base
// that "<SteeringWheelDevice>/..." paths name, so they also reach the Fanatec wheel, whose layout matches
// HID devices of the manufacturer "Fanatec".

#include "engine/input/InputDevice.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

class SteeringWheelDevice : public Engine::InputDevice {
public:
    static constexpr std::string_view LayoutName = "SteeringWheelDevice";

    // Registers both layouts, before anything reads the wheel state; wheels connected before then are
    // recognised from that moment. Again after the input system was reset; otherwise it does nothing.
    static void RegisterLayouts();

    // The wheel that became current last, or none.
    static SteeringWheelDevice* current();
    // Every added wheel, in the order they were added.
    static const std::vector<SteeringWheelDevice*>& SteeringWheels();

    // Controls, filled by the layouts that declare them (the Fanatec one); none on the generic layout.
    Engine::InputControl* Dpad = nullptr;
#define TARVIK_WHEEL_BUTTON(n)                \
    Engine::InputControl* Button##n() const { \
        return buttons_[n - 1];               \
    }
    TARVIK_WHEEL_BUTTON(1)
    TARVIK_WHEEL_BUTTON(2)
    TARVIK_WHEEL_BUTTON(3)
    TARVIK_WHEEL_BUTTON(4)
    TARVIK_WHEEL_BUTTON(5)
    TARVIK_WHEEL_BUTTON(6)
    TARVIK_WHEEL_BUTTON(7)
    TARVIK_WHEEL_BUTTON(8)
    TARVIK_WHEEL_BUTTON(9)
    TARVIK_WHEEL_BUTTON(10)
    TARVIK_WHEEL_BUTTON(11)
    TARVIK_WHEEL_BUTTON(12)
    TARVIK_WHEEL_BUTTON(13)
    TARVIK_WHEEL_BUTTON(14)
    TARVIK_WHEEL_BUTTON(15)
    TARVIK_WHEEL_BUTTON(16)
    TARVIK_WHEEL_BUTTON(17)
    TARVIK_WHEEL_BUTTON(18)
    TARVIK_WHEEL_BUTTON(19)
    TARVIK_WHEEL_BUTTON(20)
    TARVIK_WHEEL_BUTTON(21)
    TARVIK_WHEEL_BUTTON(22)
    TARVIK_WHEEL_BUTTON(23)
    TARVIK_WHEEL_BUTTON(24)
    TARVIK_WHEEL_BUTTON(25)
    TARVIK_WHEEL_BUTTON(26)
    TARVIK_WHEEL_BUTTON(27)
    TARVIK_WHEEL_BUTTON(28)
    TARVIK_WHEEL_BUTTON(29)
    TARVIK_WHEEL_BUTTON(30)
#undef TARVIK_WHEEL_BUTTON
    Engine::InputControl* LeftSteerButton() const {
        return leftSteer_;
    }
    Engine::InputControl* RightSteerButton() const {
        return rightSteer_;
    }
    Engine::InputControl* WheelAxis() const {
        return wheel_;
    }
    Engine::InputControl* AclPedalAxis() const {
        return aclPedal_;
    }
    Engine::InputControl* BrakePedalAxis() const {
        return brakePedal_;
    }
    Engine::InputControl* buttonWest() const {
        return Button1();
    }
    Engine::InputControl* buttonSouth() const {
        return Button2();
    }
    Engine::InputControl* buttonEast() const {
        return Button3();
    }
    Engine::InputControl* buttonNorth() const {
        return Button4();
    }

protected:
    void MakeCurrent() override;
    void OnAdded() override;
    void OnRemoved() override;

    std::array<Engine::InputControl*, 30> buttons_{};
    Engine::InputControl* leftSteer_ = nullptr;
    Engine::InputControl* rightSteer_ = nullptr;
    Engine::InputControl* wheel_ = nullptr;
    Engine::InputControl* aclPedal_ = nullptr;
    Engine::InputControl* brakePedal_ = nullptr;
};

class FanatecSteeringWheelDevice : public SteeringWheelDevice {
public:
    static constexpr std::string_view LayoutName = "FanatecSteeringWheelDevice";
    // Fanatec wheels present several HID interfaces; those with a shorter capabilities text carry no input.
    static constexpr std::size_t MinCapabilitiesLength = 500;

protected:
    void FinishSetup() override;
};
