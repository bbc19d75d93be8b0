#pragma once
// The input system: layouts, devices, the event queue and the once-per-frame update that turns queued
// input into control states and action callbacks. It updates from the runtime's input hook before the
// physics steps, also while the time scale is 0.

#include "engine/input/InputBackend.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputLayout.h"
#include "engine/scene/Event.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputSystem {
public:
    // Subscribes the update to the runtime's input hook (once per process).
    static void Install();
    // Polls the back end and processes every queued event; one call is one input update ("frame").
    static void Update();
    // The number of updates so far; "this frame" means the latest one.
    static std::int64_t UpdateCount();
    // Forgets every device, layout registered by the program, user, queued event and the back end, and
    // brings back the built-in layouts (tests, process end).
    static void Reset();

    static void SetBackend(std::unique_ptr<InputBackend> backend);
    static InputBackend* Backend();

    // Layouts. Registering a layout with a matcher also builds devices for matching platform devices that
    // were reported before (and so far had no layout).
    static void RegisterLayout(InputLayout layout);
    static const InputLayout* FindLayout(std::string_view name);
    // True when `layout` is `base` or derives from it (names compared without case).
    static bool IsLayoutBasedOn(std::string_view layout, std::string_view base);
    // The root of a layout's chain ("Gamepad" for "DualShockGamepad").
    static std::string RootLayout(std::string_view layout);
    // A device of the layout that is never added: the controls and display names a path names.
    static const InputDevice* LayoutTemplate(std::string_view layout);

    // A virtual device of the layout; none (with an error) for an unknown layout.
    static InputDevice* AddDevice(std::string_view layout);
    template <class T>
    static T* AddDevice(std::string_view layout) {
        return dynamic_cast<T*>(AddDevice(layout));
    }
    // A platform device: the first layout, latest registered first, whose matcher accepts the description.
    // A device seen before (equal description, now removed) comes back as the same object. None when no
    // layout matches yet.
    static InputDevice* AddDevice(const InputDeviceDescription& description, std::string_view layout = {});
    static void RemoveDevice(InputDevice& device);
    // A platform device went away: removes it, or forgets it when no layout had matched it yet.
    static void RemoveDevice(const InputDeviceDescription& description);
    // Added devices in the order they were added.
    static std::vector<InputDevice*> Devices();
    static InputDevice* FindDevice(int deviceId);
    // Sensors: switches reporting on or off (the back end is told).
    static void EnableDevice(InputDevice& device);
    static void DisableDevice(InputDevice& device);

    // Added, removed, enabled, disabled; subscribers may add or remove devices.
    static Event<InputDevice&, InputDeviceChange>& OnDeviceChange();

    // Queues a value for a writable control; it takes effect in order during the next update.
    static void QueueValue(InputControl& control, const InputValue& value);
    static void QueueValue(InputControl& control, float value) { QueueValue(control, InputValue(value)); }
    // Queues a raw report: at most the state's size is copied; a shorter report keeps the rest.
    static void QueueState(InputDevice& device, std::span<const std::byte> report);
    // Queues a return of every control of the device to its start state.
    static void QueueReset(InputDevice& device);

    // Application focus, told by the platform layer.
    static bool HasFocus();
    static void SetFocus(bool focused);
    static Event<bool>& OnFocusChanged();

    // Actuation thresholds of buttons (keys, triggers, pedals): pressed at or above the press point,
    // released below the release point.
    static constexpr float ButtonPressPoint = 0.5f;
    static constexpr float ButtonReleasePoint = 0.375f;
};

}  // namespace Engine
