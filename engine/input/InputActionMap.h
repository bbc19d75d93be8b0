#pragma once
// A map: a named group of actions and their bindings, switched on and off together.

#include "engine/input/InputAction.h"
#include "engine/input/InputBinding.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputActionSet;

class InputActionMap {
public:
    InputActionMap(InputActionSet& set, std::string name, std::string id);
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Id() const { return id_; }
    InputActionSet& Set() const { return *set_; }

    std::vector<InputAction*> Actions() const;
    // By name (without case) or id; none when absent.
    InputAction* FindAction(std::string_view nameOrId) const;
    // Every binding of the map in document order.
    const std::vector<InputBinding>& Bindings() const { return bindings_; }

    // True while any action of the map is enabled.
    bool Enabled() const;
    void Enable();
    void Disable();

private:
    friend class InputAction;
    friend class InputActionSet;
    friend class ActionSetReader;
    friend class ActionEvaluation;
    friend struct ActionAccess;

    InputActionSet* set_;
    std::string name_;
    std::string id_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputBinding> bindings_;
    // The processors of each binding, parsed once from its text.
    std::vector<std::vector<std::function<InputValue(const InputValue&)>>> bindingProcessors_;
};

}  // namespace Engine
