/*
 * Holds the process-wide input state and runs each input update over it. The Queue functions
 * append events; Update polls the back end, tells the listeners, applies the waiting events and
 * then zeroes stale deltas. Applying and settling both change a device's state block and hand the
 * old bytes to Deliver, which compares control values, latches presses and calls listeners, the
 * rebinding ones first. Devices are built from layouts by Instantiate, get their id in Adopt and
 * join the added list in Announce. Changes to the layouts or to that list raise a generation
 * counter for bindings.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/BindingComposite.h"
#include "engine/input/InputUser.h"
#include "engine/input/detail/BuiltinLayouts.h"
#include "engine/input/detail/InputRuntime.h"
#include "engine/input/detail/Names.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"

#include <algorithm>

namespace Engine {
namespace Detail {
namespace {

// Order counts: AddDevice searches matchers from the back, so when two accept one description the
// later entry wins.
std::vector<InputLayout> BuiltinLayouts() {
    std::vector<InputLayout> all;
    // Elements of a braced list are const, so each list is copied by value before its layouts are
    // moved out.
    for (auto list :
         {KeyboardLayouts(), MouseLayouts(), GamepadLayouts(), TouchscreenLayouts(), SensorLayouts()})
        for (auto& layout : list)
            all.push_back(std::move(layout));
    return all;
}

}  // namespace

// Built on the first call with the built-in layouts already in place, so the first caller can look
// them up.
InputRuntime& TheInput() {
    static InputRuntime runtime = [] {
        InputRuntime r;
        r.layouts = BuiltinLayouts();
        return r;
    }();
    return runtime;
}

// Adding a listener twice to one list has no effect. The lists hold bare pointers, so a listener
// must be removed before it is destroyed.
void AddListener(StateListener& listener, ListenerOrder order) {
    auto& list =
        order == ListenerOrder::Rebinding ? TheInput().rebindingListeners : TheInput().actionListeners;
    if (std::find(list.begin(), list.end(), &listener) == list.end())
        list.push_back(&listener);
}

void RemoveListener(StateListener& listener) {
    std::erase(TheInput().rebindingListeners, &listener);
    std::erase(TheInput().actionListeners, &listener);
}

void InvalidateBindings() {
    TheInput().deviceGeneration++;
}

void WriteControl(std::span<std::byte> state, const InputControl& control, const InputValue& value) {
    // A delta, or a part of one, adds up within an update; the first write of an update replaces the
    // previous update's value.
    const InputControl* delta = &control;
    while (delta != nullptr && !delta->Accumulates())
        delta = delta->Parent();
    if (delta == nullptr) {
        control.WriteValueIntoState(state, value);
        return;
    }
    auto& fresh = TheInput().freshDeltas;
    // The first write clears the whole delta, not just the part written, so a write to x also
    // drops last update's y. Example: x holds 10 from before, then 3 and 4 arrive in one update:
    // 10 becomes 0, then 3, then 7.
    if (std::find(fresh.begin(), fresh.end(), delta) == fresh.end()) {
        delta->WriteValueIntoState(state, InputValue::Zero(delta->ValueSize()));
        fresh.push_back(delta);
    }
    InputValue sum = control.ReadValueFromState(state);
    for (int i = 0; i < sum.size && i < value.size; i++)
        sum.v[i] += value.v[i];
    control.WriteValueIntoState(state, sum);
}

// The edit runs when the event is applied, so it sees the state left by events queued before it.
void QueueEdit(InputDevice& device, std::function<void(std::span<std::byte>)> edit) {
    QueuedEvent e;
    e.kind = QueuedEvent::Kind::Edit;
    e.deviceId = device.DeviceId();
    e.edit = std::move(edit);
    TheInput().queue.push_back(std::move(e));
}

}  // namespace Detail

using Detail::TheInput;

// Applies events and tells the listeners; a friend of the device and control classes.
struct InputEventProcessing {
    // Searches added devices only, so an event for a removed device finds no target and is
    // dropped.
    static InputDevice* Find(int id) {
        for (InputDevice* d : TheInput().added) {
            if (d->id_ == id)
                return d;
        }
        return nullptr;
    }

    // A negative size counts as 0, and default bytes beyond the size are ignored. With stateSize 8
    // and 3 default bytes, 3 are copied and 5 stay zero. Listeners are not told; that takes a
    // Deliver call.
    static void DefaultState(InputDevice& device, const InputLayout& layout) {
        device.state_.assign(static_cast<std::size_t>(std::max(layout.stateSize, 0)), std::byte{0});
        const std::size_t n = std::min(device.state_.size(), layout.defaultState.size());
        std::copy_n(layout.defaultState.begin(), n, device.state_.begin());
    }

    static void Apply(Detail::QueuedEvent& e) {
        InputDevice* device = Find(e.deviceId);
        // Events for a disabled device are dropped, not kept until it is enabled.
        if (device == nullptr || !device->enabled_)
            return;
        // Deliver finds changes by reading each control from both blocks, so the old bytes must be
        // copied before the event writes.
        const std::vector<std::byte> old = device->state_;
        std::span<std::byte> state(device->state_);
        switch (e.kind) {
            case Detail::QueuedEvent::Kind::Value:
                Detail::WriteControl(state, *e.control, e.value);
                break;
            case Detail::QueuedEvent::Kind::State:
                std::copy_n(e.bytes.begin(), std::min(e.bytes.size(), state.size()), state.begin());
                break;
            case Detail::QueuedEvent::Kind::Reset:
                // The layout is looked up at this point, so a layout registered again since the
                // device was made supplies its new defaults. DefaultState reassigns the block, so
                // `state` must not be used after it.
                if (const InputLayout* layout = InputSystem::FindLayout(device->layout_))
                    DefaultState(*device, *layout);
                break;
            case Detail::QueuedEvent::Kind::Edit:
                e.edit(state);
                break;
        }
        Deliver(*device, old);
    }

    // Finds the controls whose value changed, latches press and release, and tells the listeners.
    static void Deliver(InputDevice& device, std::span<const std::byte> old) {
        std::vector<InputControl*> changed;
        const std::int64_t update = TheInput().updateCount;
        for (const auto& c : device.controls_) {
            const InputValue after = c->ReadValueFromState(device.state_);
            if (after == c->ReadValueFromState(old))
                continue;
            changed.push_back(c.get());
            const float m = after.Magnitude();
            // Two thresholds keep a wavering value from flickering: 0.5 presses, a drop to 0.4
            // stays pressed, 0.3 releases. Each event is delivered on its own, so a press and
            // release queued together both get stamped with the same update.
            if (!c->pressed_ && m >= InputSystem::ButtonPressPoint) {
                c->pressed_ = true;
                c->pressedUpdate_ = update;
            } else if (c->pressed_ && m < InputSystem::ButtonReleasePoint) {
                c->pressed_ = false;
                c->releasedUpdate_ = update;
            }
        }
        // Bytes that no control's value depends on may have changed; that alone neither marks the
        // device as updated nor calls anyone.
        if (changed.empty())
            return;
        device.lastUpdate_ = update;
        // Runs before the listeners, so their callbacks already find this device current.
        device.MakeCurrent();
        for (auto* list : {&TheInput().rebindingListeners, &TheInput().actionListeners}) {
            // Callbacks may add or remove listeners, so the loop walks a copy. The lookup skips
            // those removed meanwhile; those added wait for the next delivery.
            const auto snapshot = *list;
            for (Detail::StateListener* l : snapshot) {
                if (std::find(list->begin(), list->end(), l) == list->end())
                    continue;
                // A callback may remove the device; the remaining listeners of both lists then
                // hear nothing more about this change.
                if (!device.added_)
                    return;
                l->OnStateChange(device, changed, old);
            }
        }
    }

    // Deltas not written in this update return to zero.
    static void SettleDeltas() {
        // A copy, because callbacks run by Deliver may add or remove devices. Disabled devices are
        // settled too, since enabled_ is not checked here.
        const auto devices = TheInput().added;
        for (InputDevice* device : devices) {
            // Zeroes are gathered in a copy, so listeners get one delivery per device with all its
            // stale deltas cleared together.
            std::vector<std::byte> next = device->state_;
            bool any = false;
            for (const auto& c : device->controls_) {
                if (!c->Accumulates())
                    continue;
                // A delta written in this update keeps its value until the next one settles. A
                // move of 5 in update 10 still reads 5 after it; with no write in update 11 it
                // ends that update at 0.
                const auto& fresh = TheInput().freshDeltas;
                if (std::find(fresh.begin(), fresh.end(), c.get()) != fresh.end())
                    continue;
                if (c->ReadValueFromState(next).Magnitude() == 0)
                    continue;
                c->WriteValueIntoState(next, InputValue::Zero(c->ValueSize()));
                any = true;
            }
            if (!any || !device->added_)
                continue;
            const std::vector<std::byte> old = device->state_;
            device->state_ = std::move(next);
            Deliver(*device, old);
        }
    }

    // The state block is filled before the controls are built, and FinishSetup runs last so that
    // it can look controls up. The result has no id of its own and is not added; Adopt does both,
    // while templates stay as they are.
    static std::unique_ptr<InputDevice> Instantiate(const InputLayout& layout) {
        std::unique_ptr<InputDevice> device =
            layout.create ? layout.create() : std::make_unique<InputDevice>();
        device->name_ = layout.name;
        device->layout_ = layout.name;
        DefaultState(*device, layout);
        if (layout.build)
            layout.build(*device);
        device->FinishSetup();
        return device;
    }

    static void Announce(InputDevice& device) {
        device.added_ = true;
        // While this is set, Remove still does its work but sends no Removed event, because
        // subscribers have not been told of Added.
        device.adding_ = true;
        TheInput().added.push_back(&device);
        Detail::InvalidateBindings();
        device.OnAdded();
        device.adding_ = false;
        if (!device.added_)
            return;  // OnAdded removed it again
        device.MakeCurrent();
        InputSystem::OnDeviceChange().SafeInvoke(device, InputDeviceChange::Added);
    }

    static void Remove(InputDevice& device) {
        if (!device.added_)
            return;
        // Cleared first, so a nested Remove from OnRemoved or a subscriber returns at once.
        device.added_ = false;
        std::erase(TheInput().added, &device);
        // A device that comes back keeps its id, so events left in the queue would otherwise be
        // applied to it after its return.
        std::erase_if(TheInput().queue,
                      [&](const Detail::QueuedEvent& e) { return e.deviceId == device.id_; });
        Detail::InvalidateBindings();
        const bool announced = !device.adding_;
        device.OnRemoved();
        if (announced)
            InputSystem::OnDeviceChange().SafeInvoke(device, InputDeviceChange::Removed);
    }

    // Ids count up and are not reused before Reset. The device returned may already be removed
    // again if a hook or subscriber did so during Announce.
    static InputDevice* Adopt(std::unique_ptr<InputDevice> device, bool isVirtual,
                              const InputDeviceDescription& description) {
        device->id_ = TheInput().nextDeviceId++;
        device->virtual_ = isVirtual;
        device->description_ = description;
        if (const InputLayout* layout = InputSystem::FindLayout(device->layout_))
            device->enabled_ = !layout->disabledWhenAdded;
        InputDevice* raw = device.get();
        // Ownership is settled before Announce, whose hooks may add further devices. The vector
        // may then grow, but raw stays good because the vector moves owning pointers, not devices.
        TheInput().devices.push_back(std::move(device));
        Announce(*raw);
        return raw;
    }

    // A call that changes nothing tells neither the back end nor subscribers. Events already
    // queued stay queued, and Apply checks the flag when their turn comes.
    static void SetEnabled(InputDevice& device, bool enabled) {
        if (device.enabled_ == enabled)
            return;
        device.enabled_ = enabled;
        if (auto* backend = TheInput().backend.get())
            backend->SetDeviceEnabled(device, enabled);
        InputSystem::OnDeviceChange().SafeInvoke(
            device, enabled ? InputDeviceChange::Enabled : InputDeviceChange::Disabled);
    }
};

void InputSystem::Install() {
    if (TheInput().installed)
        return;
    // Reset leaves this flag alone, so the one subscription outlives it and a later Install does
    // not add a second.
    TheInput().installed = true;
    Runtime::InputHook().Add([] { Update(); });
}

void InputSystem::Update() {
    auto& input = TheInput();
    // Polling comes before the queue is counted below, so whatever the back end queues here is
    // handled in this same update.
    if (input.backend)
        input.backend->Poll();
    input.updateCount++;
    input.freshDeltas.clear();
    for (auto* list : {&input.rebindingListeners, &input.actionListeners}) {
        const auto snapshot = *list;
        for (Detail::StateListener* l : snapshot) {
            if (std::find(list->begin(), list->end(), l) != list->end())
                l->OnUpdateBegin();
        }
    }
    // Events queued while this update runs (by handlers) wait for the next one.
    std::size_t pending = input.queue.size();
    // A callback that removes a device also erases its queued events, so the queue can run out
    // before the count does.
    while (pending > 0 && !input.queue.empty()) {
        // The event is taken out before it is applied, since handlers may add to or erase from the
        // queue meanwhile.
        Detail::QueuedEvent e = std::move(input.queue.front());
        input.queue.pop_front();
        pending--;
        InputEventProcessing::Apply(e);
    }
    // Must follow the events: only then does freshDeltas name every delta written in this update.
    InputEventProcessing::SettleDeltas();
}

std::int64_t InputSystem::UpdateCount() {
    return TheInput().updateCount;
}

void InputSystem::Reset() {
    auto& input = TheInput();
    // Remove edits the added list, so a copy is walked, newest device first. Subscribers are still
    // attached and hear each removal; their events are cleared further down.
    const auto added = input.added;
    for (auto it = added.rbegin(); it != added.rend(); ++it)
        InputEventProcessing::Remove(**it);
    input.queue.clear();
    // Device objects are destroyed here, so pointers to devices and controls end with Reset. The
    // update count is not set back.
    input.devices.clear();
    input.templates.clear();
    input.unsupported.clear();
    input.layouts = Detail::BuiltinLayouts();
    input.freshDeltas.clear();
    input.backend.reset();
    input.focused = true;
    input.cursorVisible = true;
    input.nextDeviceId = 1;
    Detail::InvalidateBindings();
    OnDeviceChange().Clear();
    OnFocusChanged().Clear();
    InputUser::ResetAll();
    BindingComposites::Reset();
}

void InputSystem::SetBackend(std::unique_ptr<InputBackend> backend) {
    TheInput().backend = std::move(backend);
}

InputBackend* InputSystem::Backend() {
    return TheInput().backend.get();
}

void InputSystem::RegisterLayout(InputLayout layout) {
    auto& input = TheInput();
    if (layout.name.empty()) {
        Log::Error("An input layout needs a name");
        return;
    }
    // The cached template was built from the old layout, so it is destroyed and LayoutTemplate
    // builds a new one on demand. Pointers to it end here; devices already made keep their
    // controls.
    std::erase_if(input.templates,
                  [&](const auto& t) { return Detail::EqualsNoCase(t->layout_, layout.name); });
    auto same = std::find_if(input.layouts.begin(), input.layouts.end(),
                             [&](const InputLayout& l) { return Detail::EqualsNoCase(l.name, layout.name); });
    // Name and matcher are copied because the layout is moved away just below.
    const std::string name = layout.name;
    const std::optional<InputDeviceMatcher> matcher = layout.matcher;
    // A replaced layout keeps its place, and with it its rank in the matcher search; a new one
    // goes to the end and is tried first.
    if (same != input.layouts.end())
        *same = std::move(layout);
    else
        input.layouts.push_back(std::move(layout));
    Detail::InvalidateBindings();
    if (!matcher)
        return;
    // Platform devices reported before their layout existed.
    std::vector<InputDeviceDescription> adopt;
    // Matches are gathered first and added afterwards, because AddDevice runs subscribers and may
    // itself append to this list.
    std::erase_if(input.unsupported, [&](const InputDeviceDescription& d) {
        if (!matcher->Matches(d))
            return false;
        adopt.push_back(d);
        return true;
    });
    for (const auto& d : adopt)
        AddDevice(d, name);
}

// The pointer leads into the layout vector, so it must not be kept across RegisterLayout or Reset.
const InputLayout* InputSystem::FindLayout(std::string_view name) {
    for (const auto& l : TheInput().layouts) {
        if (Detail::EqualsNoCase(l.name, name))
            return &l;
    }
    return nullptr;
}

bool InputSystem::IsLayoutBasedOn(std::string_view layout, std::string_view base) {
    std::string at(layout);
    // The name is compared before it is looked up, so an unregistered layout still counts as based
    // on itself. The limit of 32 steps ends a chain whose bases form a loop.
    for (int depth = 0; depth < 32 && !at.empty(); depth++) {
        if (Detail::EqualsNoCase(at, base))
            return true;
        const InputLayout* l = FindLayout(at);
        if (l == nullptr)
            return false;
        at = l->baseLayout;
    }
    return false;
}

// An unknown name comes back unchanged, and a chain with an unregistered base ends at the last
// layout found.
std::string InputSystem::RootLayout(std::string_view layout) {
    const InputLayout* l = FindLayout(layout);
    if (l == nullptr)
        return std::string(layout);
    for (int depth = 0; depth < 32 && !l->baseLayout.empty(); depth++) {
        const InputLayout* base = FindLayout(l->baseLayout);
        if (base == nullptr)
            break;
        l = base;
    }
    return l->name;
}

// Built on the first request and then shared, until the layout is registered again or Reset runs.
const InputDevice* InputSystem::LayoutTemplate(std::string_view name) {
    auto& input = TheInput();
    for (const auto& t : input.templates) {
        if (Detail::EqualsNoCase(t->layout_, name))
            return t.get();
    }
    const InputLayout* layout = FindLayout(name);
    if (layout == nullptr)
        return nullptr;
    input.templates.push_back(InputEventProcessing::Instantiate(*layout));
    return input.templates.back().get();
}

// Makes a new object on each call; virtual devices are skipped when a returning device is sought.
InputDevice* InputSystem::AddDevice(std::string_view layoutName) {
    const InputLayout* layout = FindLayout(layoutName);
    if (layout == nullptr) {
        Log::Error("No input layout named \"{0}\"", layoutName);
        return nullptr;
    }
    return InputEventProcessing::Adopt(InputEventProcessing::Instantiate(*layout), true, {});
}

InputDevice* InputSystem::AddDevice(const InputDeviceDescription& description, std::string_view layoutName) {
    auto& input = TheInput();
    for (const auto& d : input.devices) {
        // Devices still added are passed over, so two units with equal descriptions become two
        // devices.
        if (d->added_ || d->virtual_ || !(d->description_ == description))
            continue;
        if (!layoutName.empty() && !Detail::EqualsNoCase(d->layout_, layoutName))
            continue;
        // The same device again: the same object, from its start state.
        if (const InputLayout* layout = FindLayout(d->layout_))
            InputEventProcessing::DefaultState(*d, *layout);
        InputEventProcessing::Announce(*d);
        return d.get();
    }
    const InputLayout* layout = nullptr;
    if (!layoutName.empty()) {
        layout = FindLayout(layoutName);
    } else {
        // Searched from the back, so a program's layout takes precedence over a built-in one that
        // accepts the same description.
        for (auto it = input.layouts.rbegin(); it != input.layouts.rend() && layout == nullptr; ++it) {
            if (it->matcher && it->matcher->Matches(description))
                layout = &*it;
        }
    }
    if (layout == nullptr) {
        // Remembered once, however often it is reported, so that RegisterLayout can build the
        // device later.
        if (std::find(input.unsupported.begin(), input.unsupported.end(), description) ==
            input.unsupported.end())
            input.unsupported.push_back(description);
        return nullptr;
    }
    return InputEventProcessing::Adopt(InputEventProcessing::Instantiate(*layout), false, description);
}

void InputSystem::RemoveDevice(InputDevice& device) {
    InputEventProcessing::Remove(device);
}

void InputSystem::RemoveDevice(const InputDeviceDescription& description) {
    auto& input = TheInput();
    std::erase(input.unsupported, description);
    // Remove edits the added list, so a copy is walked. Every added platform device with this
    // description goes, not just the first.
    const auto added = input.added;
    for (InputDevice* d : added) {
        if (!d->virtual_ && d->description_ == description)
            InputEventProcessing::Remove(*d);
    }
}

// Returns a copy, so callers may add or remove devices while looping over it.
std::vector<InputDevice*> InputSystem::Devices() {
    return TheInput().added;
}

InputDevice* InputSystem::FindDevice(int deviceId) {
    return InputEventProcessing::Find(deviceId);
}

void InputSystem::EnableDevice(InputDevice& device) {
    InputEventProcessing::SetEnabled(device, true);
}

void InputSystem::DisableDevice(InputDevice& device) {
    InputEventProcessing::SetEnabled(device, false);
}

Event<InputDevice&, InputDeviceChange>& InputSystem::OnDeviceChange() {
    static Event<InputDevice&, InputDeviceChange> event;
    return event;
}

// Writability is checked here, so the error is logged at the call and not in a later update. The
// event keeps a bare control pointer, which Remove protects by erasing the device's events.
void InputSystem::QueueValue(InputControl& control, const InputValue& value) {
    if (!control.Writable()) {
        Log::Error("The input control {0}/{1} cannot be written", control.Device().Name(),
                   control.PathInDevice());
        return;
    }
    Detail::QueuedEvent e;
    e.kind = Detail::QueuedEvent::Kind::Value;
    e.deviceId = control.Device().DeviceId();
    e.control = &control;
    e.value = value;
    TheInput().queue.push_back(std::move(e));
}

void InputSystem::QueueState(InputDevice& device, std::span<const std::byte> report) {
    Detail::QueuedEvent e;
    e.kind = Detail::QueuedEvent::Kind::State;
    e.deviceId = device.DeviceId();
    // The bytes are copied, so the caller may reuse its buffer at once.
    e.bytes.assign(report.begin(), report.end());
    TheInput().queue.push_back(std::move(e));
}

void InputSystem::QueueReset(InputDevice& device) {
    Detail::QueuedEvent e;
    e.kind = Detail::QueuedEvent::Kind::Reset;
    e.deviceId = device.DeviceId();
    TheInput().queue.push_back(std::move(e));
}

bool InputSystem::HasFocus() {
    return TheInput().focused;
}

void InputSystem::SetFocus(bool focused) {
    if (TheInput().focused == focused)
        return;
    // Stored before the event, so subscribers that ask HasFocus get the new value.
    TheInput().focused = focused;
    OnFocusChanged().SafeInvoke(focused);
}

Event<bool>& InputSystem::OnFocusChanged() {
    static Event<bool> event;
    return event;
}

// All three fields must agree. A matcher with just a product accepts that product from any
// manufacturer, and one with no field set accepts every device.
bool InputDeviceMatcher::Matches(const InputDeviceDescription& d) const {
    auto field = [](const std::string& want, const std::string& have) {
        return want.empty() || Detail::EqualsNoCase(want, have);
    };
    return field(interfaceName, d.interfaceName) && field(manufacturer, d.manufacturer) &&
           field(product, d.product);
}

}  // namespace Engine
