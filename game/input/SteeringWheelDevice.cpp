/*
 * Turns raw wheel reports into named controls and keeps track of the connected wheels.
 * RegisterLayouts hands the input system two layouts, a generic base and a Fanatec one built on
 * it, and both use BuildWheel to declare the same controls at the offsets of their own report
 * format. Each control holds a small reader that computes its value from the report bytes when
 * asked. Once a device exists, FinishSetup looks the controls up by name, and OnAdded, MakeCurrent
 * and OnRemoved maintain the shared wheel list and current wheel. Registration has to come first,
 * because nothing here creates a wheel without a layout.
 */
#include "game/input/SteeringWheelDevice.h"

#include "engine/input/InputLayout.h"
#include "engine/input/InputSystem.h"
#include "engine/input/StateBlock.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "game/input/SteeringWheelState.h"
#include "game/localization/LC.h"
#include "game/ui/windows/MessageBox.h"

#include <algorithm>
#include <string>

using Engine::ControlType;
using Engine::InputControl;
using Engine::InputValue;
namespace StateBlock = Engine::StateBlock;

namespace {

// Not owned. OnRemoved sets it back to null when this wheel goes, so it may be null at any time
// between wheels.
SteeringWheelDevice* currentWheel = nullptr;

// The list is a local static, built on first use, so it doesn't depend on the order in which
// globals are initialised. It holds plain pointers and owns none of the devices.
std::vector<SteeringWheelDevice*>& Wheels() {
    static std::vector<SteeringWheelDevice*> wheels;
    return wheels;
}

// The hat switch: 0 up, clockwise to 7; 8 (and above) centred.
int Hat(std::span<const std::byte> s) {
    // Low four bits of byte 1; the high four bits of the same byte belong to buttons 1 to 4.
    return StateBlock::GetBits(s, 1, 0, 4);
}

// Pressed for hat values from `from` to `to`, wrapping after 7.
bool HatIn(int hat, int from, int to) {
    // Without this test the centred value 8 would pass `hat >= from` in the wrapping range 7 to 1
    // and read as up.
    if (hat > 7)
        return false;
    // When `from` is the larger, the range runs through 0 and either half is enough. For up, 7 to
    // 1: hat 7 passes the first test, hat 0 and 1 the second, and hat 4 fails both.
    return from <= to ? (hat >= from && hat <= to) : (hat >= from || hat <= to);
}

// Scales the full 16-bit range to 0..1: raw 0 gives 0 and raw 65535 gives exactly 1.
float Raw16(std::span<const std::byte> s, int offset) {
    return static_cast<float>(StateBlock::GetU16(s, offset)) / 65535.0f;
}

// Adds a control whose value is one float. `read` needs to know only the report bytes; the wrapper
// drops the control argument and packs the result into an InputValue. It is moved into the
// control's reader, so it must not hold references to locals of the caller.
void AddReading(Engine::InputDevice& device, InputControl* parent, std::string name, std::string display,
                ControlType type, std::function<float(std::span<const std::byte>)> read,
                std::string shortName = {}) {
    InputControl::Spec spec;
    spec.name = std::move(name);
    spec.displayName = std::move(display);
    spec.shortDisplayName = std::move(shortName);
    spec.type = type;
    spec.reader = [read = std::move(read)](const InputControl&, std::span<const std::byte> s) {
        return InputValue(read(s));
    };
    device.AddControl(parent, std::move(spec));
}

// Both layouts share this, so a name or range changed here changes for both. `fanatec` affects
// nothing but the short names of the buttons.
void BuildWheel(Engine::InputDevice& device, const WheelReportFormat& f, bool fanatec) {
    InputControl::Spec dpad;
    dpad.name = "dpad";
    dpad.displayName = "D-Pad";
    dpad.type = ControlType::Vector2;
    dpad.reader = [](const InputControl&, std::span<const std::byte> s) {
        const int hat = Hat(s);
        // Each axis is one direction minus its opposite, with right and up positive. Hat 1 lies in
        // both right (1 to 3) and up (7 to 1), giving (1, 1); hat 6 lies in left alone, giving
        // (-1, 0).
        Engine::Vector2 v(static_cast<float>(HatIn(hat, 1, 3)) - static_cast<float>(HatIn(hat, 5, 7)),
                          static_cast<float>(HatIn(hat, 7, 1)) - static_cast<float>(HatIn(hat, 3, 5)));
        const float length = v.Magnitude();
        // Shortens diagonals to length 1, so (1, 1) becomes about (0.71, 0.71). The centred hat
        // gives a zero vector, which takes the other branch and avoids a division by zero.
        return InputValue(length > 1 ? v / length : v);
    };
    InputControl& pad = device.AddControl(nullptr, std::move(dpad));
    auto direction = [&](const char* name, const char* display, int from, int to) {
        // The range ends are captured by value because the reader outlives this helper.
        AddReading(device, &pad, name, display, ControlType::Button,
                   [from, to](auto s) { return HatIn(Hat(s), from, to) ? 1.0f : 0.0f; });
    };
    // Neighbouring ranges share their diagonal, so hat 1 presses up and right together. Up is the
    // one range that wraps past 7.
    direction("up", "D-Pad Up", 7, 1);
    direction("right", "D-Pad Right", 1, 3);
    direction("down", "D-Pad Down", 3, 5);
    direction("left", "D-Pad Left", 5, 7);

    for (int n = 1; n <= 100; n++) {
        // The same mapping that WheelReport::SetButton writes with, so reading and writing a
        // button can't drift apart.
        const auto [byte, bit] = WheelReport::ButtonBit(n);
        const std::string name = "Button" + std::to_string(n);
        AddReading(
            device, nullptr, name, name, ControlType::Button,
            [byte, bit](auto s) { return static_cast<float>(StateBlock::GetBits(s, byte, bit, 1)); },
            fanatec ? std::to_string(n) : "Button " + std::to_string(n));
    }
    const int wheel = f.steeringWheel;
    // Maps 0..1 to -1..1: raw 0 is full left and raw 65535 full right. The range has no exact
    // middle, so the rest value 32768 reads about 0.000015 rather than 0.
    AddReading(device, nullptr, "SteeringWheel", "Steering Wheel", ControlType::Axis,
               [wheel](auto s) { return 2 * Raw16(s, wheel) - 1; });
    // The left half of the wheel as a 0..1 press. Raw 0 gives 1, raw 16384 about 0.5, and the
    // clamp holds anything right of centre at 0.
    AddReading(device, nullptr, "LeftSteer", "Left Steer", ControlType::Button,
               [wheel](auto s) { return -(2 * Engine::Mathf::Clamp(Raw16(s, wheel), 0.0f, 0.5f) - 1); });
    // The mirror of LeftSteer: the clamp holds the left half at 0, raw 49151 gives about 0.5 and
    // raw 65535 gives 1.
    AddReading(device, nullptr, "RightSteer", "Right Steer", ControlType::Button,
               [wheel](auto s) { return 2 * Engine::Mathf::Clamp(Raw16(s, wheel), 0.5f, 1.0f) - 1; });
    const int acl = f.aclPedal;
    const int brake = f.brakePedal;
    // The pedal's raw value falls as it is pressed: 65535 reads 0 (released) and 0 reads 1 (fully
    // down).
    AddReading(device, nullptr, "AclPedal", "Accelerator", ControlType::Button,
               [acl](auto s) { return 1 - Raw16(s, acl); });
    AddReading(device, nullptr, "BrakePedal", "Brake", ControlType::Button,
               [brake](auto s) { return 1 - Raw16(s, brake); });
    const int axes[] = {f.axis1, f.axis2, f.axis3};
    for (int i = 0; i < 3; i++) {
        const int at = axes[i];
        // Passed on as the signed byte's own value, not scaled to -1..1 as the wheel is.
        AddReading(device, nullptr, "Axis" + std::to_string(i + 1), "Axis " + std::to_string(i + 1),
                   ControlType::Axis, [at](auto s) { return static_cast<float>(StateBlock::GetS8(s, at)); });
    }
    const int axis4 = f.axis4;
    // Unlike the three axes before it, this byte is read as unsigned.
    AddReading(device, nullptr, "Axis4", "Axis 4", ControlType::Axis,
               [axis4](auto s) { return static_cast<float>(StateBlock::GetU8(s, axis4)); });
}

// Bundles what the input system needs for one wheel kind: size, resting state, control builder and
// device factory. An empty `base` leaves the layout without a parent.
Engine::InputLayout MakeLayout(std::string_view name, std::string_view base, const WheelReportFormat& format,
                               bool fanatec) {
    Engine::InputLayout layout;
    layout.name = std::string(name);
    layout.baseLayout = std::string(base);
    layout.stateSize = format.sizeInBytes;
    // The resting report becomes the default state. A zero-filled one would read as hat up, wheel
    // full left and both pedals fully down.
    const WheelReport rest(format);
    layout.defaultState.assign(rest.Bytes().begin(), rest.Bytes().end());
    // The format is captured by copy, since the layout keeps this function after MakeLayout has
    // returned.
    layout.build = [format, fanatec](Engine::InputDevice& d) { BuildWheel(d, format, fanatec); };
    if (fanatec) {
        layout.create = [] { return std::make_unique<FanatecSteeringWheelDevice>(); };
        // Only the Fanatec layout gets a matcher; the generic one leaves it unset and so claims no
        // hardware by itself.
        Engine::InputDeviceMatcher matcher;
        matcher.interfaceName = "HID";
        matcher.manufacturer = "Fanatec";
        layout.matcher = matcher;
    } else {
        layout.create = [] { return std::make_unique<SteeringWheelDevice>(); };
    }
    return layout;
}

}  // namespace

void SteeringWheelDevice::RegisterLayouts() {
    // The Fanatec layout is registered last, so finding it means both are in place.
    if (Engine::InputSystem::FindLayout(FanatecSteeringWheelDevice::LayoutName) != nullptr)
        return;
    // Drops pointers kept from before an input system reset. It has to precede the registrations,
    // which may add wheels already connected; clearing afterwards would lose them.
    Wheels().clear();
    // The base goes first because the Fanatec layout refers to it by name.
    Engine::InputSystem::RegisterLayout(MakeLayout(LayoutName, {}, SteeringWheelState::Layout, false));
    Engine::InputSystem::RegisterLayout(
        MakeLayout(FanatecSteeringWheelDevice::LayoutName, LayoutName, FanatecState::Layout, true));
}

SteeringWheelDevice* SteeringWheelDevice::current() {
    return currentWheel;
}

// This is the live list, not a copy: adding or removing a wheel while looping over it invalidates
// the iterators.
const std::vector<SteeringWheelDevice*>& SteeringWheelDevice::SteeringWheels() {
    return Wheels();
}

void SteeringWheelDevice::MakeCurrent() {
    Engine::InputDevice::MakeCurrent();
    currentWheel = this;
}

// Both kinds of wheel join the list; the steps after the cast apply to Fanatec wheels alone.
void SteeringWheelDevice::OnAdded() {
    Wheels().push_back(this);
    if (dynamic_cast<FanatecSteeringWheelDevice*>(this) == nullptr)
        return;
    if (Description().capabilities.size() < FanatecSteeringWheelDevice::MinCapabilitiesLength)
        Engine::InputSystem::RemoveDevice(*this);
    // A wheel plugged in during play is announced once; not while a scene is just starting, and not over
    // another box (a wheel brings several interfaces).
    if (Engine::Time::TimeSinceLevelLoad() > 0.5f && !Tarvik::MessageBox::CurrentMessageBox)
        Tarvik::MessageBox::ShowOnlyCancel(Tarvik::LC::T("device"), Tarvik::LC::T("wheelconnected"));
}

void SteeringWheelDevice::OnRemoved() {
    // Keeps current() from returning a removed device. No other wheel takes its place until one is
    // made current.
    if (currentWheel == this)
        currentWheel = nullptr;
    std::erase(Wheels(), this);
}

// Caches the controls that the header's accessors return. The names must match those given in
// BuildWheel, letter for letter.
void FanatecSteeringWheelDevice::FinishSetup() {
    SteeringWheelDevice::FinishSetup();
    Dpad = Control("dpad");
    // BuildWheel declares 100 buttons but only the first 30 have accessors; Button1 goes to slot 0
    // and Button30 to slot 29. The array has exactly 30 slots, so the limit and its size must
    // change together.
    for (int n = 1; n <= 30; n++)
        buttons_[n - 1] = Control("Button" + std::to_string(n));
    wheel_ = Control("SteeringWheel");
    leftSteer_ = Control("LeftSteer");
    rightSteer_ = Control("RightSteer");
    aclPedal_ = Control("AclPedal");
    brakePedal_ = Control("BrakePedal");
}
