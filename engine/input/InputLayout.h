#pragma once
// Device layouts: a name, an optional base layout, the size and start contents of the state block, the
// controls, the device class, and how platform devices are recognised. A path naming a layout matches
// devices of every layout derived from it.

#include "engine/input/InputDevice.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Recognises platform devices by their description; empty fields match anything, others compare without
// case.
struct InputDeviceMatcher {
    std::string interfaceName;
    std::string manufacturer;
    std::string product;
    bool Matches(const InputDeviceDescription& description) const;
};

struct InputLayout {
    std::string name;
    std::string baseLayout;  // empty for a root layout
    int stateSize = 0;
    // The state before the first report; shorter than stateSize means zeros after it.
    std::vector<std::byte> defaultState;
    // Adds the controls to a new device.
    std::function<void(InputDevice&)> build;
    // Makes the device object; a plain InputDevice when empty.
    std::function<std::unique_ptr<InputDevice>()> create;
    // Without a matcher the layout is only made by name (a virtual device), or only named by paths.
    std::optional<InputDeviceMatcher> matcher;
    // Sensors start switched off and report once enabled.
    bool disabledWhenAdded = false;
};

}  // namespace Engine
