#pragma once
// The common part of the game's action-set wrappers: each parses its own copy of its document when
// constructed (so two wrappers of one kind have independent action states) and forwards the action-set
// operations to it.

#include "engine/input/InputActionSet.h"
#include "engine/scene/Event.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Tarvik {

// A map of a wrapper: switched on and off alone, and read as the map itself.
class ActionMapView {
public:
    explicit ActionMapView(Engine::InputActionMap& map) : map_(&map) {}
    Engine::InputActionMap& Get() const { return *map_; }
    void Enable() const { map_->Enable(); }
    void Disable() const { map_->Disable(); }
    bool enabled() const { return map_->Enabled(); }
    operator Engine::InputActionMap&() const { return *map_; }

private:
    Engine::InputActionMap* map_;
};

// The handlers one callback object has attached to the actions of a map.
class ActionCallbacks {
public:
    using Handler = std::function<void(const Engine::InputActionContext&)>;
    struct Entry {
        Engine::InputAction* action;
        Handler handler;  // empty: nothing attached
    };
    // Detaches what was attached last, then attaches each handler to started, performed and canceled.
    void Replace(std::vector<Entry> entries);

private:
    std::vector<std::pair<Engine::InputAction*, std::array<Engine::EventToken, 3>>> attached_;
};

class ActionSetWrapper {
public:
    ActionSetWrapper(const ActionSetWrapper&) = delete;
    ActionSetWrapper& operator=(const ActionSetWrapper&) = delete;

    Engine::InputActionSet& asset() const { return *asset_; }

    std::vector<const Engine::InputBinding*> bindings() const { return asset_->Bindings(); }
    Engine::InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const {
        return asset_->FindAction(nameOrId, throwIfNotFound);
    }
    int FindBinding(const Engine::InputBinding& mask, Engine::InputAction** action) const {
        return asset_->FindBinding(mask, action);
    }
    const std::optional<Engine::InputBinding>& bindingMask() const { return asset_->BindingMask(); }
    void SetBindingMask(std::optional<Engine::InputBinding> mask) { asset_->SetBindingMask(std::move(mask)); }
    const std::optional<std::vector<Engine::InputDevice*>>& devices() const { return asset_->Devices(); }
    void SetDevices(std::optional<std::vector<Engine::InputDevice*>> devices) {
        asset_->SetDevices(std::move(devices));
    }
    const std::vector<Engine::InputControlScheme>& controlSchemes() const { return asset_->ControlSchemes(); }
    bool Contains(const Engine::InputAction& action) const { return asset_->Contains(action); }
    // Every action: maps in document order, actions in map order.
    std::vector<Engine::InputAction*> Actions() const { return asset_->Actions(); }
    void Enable() { asset_->Enable(); }
    void Disable() { asset_->Disable(); }
    // Switches the set off for good. The actions stay alive, so references taken from the wrapper never
    // dangle; nothing in the game calls it.
    void Dispose();

protected:
    // Parses the document; a document that does not parse is a fault of the program and throws.
    ActionSetWrapper(std::string_view document, std::string_view documentName);
    ~ActionSetWrapper();

    // The map or action by name; a missing one throws, aborting construction.
    Engine::InputActionMap& Map(std::string_view name) const;
    Engine::InputAction& Action(Engine::InputActionMap& map, std::string_view name) const;
    // The scheme by name, its index looked up on first use and kept in `index`.
    const Engine::InputControlScheme& Scheme(int& index, std::string_view name) const;

private:
    std::unique_ptr<Engine::InputActionSet> asset_;
};

}  // namespace Tarvik
