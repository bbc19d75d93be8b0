// Reads action sets from their JSON documents.

#include "engine/input/BindingComposite.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/detail/Names.h"
#include "engine/input/detail/Processors.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Engine {

// Turns one JSON document into an InputActionSet, checking as it goes. Each Read method takes a
// JSON node and `where`, the path to it in the document, and the first mistake throws through
// Fail, so a half-read set never reaches the caller. Within a map, actions are read before
// bindings because bindings refer to them by name.
class ActionSetReader {
public:
    // Keeps only a view of the name, so the text behind it must outlive the reader.
    explicit ActionSetReader(std::string_view documentName) : document_(documentName) {}

    std::unique_ptr<InputActionSet> Read(std::string_view text) {
        nlohmann::json root;
        try {
            root = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            // Rethrown through Fail so that a syntax error also names the document.
            Fail("", std::string("not JSON: ") + e.what());
        }
        if (!root.is_object())
            Fail("", "the document is not an object");
        auto set = std::make_unique<InputActionSet>(String(root, "name", "", false));
        const nlohmann::json& maps = Array(root, "maps", "");
        for (std::size_t i = 0; i < maps.size(); i++)
            ReadMap(*set, maps[i], "maps[" + std::to_string(i) + "]");
        // Schemes are optional, while a missing "maps" is an error.
        if (root.contains("controlSchemes")) {
            const nlohmann::json& schemes = Array(root, "controlSchemes", "");
            for (std::size_t i = 0; i < schemes.size(); i++)
                set->schemes_.push_back(ReadScheme(schemes[i], "controlSchemes[" + std::to_string(i) + "]"));
        }
        return set;
    }

private:
    // Builds messages such as "doc: maps[0].bindings[2].path: missing"; with an empty `where` the
    // middle part is left out.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw std::runtime_error(std::string(document_) + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    // Called before fields are read, because looking up a key in something that is not an object
    // would only report it as missing.
    const nlohmann::json& Object(const nlohmann::json& j, const std::string& where) const {
        if (!j.is_object())
            Fail(where, "not an object");
        return j;
    }

    // Returns a reference into j, so the result is valid only as long as the document is. Callers
    // test for the key first when the array is optional.
    const nlohmann::json& Array(const nlohmann::json& j, const char* key, const std::string& where) const {
        const std::string at = where.empty() ? key : where + "." + key;
        if (!j.contains(key))
            Fail(at, "missing");
        if (!j.at(key).is_array())
            Fail(at, "not an array");
        return j.at(key);
    }

    // A missing key gives an empty text unless it is required. A null counts as empty even for a
    // required key, so ReadMap and ReadAction also test their names for emptiness.
    std::string String(const nlohmann::json& j, const char* key, const std::string& where,
                       bool required) const {
        const std::string at = where.empty() ? key : where + "." + key;
        if (!j.contains(key)) {
            if (required)
                Fail(at, "missing");
            return {};
        }
        if (j.at(key).is_null())
            return {};
        if (!j.at(key).is_string())
            Fail(at, "not a text");
        return j.at(key).get<std::string>();
    }

    // A missing key means false. Unlike String, it refuses null, as well as numbers and texts.
    bool Bool(const nlohmann::json& j, const char* key, const std::string& where) const {
        if (!j.contains(key))
            return false;
        if (!j.at(key).is_boolean())
            Fail(where + "." + key, "not true or false");
        return j.at(key).get<bool>();
    }

    // Parses the processor text once at load, so a bad one fails here with its place in the
    // document rather than when input arrives.
    std::vector<std::function<InputValue(const InputValue&)>> Processors(const std::string& text,
                                                                         const std::string& where) const {
        std::vector<Detail::InputProcessor> processors;
        std::string error;
        if (!Detail::ParseProcessors(text, processors, error))
            Fail(where + ".processors", error);
        return processors;
    }

    // The map joins the set only at the end, once all its actions and bindings have been read. The
    // duplicate test therefore sees the earlier maps and not this one.
    void ReadMap(InputActionSet& set, const nlohmann::json& j, const std::string& where) {
        Object(j, where);
        auto map = std::make_unique<InputActionMap>(set, String(j, "name", where, true),
                                                    String(j, "id", where, false));
        if (map->name_.empty())
            Fail(where + ".name", "empty");
        if (set.FindActionMap(map->name_) != nullptr)
            Fail(where + ".name", "a second map named \"" + map->name_ + "\"");
        // Must come before the bindings: ReadBinding looks up each action by name and fails if it
        // is not there yet.
        const nlohmann::json& actions = Array(j, "actions", where);
        for (std::size_t i = 0; i < actions.size(); i++)
            ReadAction(*map, actions[i], where + ".actions[" + std::to_string(i) + "]");
        if (j.contains("bindings")) {
            const nlohmann::json& bindings = Array(j, "bindings", where);
            for (std::size_t i = 0; i < bindings.size(); i++)
                ReadBinding(*map, bindings[i], where + ".bindings[" + std::to_string(i) + "]");
        }
        set.maps_.push_back(std::move(map));
    }

    void ReadAction(InputActionMap& map, const nlohmann::json& j, const std::string& where) {
        Object(j, where);
        const std::string name = String(j, "name", where, true);
        if (name.empty())
            Fail(where + ".name", "empty");
        if (map.FindAction(name) != nullptr)
            Fail(where + ".name", "a second action named \"" + name + "\"");
        const std::string type = String(j, "type", where, false);
        // A missing or empty type means Value; type names are compared exactly, so "button" is
        // refused.
        InputActionType kind = InputActionType::Value;
        if (type == "Button")
            kind = InputActionType::Button;
        else if (type == "PassThrough")
            kind = InputActionType::PassThrough;
        else if (!type.empty() && type != "Value")
            Fail(where + ".type", "\"" + type + "\" is none of Value, Button, PassThrough");
        auto action = std::make_unique<InputAction>(map, name, String(j, "id", where, false), kind);
        action->expectedControlType_ = String(j, "expectedControlType", where, false);
        action->processors_ = Processors(String(j, "processors", where, false), where);
        // Refused rather than ignored, so that a document relying on interactions does not load
        // and then behave differently.
        if (const std::string interactions = String(j, "interactions", where, false); !interactions.empty())
            Fail(where + ".interactions", "interactions are not supported: \"" + interactions + "\"");
        action->initialStateCheck_ = Bool(j, "initialStateCheck", where);
        map.actions_.push_back(std::move(action));
    }

    // Checks one binding and appends it to the map. Order in the array matters: a composite comes
    // first and its parts follow it directly, with nothing in the part itself naming the
    // composite.
    void ReadBinding(InputActionMap& map, const nlohmann::json& j, const std::string& where) {
        Object(j, where);
        InputBinding b;
        b.name = String(j, "name", where, false);
        b.id = String(j, "id", where, false);
        b.path = String(j, "path", where, false);
        b.interactions = String(j, "interactions", where, false);
        b.processors = String(j, "processors", where, false);
        b.groups = String(j, "groups", where, false);
        b.action = String(j, "action", where, false);
        b.isComposite = Bool(j, "isComposite", where);
        b.isPartOfComposite = Bool(j, "isPartOfComposite", where);
        if (!b.interactions.empty())
            Fail(where + ".interactions", "interactions are not supported: \"" + b.interactions + "\"");
        if (b.isComposite && b.isPartOfComposite)
            Fail(where, "a binding is a composite or a part, not both");
        // The binding before a part must be the composite or another of its parts. By induction
        // every run of parts starts at a composite, which the backward search below depends on.
        if (b.isPartOfComposite && (map.bindings_.empty() || !(map.bindings_.back().isComposite ||
                                                               map.bindings_.back().isPartOfComposite)))
            Fail(where, "a composite part must follow its composite");
        if (b.isComposite) {
            std::vector<Detail::CallText> calls;
            std::string error;
            if (!Detail::ParseCalls(b.path, calls, error))
                Fail(where + ".path", error);
            // A composite's path is a call, a name with optional parameters, and must hold exactly
            // one.
            if (calls.size() != 1 || !BindingComposites::IsRegistered(calls.front().name))
                Fail(where + ".path", "no composite named \"" + b.path + "\"");
            // Made only to try the parameters and then dropped; the binding keeps the path text.
            auto composite = BindingComposites::Create(calls.front().name);
            for (const auto& [key, text] : calls.front().parameters) {
                float value = 0;
                if (!Detail::ParseNumber(text, value) || !composite->SetParameter(key, value))
                    Fail(where + ".path", "bad composite parameter \"" + key + "=" + text + "\"");
            }
        }
        if (b.isPartOfComposite) {
            // The part must be one the composite has.
            std::size_t head = map.bindings_.size() - 1;
            // Walks back over sibling parts to the composite. With the composite at 4 and parts at
            // 5 and 6, reading number 7 starts at 6 and stops at 4.
            while (!map.bindings_[head].isComposite)
                head--;
            std::vector<Detail::CallText> calls;
            std::string error;
            // The result needs no check, as this path was already parsed when the composite itself
            // was read.
            Detail::ParseCalls(map.bindings_[head].path, calls, error);
            const auto names = BindingComposites::Create(calls.front().name)->PartNames();
            bool known = false;
            for (const auto& n : names)
                known = known || Detail::EqualsNoCase(n, b.name);
            if (!known)
                Fail(where + ".name", "\"" + calls.front().name + "\" has no part \"" + b.name + "\"");
        }
        auto processors = Processors(b.processors, where);
        // Taken before the push, so it is the position the binding is about to get.
        const int index = static_cast<int>(map.bindings_.size());
        InputAction* action = map.FindAction(b.action);
        // An empty action name is allowed and leaves the binding unattached; only a name that
        // finds nothing is an error.
        if (action == nullptr && !b.action.empty())
            Fail(where + ".action", "no action named \"" + b.action + "\" in map \"" + map.name_ + "\"");
        // b is moved from here, so its processors and action had to be resolved above.
        map.bindings_.push_back(std::move(b));
        // Runs parallel to bindings_: the same index must give a binding and its processors, so
        // both grow together.
        map.bindingProcessors_.push_back(std::move(processors));
        if (action != nullptr)
            action->bindingIndices_.push_back(index);
    }

    InputControlScheme ReadScheme(const nlohmann::json& j, const std::string& where) const {
        Object(j, where);
        InputControlScheme scheme;
        scheme.name = String(j, "name", where, true);
        scheme.bindingGroup = String(j, "bindingGroup", where, false);
        // Without a group of its own, a scheme selects bindings by its name.
        if (scheme.bindingGroup.empty())
            scheme.bindingGroup = scheme.name;
        if (j.contains("devices")) {
            const nlohmann::json& devices = Array(j, "devices", where);
            for (std::size_t i = 0; i < devices.size(); i++) {
                const std::string at = where + ".devices[" + std::to_string(i) + "]";
                Object(devices[i], at);
                // devicePath must be present; the two flags default to false.
                scheme.devices.push_back({String(devices[i], "devicePath", at, true),
                                          Bool(devices[i], "isOptional", at), Bool(devices[i], "isOR", at)});
            }
        }
        return scheme;
    }

    std::string_view document_;
};

// Turns any failure into a log line and a null result, so callers must test for null. Catching
// std::exception covers errors from the JSON library as well as those from Fail.
std::unique_ptr<InputActionSet> InputActionSet::FromJson(std::string_view text,
                                                         std::string_view documentName) {
    try {
        return ActionSetReader(documentName).Read(text);
    } catch (const std::exception& e) {
        Log::Error("Cannot read the action set {0}", e.what());
        return nullptr;
    }
}

}  // namespace Engine
