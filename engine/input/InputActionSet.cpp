/*
 * Binds the actions of a set to controls of the present devices and passes input updates on to
 * them. UpdateListening registers the listener while any action is enabled; on each update or
 * state change it rebinds if the device generation moved, then hands the actions to
 * ActionEvaluation one by one. Resolve rebuilds sources and composites, carries over the state of
 * sources that survive, and evaluates only after every action is rebuilt. A new mask or device
 * list just resets the generation, so the work waits for the next EnsureResolved.
 */
#include "engine/input/InputActionSet.h"

#include "engine/input/BindingComposite.h"
#include "engine/input/ControlPath.h"
#include "engine/input/InputSystem.h"
#include "engine/input/detail/ActionEvaluation.h"
#include "engine/input/detail/InputRuntime.h"
#include "engine/input/detail/Names.h"
#include "engine/input/detail/Processors.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

// Hears the input system while any action of the set is enabled.
class InputActionSet::Listener : public Detail::StateListener {
public:
    explicit Listener(InputActionSet& set) : set_(set) {}

    void OnUpdateBegin() override {
        // Held on the stack, so it can still be asked after a handler has destroyed the set and
        // this listener with it.
        std::weak_ptr<int> alive = set_.alive_;
        set_.EnsureResolved();
        // The list is a copy and outlives the set, but the actions it points to do not, hence the
        // check before each one.
        for (InputAction* a : set_.Actions()) {
            if (alive.expired())
                return;
            ActionEvaluation::OnUpdateBegin(*a);
        }
    }

    void OnStateChange(InputDevice&, std::span<InputControl* const> changed,
                       std::span<const std::byte>) override {
        std::weak_ptr<int> alive = set_.alive_;
        set_.EnsureResolved();
        for (InputAction* a : set_.Actions()) {
            if (alive.expired())
                return;
            ActionEvaluation::OnStateChange(*a, changed);
        }
    }

private:
    InputActionSet& set_;
};

InputActionSet::InputActionSet(std::string name)
    : name_(std::move(name)),
      listener_(std::make_unique<Listener>(*this)),
      alive_(std::make_shared<int>(0)) {}

InputActionSet::~InputActionSet() {
    // The listener is freed with the set right after this body, so the input system must let go of
    // it first.
    Detail::RemoveListener(*listener_);
    Detail::ForgetUserActions(this);
}

std::vector<InputActionMap*> InputActionSet::Maps() const {
    std::vector<InputActionMap*> out;
    for (const auto& m : maps_)
        out.push_back(m.get());
    return out;
}

InputActionMap* InputActionSet::FindActionMap(std::string_view nameOrId) const {
    for (const auto& m : maps_) {
        if (Detail::EqualsNoCase(m->Name(), nameOrId) || (!m->Id().empty() && m->Id() == nameOrId))
            return m.get();
    }
    return nullptr;
}

// Text with a slash is tried only as map and action, split at the first slash: "A/B/C" looks for
// action "B/C" in map "A".
InputAction* InputActionSet::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    InputAction* found = nullptr;
    if (const auto slash = nameOrId.find('/'); slash != std::string_view::npos) {
        if (InputActionMap* map = FindActionMap(nameOrId.substr(0, slash)))
            found = map->FindAction(nameOrId.substr(slash + 1));
    } else {
        // When several maps hold a match, the first map in order wins.
        for (const auto& m : maps_) {
            if ((found = m->FindAction(nameOrId)) != nullptr)
                break;
        }
    }
    if (found == nullptr && throwIfNotFound)
        throw std::invalid_argument("Cannot find action '" + std::string(nameOrId) + "' in '" + name_ + "'");
    return found;
}

std::vector<InputAction*> InputActionSet::Actions() const {
    std::vector<InputAction*> out;
    for (const auto& m : maps_) {
        for (const auto& a : m->actions_)
            out.push_back(a.get());
    }
    return out;
}

bool InputActionSet::Contains(const InputAction& action) const {
    return &action.Set() == this;
}

// The pointers lead into the maps' own vectors, so they hold only until a map's bindings are added
// to or removed.
std::vector<const InputBinding*> InputActionSet::Bindings() const {
    std::vector<const InputBinding*> out;
    for (const auto& m : maps_) {
        for (const auto& b : m->bindings_)
            out.push_back(&b);
    }
    return out;
}

// The index counts within the action, not within the map's bindings. A mask with no field set
// matches everything, so it yields index 0 of the first action that has a binding.
int InputActionSet::FindBinding(const InputBinding& mask, InputAction** action) const {
    for (InputAction* a : Actions()) {
        for (int i = 0; i < a->BindingCount(); i++) {
            if (!a->Binding(i).MatchesMask(mask))
                continue;
            if (action != nullptr)
                *action = a;
            return i;
        }
    }
    if (action != nullptr)
        *action = nullptr;
    return -1;
}

const InputControlScheme* InputActionSet::FindControlScheme(std::string_view name) const {
    for (const auto& s : schemes_) {
        if (Detail::EqualsNoCase(s.name, name))
            return &s;
    }
    return nullptr;
}

void InputActionSet::SetBindingMask(std::optional<InputBinding> mask) {
    bindingMask_ = std::move(mask);
    Invalidate();
}

void InputActionSet::SetDevices(std::optional<std::vector<InputDevice*>> devices) {
    devices_ = std::move(devices);
    Invalidate();
}

bool InputActionSet::Enabled() const {
    for (const auto& m : maps_) {
        if (m->Enabled())
            return true;
    }
    return false;
}

void InputActionSet::Enable() {
    for (InputAction* a : Actions())
        a->Enable();
}

void InputActionSet::Disable() {
    for (InputAction* a : Actions())
        a->Disable();
}

// Reads the actions' current state, so it has to run after an action has been switched, not
// before.
void InputActionSet::UpdateListening() {
    if (Enabled())
        Detail::AddListener(*listener_, Detail::ListenerOrder::Actions);
    else
        Detail::RemoveListener(*listener_);
}

void InputActionSet::EnsureResolved() {
    // Invalidate stores 0 to force a mismatch here, which relies on the live generation not being
    // 0.
    if (resolvedGeneration_ != Detail::TheInput().deviceGeneration)
        Resolve();
}

void InputActionSet::Resolve() {
    // Recorded before any work, so a handler that gets back to EnsureResolved sees the set as
    // current and does not start a second Resolve inside this one. The last loop also compares
    // against it.
    resolvedGeneration_ = Detail::TheInput().deviceGeneration;
    std::vector<InputDevice*> devices = InputSystem::Devices();
    // An absent list lets every device through, while a present but empty one removes them all and
    // nothing binds. Listed pointers are only compared, never followed, so an entry that is no
    // longer a device simply matches nothing.
    if (devices_) {
        std::erase_if(devices, [&](InputDevice* d) {
            return std::find(devices_->begin(), devices_->end(), d) == devices_->end();
        });
    }
    auto passes = [&](const InputBinding& b) { return !bindingMask_ || b.MatchesMask(*bindingMask_); };

    for (const auto& map : maps_) {
        const auto& bindings = map->bindings_;
        for (const auto& action : map->actions_) {
            InputAction& a = *action;
            // Set aside so that the matching step below can copy state from the old sources into
            // the new ones.
            std::vector<InputAction::Source> old = std::move(a.sources_);
            a.sources_.clear();
            a.composites_.clear();
            for (int at : a.bindingIndices_) {
                const InputBinding& b = bindings[at];
                if (b.isPartOfComposite)
                    continue;  // read with its head
                if (!b.isComposite) {
                    if (!passes(b))
                        continue;
                    // Each matching control becomes its own source: a path found on two devices
                    // gives two sources with the same binding index.
                    for (InputControl* c : ControlPath::Resolve(b.EffectivePath(), devices)) {
                        InputAction::Source source;
                        source.binding = at;
                        source.control = c;
                        a.sources_.push_back(source);
                    }
                    continue;
                }
                // The mask is not applied to the head, only to its parts, so a composite can end
                // up bound with no parts. A head whose text does not parse or whose kind is
                // unknown is dropped, and its parts go unread with it.
                std::vector<Detail::CallText> calls;
                std::string error;
                if (!Detail::ParseCalls(b.EffectivePath(), calls, error) || calls.empty())
                    continue;
                InputAction::BoundComposite bound;
                bound.binding = at;
                bound.composite = BindingComposites::Create(calls.front().name);
                if (!bound.composite)
                    continue;
                for (const auto& [key, text] : calls.front().parameters) {
                    float value = 0;
                    // A parameter that is not a number is skipped and leaves the composite as
                    // Create made it.
                    if (Detail::ParseNumber(text, value))
                        bound.composite->SetParameter(key, value);
                }
                const auto names = bound.composite->PartNames();
                // The parts are the unbroken run of part bindings after the head: with the head at
                // 4 and parts at 5 to 8, the loop stops at 9 or at the end of the list.
                for (std::size_t j = at + 1; j < bindings.size() && bindings[j].isPartOfComposite; j++) {
                    if (!passes(bindings[j]))
                        continue;
                    // p is the part's position in PartNames. Two bindings with the same part name
                    // both add their controls under the same p, and an unknown name adds none.
                    for (std::size_t p = 0; p < names.size(); p++) {
                        if (!Detail::EqualsNoCase(names[p], bindings[j].name))
                            continue;
                        for (InputControl* c : ControlPath::Resolve(bindings[j].EffectivePath(), devices))
                            bound.parts.push_back({static_cast<int>(p), static_cast<int>(j), c});
                    }
                }
                a.composites_.push_back(std::move(bound));
                InputAction::Source source;
                source.binding = at;
                // An index rather than a pointer, because composites_ may move its elements as it
                // grows. The first composite gets 1 - 1 = 0.
                source.composite = static_cast<int>(a.composites_.size()) - 1;
                a.sources_.push_back(source);
            }
            // Sources bound before keep their state; new ones start as if the action were enabled now.
            bool activeKept = false;
            for (InputAction::Source& s : a.sources_) {
                // Only whether a source is a composite is compared, not its number, since that
                // number shifts when an earlier composite drops out.
                auto same = std::find_if(old.begin(), old.end(), [&](const InputAction::Source& o) {
                    return o.binding == s.binding && o.control == s.control &&
                           (o.composite < 0) == (s.composite < 0);
                });
                if (same != old.end()) {
                    s.suppressed = same->suppressed;
                    s.last = same->last;
                } else if (a.enabled_) {
                    // Runs after all sources and composites of the action are in place, so a
                    // composite source's index already leads to its entry.
                    ActionEvaluation::PrimeSource(a, s);
                }
                activeKept = activeKept || (s.control != nullptr && s.control == a.activeControl_);
            }
            // The active control may belong to a composite's part, which the sources do not list.
            // If neither holds it, the pointer is cleared so that it does not outlast its binding.
            for (const auto& c : a.composites_) {
                for (const auto& p : c.parts)
                    activeKept = activeKept || p.control == a.activeControl_;
            }
            if (!activeKept)
                a.activeControl_ = nullptr;
        }
    }
    std::weak_ptr<int> alive = alive_;
    for (InputAction* a : Actions()) {
        // The alive check comes first because the generation is a member of the set and cannot be
        // read once the set is gone. If a handler changed devices, mask or device list, the
        // remaining actions are left to the next Resolve.
        if (alive.expired() || resolvedGeneration_ != Detail::TheInput().deviceGeneration)
            return;
        ActionEvaluation::AfterResolve(*a);
    }
}

}  // namespace Engine
