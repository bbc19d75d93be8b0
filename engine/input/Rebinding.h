#pragma once
// Interactive rebinding: waits for the player to actuate a control that qualifies, then makes that
// control's path (spelt from its most general layout, like the defaults) the binding's override path.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class InputAction;
class InputControl;

class RebindingOperation {
public:
    using Callback = std::function<void(RebindingOperation&)>;

    RebindingOperation(InputAction& action, int bindingIndex);
    ~RebindingOperation();
    RebindingOperation(const RebindingOperation&) = delete;
    RebindingOperation& operator=(const RebindingOperation&) = delete;

    // Only controls that one of these paths names qualify; "<Keyboard>" names every control of a device.
    RebindingOperation& WithControlsHavingToMatchPath(std::string path);
    // Only controls of the devices listed (required or optional) by the set's control scheme of this
    // binding group; no restriction when the set has no such scheme or it lists no devices.
    RebindingOperation& WithBindingGroup(std::string group);
    RebindingOperation& WithControlsExcluding(std::string path);
    // Actuating a control of this path cancels.
    RebindingOperation& WithCancelingThrough(std::string path);
    RebindingOperation& OnComplete(Callback callback);
    RebindingOperation& OnCancel(Callback callback);

    void Start();
    void Cancel();
    bool Started() const { return started_; }
    bool Completed() const { return completed_; }
    bool Canceled() const { return canceled_; }
    // The control taken, once completed.
    InputControl* SelectedControl() const { return selected_; }
    const std::string& SelectedPath() const { return selectedPath_; }
    InputAction& Action() const { return *action_; }
    int BindingIndex() const { return bindingIndex_; }

private:
    class Listener;
    friend class Listener;
    bool Qualifies(const InputControl& control) const;
    void Stop();

    InputAction* action_;
    int bindingIndex_;
    std::vector<std::string> matchPaths_;
    std::vector<std::string> excludePaths_;
    std::vector<std::string> cancelPaths_;
    Callback onComplete_;
    Callback onCancel_;
    bool started_ = false;
    bool completed_ = false;
    bool canceled_ = false;
    InputControl* selected_ = nullptr;
    std::string selectedPath_;
    std::unique_ptr<Listener> listener_;
};

}  // namespace Engine
