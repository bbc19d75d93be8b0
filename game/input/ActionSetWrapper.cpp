/*
 * Holds the shared plumbing of the action-set wrappers: parsing the document, looking up maps,
 * actions and schemes by name, and swapping a group of handlers. Failed lookups throw, so callers
 * receive references and need no null checks.
 */
#include "game/input/ActionSetWrapper.h"

#include <stdexcept>
#include <string>

namespace Tarvik {

void ActionCallbacks::Replace(std::vector<Entry> entries) {
    // The tokens are read in the order they are stored below: started, performed, canceled. The
    // action pointers are raw, so the actions must outlive this object's next Replace.
    for (auto& [action, tokens] : attached_) {
        action->Started().Remove(tokens[0]);
        action->Performed().Remove(tokens[1]);
        action->Canceled().Remove(tokens[2]);
    }
    attached_.clear();
    // An empty list therefore only detaches.
    for (auto& entry : entries) {
        if (!entry.handler)
            continue;
        attached_.push_back(
            {entry.action,
             {entry.action->Started().Add(entry.handler), entry.action->Performed().Add(entry.handler),
              entry.action->Canceled().Add(entry.handler)}});
    }
}

ActionSetWrapper::ActionSetWrapper(std::string_view document, std::string_view documentName)
    : asset_(Engine::InputActionSet::FromJson(document, documentName)) {
    // The other methods use asset_ without a check, so construction must not succeed without it.
    if (!asset_)
        throw std::runtime_error("The action set " + std::string(documentName) + " does not parse");
}

ActionSetWrapper::~ActionSetWrapper() = default;

void ActionSetWrapper::Dispose() {
    asset_->Disable();
}

Engine::InputActionMap& ActionSetWrapper::Map(std::string_view name) const {
    Engine::InputActionMap* map = asset_->FindActionMap(name);
    if (map == nullptr)
        throw std::invalid_argument("Cannot find action map '" + std::string(name) + "' in '" +
                                    asset_->Name() + "'");
    return *map;
}

Engine::InputAction& ActionSetWrapper::Action(Engine::InputActionMap& map, std::string_view name) const {
    Engine::InputAction* action = map.FindAction(name);
    if (action == nullptr)
        throw std::invalid_argument("Cannot find action '" + std::string(name) + "' in '" + map.Name() + "'");
    return *action;
}

const Engine::InputControlScheme& ActionSetWrapper::Scheme(int& index, std::string_view name) const {
    const auto& schemes = asset_->ControlSchemes();
    // A negative index means not looked up yet. Later calls skip the name comparison, so the
    // caller needs a separate index for each name. If nothing matches, index stays negative and
    // the next call searches again.
    if (index < 0) {
        for (std::size_t i = 0; i < schemes.size(); i++) {
            if (schemes[i].name == name) {
                index = static_cast<int>(i);
                break;
            }
        }
    }
    if (index < 0 || index >= static_cast<int>(schemes.size()))
        throw std::invalid_argument("Cannot find control scheme '" + std::string(name) + "' in '" +
                                    asset_->Name() + "'");
    return schemes[index];
}

}  // namespace Tarvik
