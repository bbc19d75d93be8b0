#pragma once
// The accelerometer: acceleration in units of standard gravity (a device lying flat reads (0, 0, -1) or
// so). Like every sensor it starts switched off and reports once enabled.

#include "engine/input/InputDevice.h"

#include <string_view>

namespace Engine {

class Accelerometer : public InputDevice {
public:
    static constexpr std::string_view LayoutName = "Accelerometer";
    static constexpr float StandardGravity = 9.80665f;  // m/s² in one g
    static Accelerometer* Current();

    InputControl& Acceleration() const { return *Control("acceleration"); }

protected:
    void MakeCurrent() override;
    void OnRemoved() override;
};

}  // namespace Engine
