/*
 * Implements the parts of an action that callers use: enabling, polling, reading and overriding
 * bindings, and listing the controls behind them. The bindings live in the map, and an action
 * holds only their positions there, so overrides are written to the map's entries and then
 * invalidate the set. Code that needs resolved controls calls EnsureResolved first, which is how
 * an earlier override comes to be seen.
 */
#include "engine/input/InputAction.h"

#include "engine/input/BindingComposite.h"
#include "engine/input/ControlPath.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Rebinding.h"
#include "engine/input/detail/ActionEvaluation.h"
#include "engine/input/detail/Names.h"
#include "engine/input/detail/Processors.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace Engine {

InputDevice* InputActionContext::Device() const {
    return control_ != nullptr ? &control_->Device() : nullptr;
}

bool InputActionContext::ReadValueAsButton() const {
    // Uses the magnitude, so direction does not matter: an axis at -1 counts as much as one at 1.
    return value_.Magnitude() >= InputSystem::ButtonPressPoint;
}

InputAction::InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type)
    : map_(&map), name_(std::move(name)), id_(std::move(id)), type_(type) {}

// Defined here because the header only declares InputBindingComposite, and destroying the owned
// composites needs the full type.
InputAction::~InputAction() = default;

InputActionSet& InputAction::Set() const {
    return map_->Set();
}

void InputAction::Enable() {
    if (enabled_)
        return;
    // Comes first so that Begin works on controls that match the current bindings. Enabling twice
    // does nothing the second time.
    Set().EnsureResolved();
    enabled_ = true;
    ActionEvaluation::Begin(*this);
    Set().UpdateListening();
}

void InputAction::Disable() {
    if (!enabled_)
        return;
    Set().EnsureResolved();
    ActionEvaluation::End(*this);
    Set().UpdateListening();
}

// Compares update numbers, so nothing has to be reset: a press in update 120 reads true while the
// count is 120 and false at 121. The test against -1, the value for never, keeps it from matching
// a count. A disabled action reads false.
bool InputAction::WasPressedThisFrame() const {
    return enabled_ && pressedUpdate_ >= 0 && pressedUpdate_ == InputSystem::UpdateCount();
}

bool InputAction::WasReleasedThisFrame() const {
    return enabled_ && releasedUpdate_ >= 0 && releasedUpdate_ == InputSystem::UpdateCount();
}

bool InputAction::WasPerformedThisFrame() const {
    return enabled_ && performedUpdate_ >= 0 && performedUpdate_ == InputSystem::UpdateCount();
}

const InputBinding& InputAction::Binding(int index) const {
    // One shared empty binding, static so that the returned reference stays valid after a bad
    // index.
    static const InputBinding none;
    const int at = BindingIndexInMap(index);
    if (at < 0) {
        Log::Error("Action {0} has no binding {1}", name_, index);
        return none;
    }
    return map_->bindings_[at];
}

// The pointers lead into the map's vector and do not survive a change that reallocates it.
std::vector<const InputBinding*> InputAction::Bindings() const {
    std::vector<const InputBinding*> out;
    for (int at : bindingIndices_)
        out.push_back(&map_->bindings_[at]);
    return out;
}

// With positions {3, 4, 5}, index 1 gives 4 and index 3 gives -1.
int InputAction::BindingIndexInMap(int index) const {
    if (index < 0 || index >= BindingCount())
        return -1;
    return bindingIndices_[index];
}

void InputAction::ApplyBindingOverride(int index, std::string path) {
    const int at = BindingIndexInMap(index);
    if (at < 0) {
        Log::Error("Action {0} has no binding {1} to override", name_, index);
        return;
    }
    map_->bindings_[at].overridePath = std::move(path);
    Set().Invalidate();
}

void InputAction::RemoveBindingOverride(int index) {
    const int at = BindingIndexInMap(index);
    if (at < 0) {
        Log::Error("Action {0} has no binding {1}", name_, index);
        return;
    }
    // Reset rather than set to an empty string, which would still be an override.
    map_->bindings_[at].overridePath.reset();
    Set().Invalidate();
}

void InputAction::RemoveAllBindingOverrides() {
    for (int at : bindingIndices_)
        map_->bindings_[at].overridePath.reset();
    Set().Invalidate();
}

std::string InputAction::BindingDisplayString(int index) const {
    const int at = BindingIndexInMap(index);
    if (at < 0) {
        Log::Error("Action {0} has no binding {1}", name_, index);
        return {};
    }
    const auto& bindings = map_->bindings_;
    const InputBinding& b = bindings[at];
    if (!b.isComposite)
        return ControlPath::DisplayText(b.EffectivePath());
    std::vector<Detail::CallText> calls;
    std::string error;
    // A composite's path is written as a call whose name is the kind, such as "2DVector". Text
    // that does not parse, or an unknown kind, shows as empty.
    if (!Detail::ParseCalls(b.EffectivePath(), calls, error) || calls.empty())
        return {};
    auto composite = BindingComposites::Create(calls.front().name);
    if (!composite)
        return {};
    // Each part's text: its bound paths joined by '|'.
    const auto names = composite->PartNames();
    std::vector<std::string> texts(names.size());
    // The parts directly follow their head in the map, so the first binding that is not a part
    // ends the composite.
    for (std::size_t j = at + 1; j < bindings.size() && bindings[j].isPartOfComposite; j++) {
        for (std::size_t p = 0; p < names.size(); p++) {
            if (!Detail::EqualsNoCase(names[p], bindings[j].name))
                continue;
            const std::string text = ControlPath::DisplayText(bindings[j].EffectivePath());
            // Skipped so that an unbound part leaves no stray separator; two bound paths showing A
            // and B give "A|B".
            if (text.empty())
                break;
            if (!texts[p].empty())
                texts[p] += "|";
            texts[p] += text;
            break;
        }
    }
    return composite->DisplayString(texts);
}

std::vector<InputControl*> InputAction::Controls() const {
    Set().EnsureResolved();
    std::vector<InputControl*> out;
    auto add = [&](InputControl* c) {
        // A control reached through several bindings is listed once, at its first place.
        if (c != nullptr && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    };
    for (const Source& s : sources_) {
        // A composite's source has no control of its own, so its parts' controls are added
        // instead.
        if (s.composite < 0) {
            add(s.control);
            continue;
        }
        for (const CompositePart& p : composites_[s.composite].parts)
            add(p.control);
    }
    return out;
}

// The caller owns the operation. The index is handed on without a check here.
std::unique_ptr<RebindingOperation> InputAction::PerformInteractiveRebinding(int bindingIndex) {
    return std::make_unique<RebindingOperation>(*this, bindingIndex);
}

}  // namespace Engine
