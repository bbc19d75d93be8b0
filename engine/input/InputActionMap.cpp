/*
 * Lists, finds and switches the actions of one map. The map keeps no enabled flag of its own: its
 * state is whatever its actions report.
 */
#include "engine/input/InputActionMap.h"

#include "engine/input/InputActionSet.h"
#include "engine/input/detail/Names.h"

namespace Engine {

InputActionMap::InputActionMap(InputActionSet& set, std::string name, std::string id)
    : set_(&set), name_(std::move(name)), id_(std::move(id)) {}

InputActionMap::~InputActionMap() = default;

std::vector<InputAction*> InputActionMap::Actions() const {
    std::vector<InputAction*> out;
    for (const auto& a : actions_)
        out.push_back(a.get());
    return out;
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
    for (const auto& a : actions_) {
        // Ids compare with exact case. An empty id is skipped, so an empty search text cannot
        // match through it.
        if (Detail::EqualsNoCase(a->Name(), nameOrId) || (!a->Id().empty() && a->Id() == nameOrId))
            return a.get();
    }
    return nullptr;
}

bool InputActionMap::Enabled() const {
    for (const auto& a : actions_) {
        if (a->Enabled())
            return true;
    }
    return false;
}

void InputActionMap::Enable() {
    // Walks a separate list of pointers, not actions_ itself.
    for (InputAction* a : Actions())
        a->Enable();
}

void InputActionMap::Disable() {
    for (InputAction* a : Actions())
        a->Disable();
}

}  // namespace Engine
