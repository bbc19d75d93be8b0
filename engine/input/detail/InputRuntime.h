#pragma once
// The input system's process-wide state, shared by the files of the input layer only.

#include "engine/input/InputBackend.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputLayout.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine::Detail {

// Told about every change of a device's state, in the order the changes happen: action sets with enabled
// actions and running rebinding operations.
class StateListener {
public:
    virtual ~StateListener() = default;
    // At the start of every update, before its events.
    virtual void OnUpdateBegin() {}
    // `changed` lists the device's controls whose value differs from `oldState`.
    virtual void OnStateChange(InputDevice& device, std::span<InputControl* const> changed,
                               std::span<const std::byte> oldState) = 0;
};

enum class ListenerOrder { Rebinding, Actions };

struct QueuedEvent {
    enum class Kind { Value, State, Reset, Edit };
    Kind kind = Kind::Value;
    int deviceId = 0;
    InputControl* control = nullptr;
    InputValue value;
    std::vector<std::byte> bytes;
    std::function<void(std::span<std::byte>)> edit;
};

struct InputRuntime {
    std::vector<InputLayout> layouts;                   // registration order
    std::vector<std::unique_ptr<InputDevice>> devices;  // every device ever made, never freed before Reset
    std::vector<InputDevice*> added;                    // in order of addition
    std::vector<InputDeviceDescription> unsupported;    // platform devices no layout matched yet
    std::vector<std::unique_ptr<InputDevice>> templates;
    std::deque<QueuedEvent> queue;
    std::vector<const InputControl*> freshDeltas;  // delta controls written in this update
    std::int64_t updateCount = 0;
    int nextDeviceId = 1;
    std::uint64_t deviceGeneration = 1;  // changes whenever bindings may resolve differently
    std::unique_ptr<InputBackend> backend;
    std::vector<StateListener*> rebindingListeners;
    std::vector<StateListener*> actionListeners;
    bool focused = true;
    bool cursorVisible = true;  // remembered when there is no back end
    bool installed = false;
};

InputRuntime& TheInput();

void AddListener(StateListener& listener, ListenerOrder order);
void RemoveListener(StateListener& listener);
// Something that bindings depend on changed (devices, layouts): sets re-resolve before their next use.
void InvalidateBindings();

// An action set is going away: users forget it.
void ForgetUserActions(const class InputActionSet* actions);

// Writes a value into a state block; a delta adds to what this update wrote before.
void WriteControl(std::span<std::byte> state, const InputControl& control, const InputValue& value);

// Queues an edit of the device's state made when the event is processed (touches use it to find their
// slot then).
void QueueEdit(InputDevice& device, std::function<void(std::span<std::byte>)> edit);

}  // namespace Engine::Detail
