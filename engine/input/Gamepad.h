#pragma once
// Gamepads: two sticks with a radial dead zone (y up), a d-pad, four face buttons, shoulders, analogue
// triggers, two stick presses, start and select, and two rumble motors. The families "DualShockGamepad" and
// "XInputController" derive from "Gamepad", so "<Gamepad>" paths reach every pad.

#include "engine/input/InputDevice.h"

#include <string_view>

namespace Engine {

class Gamepad : public InputDevice {
public:
    static constexpr std::string_view LayoutName = "Gamepad";
    static constexpr std::string_view DualShockLayoutName = "DualShockGamepad";
    static constexpr std::string_view XInputLayoutName = "XInputController";
    // Stick deflections below this read as zero, so a resting stick that drifts moves nothing.
    static constexpr float StickDeadZone = 0.125f;
    // Deflections above this read as full.
    static constexpr float StickFullZone = 0.925f;

    static Gamepad* Current();

    InputControl& ButtonSouth() const { return *Control("buttonSouth"); }
    InputControl& ButtonEast() const { return *Control("buttonEast"); }
    InputControl& ButtonWest() const { return *Control("buttonWest"); }
    InputControl& ButtonNorth() const { return *Control("buttonNorth"); }
    InputControl& LeftStick() const { return *Control("leftStick"); }
    InputControl& RightStick() const { return *Control("rightStick"); }
    InputControl& LeftTrigger() const { return *Control("leftTrigger"); }
    InputControl& RightTrigger() const { return *Control("rightTrigger"); }
    InputControl& Dpad() const { return *Control("dpad"); }

    // Motor speeds 0..1 (clamped); they hold until changed.
    void SetMotorSpeeds(float lowFrequency, float highFrequency);
    float LowFrequencyMotorSpeed() const { return low_; }
    float HighFrequencyMotorSpeed() const { return high_; }
    void ResetHaptics() { SetMotorSpeeds(0, 0); }

protected:
    void MakeCurrent() override;
    void OnRemoved() override;

private:
    float low_ = 0;
    float high_ = 0;
};

}  // namespace Engine
