#pragma once
// An action set: maps of actions with their bindings and control schemes, read from a JSON document:
//   {"name": ..., "maps": [{"name", "id", "actions": [{"name", "type", "id", "expectedControlType",
//    "processors", "interactions", "initialStateCheck"}], "bindings": [{"name", "id", "path", "interactions",
//    "processors", "groups", "action", "isComposite", "isPartOfComposite"}]}],
//    "controlSchemes": [{"name", "bindingGroup", "devices": [{"devicePath", "isOptional", "isOR"}]}]}
// Every set has its own action states. Groups do not filter bindings unless a binding mask is set; a set
// restricted to devices binds only to those.

#include "engine/input/InputAction.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputBinding.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputDevice;

class InputActionSet {
public:
    // None, with an error naming the document and what is wrong, when the text is not such a document.
    static std::unique_ptr<InputActionSet> FromJson(std::string_view text, std::string_view documentName);

    explicit InputActionSet(std::string name);
    ~InputActionSet();
    InputActionSet(const InputActionSet&) = delete;
    InputActionSet& operator=(const InputActionSet&) = delete;

    const std::string& Name() const { return name_; }
    std::vector<InputActionMap*> Maps() const;
    InputActionMap* FindActionMap(std::string_view nameOrId) const;
    // By name, "Map/Action" or id. When absent: none, or with `throwIfNotFound` an std::invalid_argument
    // naming the set and the action.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // Every action, maps in order, actions in map order.
    std::vector<InputAction*> Actions() const;
    bool Contains(const InputAction& action) const;
    // Every binding of every map.
    std::vector<const InputBinding*> Bindings() const;
    // The first binding that matches the mask: its index within its action, and the action; -1 when none.
    int FindBinding(const InputBinding& mask, InputAction** action = nullptr) const;
    const std::vector<InputControlScheme>& ControlSchemes() const { return schemes_; }
    const InputControlScheme* FindControlScheme(std::string_view name) const;

    const std::optional<InputBinding>& BindingMask() const { return bindingMask_; }
    void SetBindingMask(std::optional<InputBinding> mask);
    // The devices bindings may use; none means every device.
    const std::optional<std::vector<InputDevice*>>& Devices() const { return devices_; }
    void SetDevices(std::optional<std::vector<InputDevice*>> devices);

    bool Enabled() const;
    void Enable();
    void Disable();

private:
    friend class InputAction;
    friend class InputActionMap;
    friend class ActionSetReader;
    friend class ActionEvaluation;
    friend struct ActionAccess;
    class Listener;

    // Binds every action again when devices, overrides, the mask or the device list changed.
    void EnsureResolved();
    void Invalidate() { resolvedGeneration_ = 0; }
    void Resolve();
    void UpdateListening();

    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputControlScheme> schemes_;
    std::optional<InputBinding> bindingMask_;
    std::optional<std::vector<InputDevice*>> devices_;
    std::uint64_t resolvedGeneration_ = 0;
    std::unique_ptr<Listener> listener_;
    std::shared_ptr<int> alive_;  // handlers may destroy the set; evaluation checks this after each
};

}  // namespace Engine
