/*
 * Waits for a control to be pressed and stores its path as the override of one binding. Start
 * registers the listener, which checks each changed control for a press, then against the cancel
 * paths, then against the filters. The first control that passes completes the operation. Both
 * outcomes go through Stop before their callback runs, so a callback finds the operation stopped
 * and can call Start again.
 */
#include "engine/input/Rebinding.h"

#include "engine/input/ControlPath.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputSystem.h"
#include "engine/input/detail/InputRuntime.h"
#include "engine/input/detail/Names.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace Engine {
namespace {

// "<Keyboard>" alone names the whole device; otherwise the path must name the control itself.
bool PathNames(const std::string& path, const InputControl& control) {
    // "<Keyboard>" is cut to "Keyboard" and compared with the device's layouts; "<Keyboard>/space"
    // has a slash and goes to the path matcher.
    const std::string_view p = Detail::Trim(path);
    if (p.size() > 2 && p.front() == '<' && p.back() == '>' && p.find('/') == std::string_view::npos)
        return control.Device().IsLayoutBasedOn(p.substr(1, p.size() - 2));
    return ControlPath::Matches(p, control);
}

// A noisy parent makes its children noisy too, so the parts of a noisy vector need no flag of
// their own.
bool IsNoisy(const InputControl& control) {
    for (const InputControl* c = &control; c != nullptr; c = c->Parent()) {
        if (c->Noisy())
            return true;
    }
    return false;
}

}  // namespace

class RebindingOperation::Listener : public Detail::StateListener {
public:
    explicit Listener(RebindingOperation& op) : op_(op) {}

    void OnStateChange(InputDevice&, std::span<InputControl* const> changed,
                       std::span<const std::byte> oldState) override {
        for (InputControl* c : changed) {
            // Only the crossing counts. With a press point of 0.5, say, 0.2 to 0.7 is a press and
            // 0.7 to 0.9 is not, so a control already held at Start must be released first.
            const bool wentDown =
                c->ReadValueFromState(oldState).Magnitude() < InputSystem::ButtonPressPoint &&
                c->Magnitude() >= InputSystem::ButtonPressPoint;
            if (!wentDown)
                continue;
            // Tested before Qualifies, so a cancel control works even when the filters refuse it,
            // and it is never taken as the new binding.
            for (const auto& path : op_.cancelPaths_) {
                if (PathNames(path, *c)) {
                    op_.Cancel();
                    return;
                }
            }
            if (!op_.Qualifies(*c))
                continue;
            // The result is filled in before the callback, which may read it from the operation.
            // Further controls in the same change are ignored.
            op_.selected_ = c;
            op_.selectedPath_ = ControlPath::LayoutPath(*c);
            op_.completed_ = true;
            op_.Stop();
            op_.action_->ApplyBindingOverride(op_.bindingIndex_, op_.selectedPath_);
            if (op_.onComplete_)
                op_.onComplete_(op_);
            return;
        }
    }

private:
    RebindingOperation& op_;
};

// The action is held by pointer and has to outlive the operation.
RebindingOperation::RebindingOperation(InputAction& action, int bindingIndex)
    : action_(&action), bindingIndex_(bindingIndex), listener_(std::make_unique<Listener>(*this)) {}

RebindingOperation::~RebindingOperation() {
    // The listener refers back to this object, so it must not stay registered after it.
    Detail::RemoveListener(*listener_);
}

RebindingOperation& RebindingOperation::WithControlsHavingToMatchPath(std::string path) {
    matchPaths_.push_back(std::move(path));
    return *this;
}

RebindingOperation& RebindingOperation::WithBindingGroup(std::string group) {
    const InputActionSet& set = action_->Set();
    for (const auto& scheme : set.ControlSchemes()) {
        if (!Detail::EqualsNoCase(scheme.bindingGroup, group))
            continue;
        // These paths join the same list as WithControlsHavingToMatchPath, so a control needs to
        // match just one of them all.
        for (const auto& device : scheme.devices)
            matchPaths_.push_back(device.devicePath);
    }
    return *this;
}

RebindingOperation& RebindingOperation::WithControlsExcluding(std::string path) {
    excludePaths_.push_back(std::move(path));
    return *this;
}

RebindingOperation& RebindingOperation::WithCancelingThrough(std::string path) {
    cancelPaths_.push_back(std::move(path));
    return *this;
}

RebindingOperation& RebindingOperation::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

RebindingOperation& RebindingOperation::OnCancel(Callback callback) {
    onCancel_ = std::move(callback);
    return *this;
}

void RebindingOperation::Start() {
    if (started_)
        return;
    // The index is checked here, not in the constructor; a bad one logs an error and leaves the
    // operation stopped.
    if (bindingIndex_ < 0 || bindingIndex_ >= action_->BindingCount()) {
        Log::Error("Action {0} has no binding {1} to rebind", action_->Name(), bindingIndex_);
        return;
    }
    // Clears the last outcome but keeps the paths and callbacks, so a restart uses the same
    // filters.
    started_ = true;
    completed_ = false;
    canceled_ = false;
    selected_ = nullptr;
    selectedPath_.clear();
    Detail::AddListener(*listener_, Detail::ListenerOrder::Rebinding);
}

void RebindingOperation::Cancel() {
    if (!started_)
        return;
    canceled_ = true;
    Stop();
    if (onCancel_)
        onCancel_(*this);
}

void RebindingOperation::Stop() {
    started_ = false;
    Detail::RemoveListener(*listener_);
}

bool RebindingOperation::Qualifies(const InputControl& control) const {
    // Only single controls a player can press or move on purpose.
    if (!control.Children().empty() || control.Synthetic() || IsNoisy(control) ||
        control.Type() == ControlType::Integer)
        return false;
    // An empty match list lets every control through, and an exclusion beats a match: "<Keyboard>"
    // with "<Keyboard>/escape" excluded takes any key but Escape.
    if (!matchPaths_.empty() && std::none_of(matchPaths_.begin(), matchPaths_.end(),
                                             [&](const auto& p) { return PathNames(p, control); }))
        return false;
    return std::none_of(excludePaths_.begin(), excludePaths_.end(),
                        [&](const auto& p) { return PathNames(p, control); });
}

}  // namespace Engine
