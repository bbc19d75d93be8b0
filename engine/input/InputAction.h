#pragma once
// An action: a named input of the game with its bindings to controls.
//   Value        started, then performed, when it leaves zero; performed on every change; canceled (reading
//                zero) when it returns to zero. Of several actuated controls the one of largest magnitude
//                drives it, so letting go of one of two held keys changes nothing.
//   Button       started and performed once per press (at the press point), canceled on release.
//   PassThrough  performed on every change of any bound control, with that control's value.
// Disabling cancels an action in progress. Enabling an action with an initial state check looks at the
// controls' state in the next update (after its handlers are attached); other actions ignore controls
// that are already actuated until they are let go. Handlers run in subscription order and may enable,
// disable and unsubscribe meanwhile.

#include "engine/input/InputBinding.h"
#include "engine/input/InputControl.h"
#include "engine/input/InputValue.h"
#include "engine/scene/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputAction;
class InputActionMap;
class InputActionSet;
class InputBindingComposite;
class RebindingOperation;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

// What a handler is told: the phase, the value, and the control (with its device) that caused it.
class InputActionContext {
public:
    InputActionContext(InputAction& action, InputActionPhase phase, InputControl* control, InputValue value)
        : action_(&action), phase_(phase), control_(control), value_(value) {}
    InputAction& Action() const { return *action_; }
    InputActionPhase Phase() const { return phase_; }
    bool Started() const { return phase_ == InputActionPhase::Started; }
    bool Performed() const { return phase_ == InputActionPhase::Performed; }
    bool Canceled() const { return phase_ == InputActionPhase::Canceled; }
    // None only when no control is involved (an action disabled after a device went away).
    InputControl* Control() const { return control_; }
    InputDevice* Device() const;
    const InputValue& ReadValue() const { return value_; }
    float ReadFloat() const { return value_.AsFloat(); }
    Vector2 ReadVector2() const { return value_.AsVector2(); }
    bool ReadValueAsButton() const;

private:
    InputAction* action_;
    InputActionPhase phase_;
    InputControl* control_;
    InputValue value_;
};

class InputAction {
public:
    using CallbackContext = InputActionContext;
    using Handlers = Event<const InputActionContext&>;

    InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Id() const { return id_; }
    InputActionType Type() const { return type_; }
    const std::string& ExpectedControlType() const { return expectedControlType_; }
    bool InitialStateCheck() const { return initialStateCheck_; }
    InputActionMap& ActionMap() const { return *map_; }
    InputActionSet& Set() const;

    bool Enabled() const { return enabled_; }
    void Enable();
    void Disable();

    Handlers& Started() { return started_; }
    Handlers& Performed() { return performed_; }
    Handlers& Canceled() { return canceled_; }

    InputActionPhase Phase() const { return phase_; }
    bool IsInProgress() const {
        return phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    }
    // The latest value (zero while not in progress).
    const InputValue& ReadValue() const { return value_; }
    float ReadFloat() const { return value_.AsFloat(); }
    Vector2 ReadVector2() const { return value_.AsVector2(); }
    // The control that drives the action now, or none.
    InputControl* ActiveControl() const { return activeControl_; }

    // Polling, latched like controls: held at or above the press point; went down or up in this frame.
    bool IsPressed() const { return enabled_ && pressed_; }
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    bool WasPerformedThisFrame() const;

    // Bindings of this action in order (composite heads and parts included).
    int BindingCount() const { return static_cast<int>(bindingIndices_.size()); }
    // Caller errors (a bad index) log and give an empty binding.
    const InputBinding& Binding(int index) const;
    std::vector<const InputBinding*> Bindings() const;
    // The binding's position in its map, or -1.
    int BindingIndexInMap(int index) const;
    // Overrides take effect from the next input update.
    void ApplyBindingOverride(int index, std::string path);
    void RemoveBindingOverride(int index);
    void RemoveAllBindingOverrides();
    // The text to show for a binding: a control's short or full display name, a composite's parts joined.
    std::string BindingDisplayString(int index) const;
    // The controls the bindings resolve to now (composite parts included).
    std::vector<InputControl*> Controls() const;

    // Waits for the player to actuate a control and makes its path the binding's override.
    std::unique_ptr<RebindingOperation> PerformInteractiveRebinding(int bindingIndex);

private:
    friend class InputActionMap;
    friend class InputActionSet;
    friend class ActionSetReader;
    friend class ActionEvaluation;
    friend struct ActionAccess;

    struct Source {
        int binding = -1;                 // position in the map
        InputControl* control = nullptr;  // a plain binding's control; none for a composite
        int composite = -1;               // index into composites_
        bool suppressed = false;          // actuated when enabled: ignored until let go
        InputValue last;
    };
    struct CompositePart {
        int part = -1;
        int binding = -1;
        InputControl* control = nullptr;
    };
    struct BoundComposite {
        int binding = -1;
        std::unique_ptr<InputBindingComposite> composite;
        std::vector<CompositePart> parts;
    };

    InputActionMap* map_;
    std::string name_;
    std::string id_;
    InputActionType type_;
    std::string expectedControlType_;
    std::vector<std::function<InputValue(const InputValue&)>> processors_;
    bool initialStateCheck_ = false;
    std::vector<int> bindingIndices_;

    bool enabled_ = false;
    bool initialCheckPending_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    InputValue value_;
    InputControl* activeControl_ = nullptr;
    bool pressed_ = false;
    std::int64_t pressedUpdate_ = -1;
    std::int64_t releasedUpdate_ = -1;
    std::int64_t performedUpdate_ = -1;
    std::vector<Source> sources_;
    std::vector<BoundComposite> composites_;

    Handlers started_;
    Handlers performed_;
    Handlers canceled_;
};

}  // namespace Engine
