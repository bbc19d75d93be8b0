/*
 * Describes the accelerometer to the input system and tracks which one is current. SensorLayouts
 * hands out a layout whose create makes the device and whose build adds its controls, all reading
 * one 12-byte state of three floats. MakeCurrent and OnRemoved maintain the pointer that Current
 * returns.
 */
#include "engine/input/Accelerometer.h"

#include "engine/input/ControlBuilder.h"
#include "engine/input/StateBlock.h"
#include "engine/input/detail/BuiltinLayouts.h"

namespace Engine {
namespace {

Accelerometer* current = nullptr;

void Build(InputDevice& device) {
    InputControl::Spec spec;
    spec.name = "acceleration";
    spec.displayName = "Acceleration";
    spec.type = ControlType::Vector3;
    spec.noisy = true;
    // x, y and z lie at byte offsets 0, 4 and 8; the writer below must keep the same order.
    spec.reader = [](const InputControl&, std::span<const std::byte> s) {
        return InputValue(
            Vector3(StateBlock::GetF32(s, 0), StateBlock::GetF32(s, 4), StateBlock::GetF32(s, 8)));
    };
    spec.writer = [](std::span<std::byte> s, const InputValue& v) {
        for (int i = 0; i < 3; i++)
            StateBlock::SetF32(s, i * 4, v.v[i]);
    };
    InputControl& acceleration = device.AddControl(nullptr, std::move(spec));
    // The axes are children of the vector and read the same bytes, so they need no state of their
    // own.
    ControlBuilder::AddFloat(device, &acceleration, "x", "Acceleration X", 0);
    ControlBuilder::AddFloat(device, &acceleration, "y", "Acceleration Y", 4);
    ControlBuilder::AddFloat(device, &acceleration, "z", "Acceleration Z", 8);
}

}  // namespace

Accelerometer* Accelerometer::Current() {
    return current;
}

void Accelerometer::MakeCurrent() {
    current = this;
}

void Accelerometer::OnRemoved() {
    // Removing a device that is not the current one must leave the current one in place.
    if (current == this)
        current = nullptr;
}

namespace Detail {

std::vector<InputLayout> SensorLayouts() {
    InputLayout layout;
    layout.name = std::string(Accelerometer::LayoutName);
    // Three floats of 4 bytes, matching the offsets used in Build.
    layout.stateSize = 12;
    layout.build = Build;
    layout.create = [] { return std::make_unique<Accelerometer>(); };
    layout.disabledWhenAdded = true;
    std::vector<InputLayout> list;
    list.push_back(std::move(layout));
    return list;
}

}  // namespace Detail
}  // namespace Engine
