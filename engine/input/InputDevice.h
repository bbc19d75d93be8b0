#pragma once
// An input device: a layout name, a tree of controls over one state block, and the hooks the input system
// calls. Device objects are owned by the input system and stay alive after removal, so a device that comes
// back is the same object again and every pointer kept to it stays valid.

#include "engine/input/InputControl.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What the platform says about a device; layouts are matched against it.
struct InputDeviceDescription {
    std::string interfaceName;  // "HID" for raw report devices
    std::string deviceClass;
    std::string manufacturer;
    std::string product;
    std::string serial;  // tells two devices of one product apart; with the rest, recognises a device again
    std::string version;
    std::string capabilities;  // the platform's description of the device's reports
    bool operator==(const InputDeviceDescription&) const = default;
};

enum class InputDeviceChange { Added, Removed, Enabled, Disabled };

class InputDevice {
public:
    InputDevice();
    virtual ~InputDevice();
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    int DeviceId() const { return id_; }
    // The device's name is its layout's name ("Keyboard", "FanatecSteeringWheelDevice"); menus classify
    // devices by it.
    const std::string& Name() const { return name_; }
    const std::string& Layout() const { return layout_; }
    // True when the device's layout is `layout` or derives from it.
    bool IsLayoutBasedOn(std::string_view layout) const;
    const InputDeviceDescription& Description() const { return description_; }
    bool Added() const { return added_; }
    // Made by the program (tests, on-screen controls) rather than reported by the platform.
    bool Virtual() const { return virtual_; }
    // Sensors report only while enabled.
    bool Enabled() const { return enabled_; }
    // The input update in which the device's state last changed; -1 before that.
    std::int64_t LastUpdate() const { return lastUpdate_; }

    const std::vector<InputControl*>& Controls() const { return children_; }
    const std::vector<std::unique_ptr<InputControl>>& AllControls() const { return controls_; }
    // A control by its path below the device ("leftStick/x"); none when absent.
    InputControl* Control(std::string_view path) const;
    std::span<const std::byte> State() const { return state_; }

    // For layout builders: appends a control (under `parent`, or at the top when none).
    InputControl& AddControl(InputControl* parent, InputControl::Spec spec);

protected:
    // Called once after the layout has built the controls.
    virtual void FinishSetup() {}
    // Called when the device is added (also on reconnection), before it becomes current.
    virtual void OnAdded() {}
    // Called when the device is removed.
    virtual void OnRemoved() {}
    // Called right after OnAdded and whenever the device's state changes; kinds keep their `current` here.
    virtual void MakeCurrent() {}

private:
    friend class InputSystem;
    friend struct InputEventProcessing;

    int id_ = 0;
    std::string name_;
    std::string layout_;
    InputDeviceDescription description_;
    bool added_ = false;
    bool adding_ = false;  // inside OnAdded: a removal then is not announced
    bool virtual_ = true;
    bool enabled_ = true;
    std::int64_t lastUpdate_ = -1;
    std::vector<std::unique_ptr<InputControl>> controls_;
    std::vector<InputControl*> children_;
    std::vector<std::byte> state_;
};

}  // namespace Engine
