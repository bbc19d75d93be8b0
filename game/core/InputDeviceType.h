#pragma once
// The kinds of device the menus tell apart; stored as an integer in the preference "ActiveDevice".

#include <cstdint>

namespace Tarvik {

enum class InputDeviceType : std::int32_t {
    Keyboard = 0,     // keyboard or mouse
    DualShock = 1,    // a gamepad whose name contains "DualShock"
    XBoxGamepad = 2,  // any other device that is none of the kinds here
    WheelDevice = 3,  // a steering wheel
    Touchscreen = 4,
};

}  // namespace Tarvik
