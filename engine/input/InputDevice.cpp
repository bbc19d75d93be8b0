/*
 * Keeps a device's controls as a tree: controls_ owns each one in the order of adding, while
 * children_ lists just the top-level ones, where path lookup starts.
 */
#include "engine/input/InputDevice.h"

#include "engine/input/InputSystem.h"
#include "engine/input/detail/Names.h"

namespace Engine {

InputDevice::InputDevice() = default;
InputDevice::~InputDevice() = default;

bool InputDevice::IsLayoutBasedOn(std::string_view layout) const {
    return InputSystem::IsLayoutBasedOn(layout_, layout);
}

InputControl* InputDevice::Control(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (InputControl* c : children_) {
        if (!Detail::EqualsNoCase(c->Name(), first))
            continue;
        if (slash == std::string_view::npos)
            return c;
        // The rest of the path goes to the control found: "leftStick/x" picks leftStick here,
        // which is then asked for "x".
        return c->Child(path.substr(slash + 1));
    }
    return nullptr;
}

InputControl& InputDevice::AddControl(InputControl* parent, InputControl::Spec spec) {
    controls_.push_back(std::make_unique<InputControl>(*this, parent, std::move(spec)));
    InputControl& control = *controls_.back();
    if (parent != nullptr)
        parent->AddChild(control);
    else
        children_.push_back(&control);
    return control;
}

}  // namespace Engine
