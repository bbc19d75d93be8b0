/*
 * Walks the control tree and converts between state bytes and values through the spec's reader and
 * writer. A control stores no value: ReadValue decodes the device's current block, and
 * ReadValueFromState decodes whichever block it is given.
 */
#include "engine/input/InputControl.h"

#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/input/detail/Names.h"

namespace Engine {

InputControl::InputControl(InputDevice& device, InputControl* parent, Spec spec)
    : device_(&device), parent_(parent), spec_(std::move(spec)) {}

int InputControl::ValueSize() const {
    switch (spec_.type) {
        case ControlType::Vector2:
            return 2;
        case ControlType::Vector3:
            return 3;
        case ControlType::Quaternion:
            return 4;
        default:
            return 1;
    }
}

bool InputControl::HasUsage(std::string_view usage) const {
    for (const auto& u : spec_.usages) {
        if (Detail::EqualsNoCase(u, usage))
            return true;
    }
    return false;
}

InputControl* InputControl::Child(std::string_view relativePath) const {
    const InputControl* at = this;
    for (std::string_view name : Detail::SplitPath(relativePath)) {
        const InputControl* next = nullptr;
        for (const InputControl* c : at->children_) {
            if (Detail::EqualsNoCase(c->Name(), name)) {
                next = c;
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        at = next;
    }
    // A path without names leaves the walk on this control, which is not its own descendant, so
    // the result is none.
    return at == this ? nullptr : const_cast<InputControl*>(at);
}

std::string InputControl::PathInDevice() const {
    std::string path = spec_.name;
    // Builds from the leaf upwards: "x" becomes "leftStick/x". The device's name is not added.
    for (const InputControl* p = parent_; p != nullptr; p = p->parent_)
        path = p->spec_.name + "/" + path;
    return path;
}

InputValue InputControl::ReadValue() const {
    return ReadValueFromState(device_->State());
}

InputValue InputControl::ReadValueFromState(std::span<const std::byte> state) const {
    if (!spec_.reader)
        return InputValue::Zero(ValueSize());
    InputValue value = spec_.reader(*this, state);
    // The control's type decides the size, whatever size the reader set.
    value.size = ValueSize();
    return value;
}

bool InputControl::WasPressedThisFrame() const {
    // -1 means never pressed. Nothing has to reset the latch: a press stored in update 7 reads
    // true while the count is 7 and false from 8 on.
    return pressedUpdate_ >= 0 && pressedUpdate_ == InputSystem::UpdateCount();
}

bool InputControl::WasReleasedThisFrame() const {
    return releasedUpdate_ >= 0 && releasedUpdate_ == InputSystem::UpdateCount();
}

bool InputControl::WriteValueIntoState(std::span<std::byte> state, const InputValue& value) const {
    if (!spec_.writer)
        return false;
    spec_.writer(state, value);
    return true;
}

}  // namespace Engine
