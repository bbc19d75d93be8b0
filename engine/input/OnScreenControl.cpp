/*
 * Links an on-screen component to a control of a virtual device that components of one layout
 * share. OnEnable takes the layout from the path, finds or adds the device and resolves the
 * control; device_ and control_ are set only when all of that succeeds. SendValueToControl and
 * OnDisable test those two fields, so a failed enable leaves the component inert.
 */
#include "engine/input/OnScreenControl.h"

#include "engine/input/ControlPath.h"
#include "engine/input/InputSystem.h"
#include "engine/input/detail/Names.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

#include <string_view>
#include <vector>

namespace Engine {
namespace {

// The virtual devices on-screen controls share, by layout.
struct SharedDevice {
    std::string layout;
    InputDevice* device = nullptr;
};

std::vector<SharedDevice>& Shared() {
    static std::vector<SharedDevice> shared;
    return shared;
}

// "<Gamepad>/buttonSouth" gives "Gamepad". A path without a leading "<" or a closing ">" gives an
// empty string, which OnEnable reports.
std::string LayoutOf(std::string_view path) {
    path = Detail::Trim(path);
    if (path.size() < 3 || path.front() != '<')
        return {};
    const auto close = path.find('>');
    return close == std::string_view::npos ? std::string() : std::string(path.substr(1, close - 1));
}

}  // namespace

void OnScreenControl::OnEnable() {
    Component::OnEnable();
    const std::string& path = controlPathInternal();
    const std::string layout = LayoutOf(path);
    if (layout.empty() || InputSystem::FindLayout(layout) == nullptr) {
        Log::Error("The on-screen control on {0} names no control of a known layout: \"{1}\"",
                   GetGameObject().Name(), path);
        return;
    }
    auto& shared = Shared();
    // Entries of removed devices go first, so that the search below misses them and a new device
    // is added.
    std::erase_if(shared, [](const SharedDevice& s) { return s.device == nullptr || !s.device->Added(); });
    SharedDevice* entry = nullptr;
    for (auto& s : shared) {
        if (Detail::EqualsNoCase(s.layout, layout))
            entry = &s;
    }
    if (entry == nullptr) {
        InputDevice* device = InputSystem::AddDevice(layout);
        if (device == nullptr)
            return;
        shared.push_back({layout, device});
        entry = &shared.back();
    }
    InputControl* control = ControlPath::Find(path, *entry->device);
    if (control == nullptr || !control->Writable()) {
        Log::Error("The on-screen control on {0} names no writable control: \"{1}\"", GetGameObject().Name(),
                   path);
        return;
    }
    device_ = entry->device;
    control_ = control;
}

void OnScreenControl::OnDisable() {
    // Must come before the fields are cleared. The zero has as many components as the control's
    // value, two for a stick, say.
    if (control_ != nullptr && device_ != nullptr && device_->Added()) {
        InputSystem::QueueValue(*control_, InputValue::Zero(control_->ValueSize()));
    }
    control_ = nullptr;
    device_ = nullptr;
    Component::OnDisable();
}

void OnScreenControl::SendValueToControl(float value) {
    if (control_ == nullptr || device_ == nullptr || !device_->Added())
        return;
    InputSystem::QueueValue(*control_, value);
}

}  // namespace Engine
