/*
 * Describes the gamepad state block and builds the controls that read it, and keeps track of the
 * current pad and the motor speeds. One Build function serves all three layouts, so they have the
 * same controls at the same offsets and differ only in name and base. Stick values pass through
 * DeadZoned on every read while the block keeps the raw floats, so the stick, its axes and its
 * half axes agree with one another.
 */
#include "engine/input/Gamepad.h"

#include "engine/input/ControlBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/StateBlock.h"
#include "engine/input/detail/BuiltinLayouts.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace Engine {
namespace {

// Not owned. OnRemoved clears it when that pad goes, so that it never points to a removed pad.
Gamepad* current = nullptr;

// State: sticks and triggers as floats, buttons as bits from byte 24.
constexpr int ButtonsOffset = 24;

// Rescales the length and keeps the direction, so values grow smoothly from zero at the edge of
// the dead zone. A raw (0.525, 0) gives (0.525 - 0.125) / 0.8 = 0.5, and a raw (1, 1) is capped to
// length 1, about (0.71, 0.71).
Vector2 DeadZoned(std::span<const std::byte> s, int offsetX, int offsetY) {
    const Vector2 raw(StateBlock::GetF32(s, offsetX), StateBlock::GetF32(s, offsetY));
    const float length = raw.Magnitude();
    // Written as a negated test so that a NaN length also reads as zero. It also keeps the
    // division below away from a zero length.
    if (!(length >= Gamepad::StickDeadZone))
        return {};
    const float scaled = (std::min(length, Gamepad::StickFullZone) - Gamepad::StickDeadZone) /
                         (Gamepad::StickFullZone - Gamepad::StickDeadZone);
    return raw * (scaled / length);
}

void AddStick(InputDevice& device, const char* name, const char* display, int offsetX, int offsetY) {
    InputControl::Spec spec;
    spec.name = name;
    spec.displayName = display;
    spec.type = ControlType::Vector2;
    spec.reader = [=](const InputControl&, std::span<const std::byte> s) {
        return InputValue(DeadZoned(s, offsetX, offsetY));
    };
    // Stores the raw deflection, so a value written is not the value read: 0.525 on one axis comes
    // back as 0.5.
    spec.writer = [=](std::span<std::byte> s, const InputValue& v) {
        StateBlock::SetF32(s, offsetX, v.v[0]);
        StateBlock::SetF32(s, offsetY, v.v[1]);
    };
    InputControl& stick = device.AddControl(nullptr, std::move(spec));
    const std::string base = display;
    // The axes read the dead-zoned stick and write the raw one.
    auto axis = [&](const char* axisName, int offset, bool isX) {
        InputControl::Spec a;
        a.name = axisName;
        a.displayName = base + (isX ? " X" : " Y");
        a.type = ControlType::Axis;
        // The zone is applied to the whole stick, not to one axis: a raw x of 0.1 reads zero
        // alone, but about 0.106 when y is 0.8. The reader captures by value because it outlives
        // this function.
        a.reader = [=](const InputControl&, std::span<const std::byte> s) {
            const Vector2 v = DeadZoned(s, offsetX, offsetY);
            return InputValue(isX ? v.x : v.y);
        };
        a.writer = [offset](std::span<std::byte> s, const InputValue& v) {
            StateBlock::SetF32(s, offset, v.v[0]);
        };
        device.AddControl(&stick, std::move(a));
    };
    axis("x", offsetX, true);
    axis("y", offsetY, false);
    // Half axes 0..1.
    auto half = [&](const char* halfName, const char* halfDisplay, float dx, float dy) {
        InputControl::Spec h;
        h.name = halfName;
        h.displayName = base + " " + halfDisplay;
        h.type = ControlType::Button;
        h.reader = [=](const InputControl&, std::span<const std::byte> s) {
            const Vector2 v = DeadZoned(s, offsetX, offsetY);
            // Projects the stick on one direction and drops the opposite side: at x = -0.5, "left"
            // reads 0.5 and "right" reads 0.
            return InputValue(Mathf::Clamp01(v.x * dx + v.y * dy));
        };
        device.AddControl(&stick, std::move(h));
    };
    half("up", "Up", 0, 1);
    half("down", "Down", 0, -1);
    half("left", "Left", -1, 0);
    half("right", "Right", 1, 0);
}

// Bytes 0 to 15 hold the stick floats, 16 to 23 the triggers, and 24 and 25 the button bits. Each
// field must keep its own place, since a shared bit or float would make two controls move
// together.
void Build(InputDevice& device) {
    using ControlBuilder::AddBit;
    InputControl& dpad = ControlBuilder::AddDpad(device, nullptr, "dpad", "D-Pad");
    AddBit(device, &dpad, "up", "D-Pad Up", ButtonsOffset + 1, 2);
    AddBit(device, &dpad, "down", "D-Pad Down", ButtonsOffset + 1, 3);
    AddBit(device, &dpad, "left", "D-Pad Left", ButtonsOffset + 1, 4);
    AddBit(device, &dpad, "right", "D-Pad Right", ButtonsOffset + 1, 5);
    AddBit(device, nullptr, "buttonSouth", "Button South", ButtonsOffset, 0, {"Submit"});
    AddBit(device, nullptr, "buttonEast", "Button East", ButtonsOffset, 1, {"Cancel"});
    AddBit(device, nullptr, "buttonWest", "Button West", ButtonsOffset, 2);
    AddBit(device, nullptr, "buttonNorth", "Button North", ButtonsOffset, 3);
    AddBit(device, nullptr, "leftShoulder", "Left Shoulder", ButtonsOffset, 4);
    AddBit(device, nullptr, "rightShoulder", "Right Shoulder", ButtonsOffset, 5);
    AddBit(device, nullptr, "start", "Start", ButtonsOffset, 6);
    AddBit(device, nullptr, "select", "Select", ButtonsOffset, 7);
    AddBit(device, nullptr, "leftStickPress", "Left Stick Press", ButtonsOffset + 1, 0);
    AddBit(device, nullptr, "rightStickPress", "Right Stick Press", ButtonsOffset + 1, 1);
    ControlBuilder::AddFloat(device, nullptr, "leftTrigger", "Left Trigger", 16, ControlType::Button);
    ControlBuilder::AddFloat(device, nullptr, "rightTrigger", "Right Trigger", 20, ControlType::Button);
    AddStick(device, "leftStick", "Left Stick", 0, 4);
    AddStick(device, "rightStick", "Right Stick", 8, 12);
}

InputLayout MakeLayout(std::string_view name, std::string_view base) {
    InputLayout layout;
    layout.name = std::string(name);
    layout.baseLayout = std::string(base);
    // Four bytes are set aside for buttons, 28 in total; Build uses the first two of them.
    layout.stateSize = ButtonsOffset + 4;
    layout.build = Build;
    layout.create = [] { return std::make_unique<Gamepad>(); };
    return layout;
}

}  // namespace

Gamepad* Gamepad::Current() {
    return current;
}

void Gamepad::SetMotorSpeeds(float lowFrequency, float highFrequency) {
    // Values that are not finite become 0 before clamping, so (1.5, NaN) is stored as 1 and 0, and
    // an infinite speed stops the motor instead of running it at full.
    low_ = Mathf::Clamp01(std::isfinite(lowFrequency) ? lowFrequency : 0);
    high_ = Mathf::Clamp01(std::isfinite(highFrequency) ? highFrequency : 0);
    // The speeds are remembered even when there is no back end or the pad is not added; they are
    // then just not sent.
    if (auto* backend = InputSystem::Backend(); backend != nullptr && Added())
        backend->SetMotorSpeeds(*this, low_, high_);
}

void Gamepad::MakeCurrent() {
    current = this;
}

void Gamepad::OnRemoved() {
    // Another pad may have become current since, and must stay so.
    if (current == this)
        current = nullptr;
}

namespace Detail {

std::vector<InputLayout> GamepadLayouts() {
    std::vector<InputLayout> list;
    list.push_back(MakeLayout(Gamepad::LayoutName, {}));
    list.push_back(MakeLayout(Gamepad::DualShockLayoutName, Gamepad::LayoutName));
    list.push_back(MakeLayout(Gamepad::XInputLayoutName, Gamepad::LayoutName));
    return list;
}

}  // namespace Detail
}  // namespace Engine
