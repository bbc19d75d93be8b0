#pragma once
// One control of a device: a key, a button, an axis, a stick, a touch. Controls form a tree under their
// device ("leftStick/x") and read their value from the device's state block, so every control of a device
// sees one consistent state. Press and release are latched per event, so a tap that goes down and up within
// one frame still counts as pressed and released in that frame.

#include "engine/input/InputValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputDevice;

enum class ControlType { Button, Axis, Vector2, Vector3, Quaternion, Integer };

class InputControl {
public:
    using Reader = std::function<InputValue(const InputControl& self, std::span<const std::byte> state)>;
    using Writer = std::function<void(std::span<std::byte> state, const InputValue& value)>;

    // What a layout declares about one control.
    struct Spec {
        std::string name;
        std::string displayName;       // "Up Arrow"; the name when empty
        std::string shortDisplayName;  // optional, preferred by binding texts
        ControlType type = ControlType::Button;
        std::vector<std::string> usages;  // "Submit", "Cancel"
        bool noisy = false;               // changes on its own (pointer motion); never picked by rebinding
        bool synthetic = false;           // made from other controls ("ctrl" = either Ctrl key)
        bool accumulates =
            false;  // a delta: writes add up within a frame, and it returns to zero in the next
        Reader reader;
        Writer writer;  // none: the control cannot be written (derived controls)
    };

    InputControl(InputDevice& device, InputControl* parent, Spec spec);
    InputControl(const InputControl&) = delete;
    InputControl& operator=(const InputControl&) = delete;

    const std::string& Name() const { return spec_.name; }
    const std::string& DisplayName() const {
        return spec_.displayName.empty() ? spec_.name : spec_.displayName;
    }
    const std::string& ShortDisplayName() const { return spec_.shortDisplayName; }
    ControlType Type() const { return spec_.type; }
    int ValueSize() const;
    const std::vector<std::string>& Usages() const { return spec_.usages; }
    bool HasUsage(std::string_view usage) const;
    bool Noisy() const { return spec_.noisy; }
    bool Synthetic() const { return spec_.synthetic; }
    bool Accumulates() const { return spec_.accumulates; }
    bool Writable() const { return static_cast<bool>(spec_.writer); }
    // Buttons have a press point; so do axes read as half axes, triggers and pedals.
    bool IsButton() const { return spec_.type == ControlType::Button; }

    InputDevice& Device() const { return *device_; }
    InputControl* Parent() const { return parent_; }
    const std::vector<InputControl*>& Children() const { return children_; }
    // A descendant by relative path ("x", "leftStick/x"), names compared without case; none when absent.
    InputControl* Child(std::string_view relativePath) const;
    // "leftStick/x": the path below the device.
    std::string PathInDevice() const;

    InputValue ReadValue() const;
    InputValue ReadValueFromState(std::span<const std::byte> state) const;
    float ReadFloat() const { return ReadValue().AsFloat(); }
    Vector2 ReadVector2() const { return ReadValue().AsVector2(); }
    float Magnitude() const { return ReadValue().Magnitude(); }

    // Latched by the input system as events arrive.
    bool IsPressed() const { return pressed_; }
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;

    // Encodes a value into a state block; false when the control cannot be written.
    bool WriteValueIntoState(std::span<std::byte> state, const InputValue& value) const;

private:
    friend class InputDevice;
    friend struct InputEventProcessing;
    void AddChild(InputControl& child) { children_.push_back(&child); }

    InputDevice* device_;
    InputControl* parent_;
    Spec spec_;
    std::vector<InputControl*> children_;
    bool pressed_ = false;
    std::int64_t pressedUpdate_ = -1;
    std::int64_t releasedUpdate_ = -1;
};

}  // namespace Engine
