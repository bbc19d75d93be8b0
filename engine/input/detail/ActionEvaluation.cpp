/*
 * Moves actions through their phases as control values change. State changes, update starts and
 * new bindings share one path: sources held since enabling stay ignored until let go, the others
 * are read through their processors, and the reading is weighed against the phase the action is
 * in. Value and Button actions follow their strongest source, while on a state change pass-through
 * actions report the touched sources one by one. New state is stored before handlers run, and
 * since a handler may disable or destroy the action, a false result from the firing step ends the
 * evaluation.
 */
#include "engine/input/detail/ActionEvaluation.h"

#include "engine/input/BindingComposite.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputSystem.h"
#include "engine/input/detail/Names.h"
#include "engine/input/detail/Processors.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <exception>

namespace Engine {

// Friend access to the action's state, kept in one place.
struct ActionAccess {
    using Source = InputAction::Source;

    // One source's value after all processors, with the magnitude taken from that final value. The
    // control stays null when the source has nothing bound.
    struct Reading {
        InputValue value;
        float magnitude = 0;
        InputControl* control = nullptr;
    };

    // Reads a composite's parts: of each part's controls the one of largest magnitude.
    class PartReader : public InputBindingCompositeContext {
    public:
        // Keeps references only, so a reader must not outlive the lists it is given; Read builds
        // one on the stack for a single reading.
        PartReader(const std::vector<InputAction::CompositePart>& parts,
                   const std::vector<std::vector<std::function<InputValue(const InputValue&)>>>& processors)
            : parts_(parts), processors_(processors) {}

        InputValue ReadValue(int part) const override {
            InputValue best;
            // Starting below zero lets a control at rest win with magnitude 0, so the part returns
            // that control's own value. Only a part without a control returns the default one. On
            // a tie the first control stays.
            float bestMagnitude = -1;
            for (const auto& p : parts_) {
                if (p.part != part || p.control == nullptr)
                    continue;
                // The part's own processors run before the comparison: 0.5 under Scale(factor=3)
                // counts as 1.5 and beats another control's plain 1.
                const InputValue v = Detail::ApplyProcessors(processors_[p.binding], p.control->ReadValue());
                const float m = v.Magnitude();
                if (m > bestMagnitude) {
                    best = v;
                    bestMagnitude = m;
                }
            }
            return best;
        }

        // The part control that moves the composite most, else the first bound one.
        InputControl* Strongest() const {
            InputControl* best = nullptr;
            float bestMagnitude = -1;
            for (const auto& p : parts_) {
                if (p.control == nullptr)
                    continue;
                const float m =
                    Detail::ApplyProcessors(processors_[p.binding], p.control->ReadValue()).Magnitude();
                if (m > bestMagnitude) {
                    best = p.control;
                    bestMagnitude = m;
                }
            }
            return best;
        }

    private:
        const std::vector<InputAction::CompositePart>& parts_;
        const std::vector<std::vector<std::function<InputValue(const InputValue&)>>>& processors_;
    };

    // Processors run from the inside out: parts, then the binding, then the action. A control at
    // 0.25 with Scale(factor=2) on both binding and action reads 1, and that is the magnitude the
    // press and release points are compared with.
    static Reading Read(const InputAction& a, const Source& s) {
        Reading r;
        const auto& processors = a.map_->bindingProcessors_;
        if (s.composite < 0) {
            if (s.control == nullptr)
                return r;
            r.value = Detail::ApplyProcessors(processors[s.binding], s.control->ReadValue());
            r.control = s.control;
        } else {
            const auto& bound = a.composites_[s.composite];
            PartReader reader(bound.parts, processors);
            r.value = Detail::ApplyProcessors(processors[s.binding], bound.composite->ReadValue(reader));
            r.control = reader.Strongest();
        }
        r.value = Detail::ApplyProcessors(a.processors_, r.value);
        r.magnitude = r.value.Magnitude();
        return r;
    }

    static bool Touched(const InputAction& a, const Source& s, std::span<InputControl* const> changed) {
        auto in = [&](const InputControl* c) {
            return c != nullptr && std::find(changed.begin(), changed.end(), c) != changed.end();
        };
        if (s.composite < 0)
            return in(s.control);
        for (const auto& p : a.composites_[s.composite].parts) {
            if (in(p.control))
                return true;
        }
        return false;
    }

    // Whether a source counts as actuated for this kind of action.
    static bool Actuated(const InputAction& a, float magnitude, bool held) {
        // A Button has two thresholds: it must reach the press point to count as down, but once
        // held it counts until it falls below the release point. This keeps a value that trembles
        // around one threshold from pressing again and again.
        if (a.type_ == InputActionType::Button)
            return held ? magnitude >= InputSystem::ButtonReleasePoint
                        : magnitude >= InputSystem::ButtonPressPoint;
        return magnitude > 0;
    }

    // Between the two points neither branch applies and the button keeps its state. The edges are
    // stored as update numbers, so they need no clearing when the next update begins.
    static void TrackPress(InputAction& a, float magnitude) {
        const std::int64_t update = InputSystem::UpdateCount();
        if (!a.pressed_ && magnitude >= InputSystem::ButtonPressPoint) {
            a.pressed_ = true;
            a.pressedUpdate_ = update;
        } else if (a.pressed_ && magnitude < InputSystem::ButtonReleasePoint) {
            a.pressed_ = false;
            a.releasedUpdate_ = update;
        }
    }

    // Runs the phase's handlers; false when the evaluation must stop (the set is gone, or a handler changed
    // the action's state).
    static bool Fire(InputAction& a, InputActionPhase phase, const InputValue& value, InputControl* control) {
        // Taken before the handlers run, because one of them may destroy the set; the weak pointer
        // outlives it and tells afterwards whether the action still exists.
        std::weak_ptr<int> alive = a.Set().alive_;
        a.phase_ = phase;
        if (phase == InputActionPhase::Performed)
            a.performedUpdate_ = InputSystem::UpdateCount();
        const InputActionContext context(a, phase, control, value);
        InputAction::Handlers& handlers = phase == InputActionPhase::Started     ? a.started_
                                          : phase == InputActionPhase::Performed ? a.performed_
                                                                                 : a.canceled_;
        try {
            handlers.SafeInvoke(context);
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Error("Exception: unknown error in a handler of action {0}", a.name_);
        }
        if (alive.expired())
            return false;
        // Both tests are needed. A handler that disables the action clears enabled_; one that
        // disables it and enables it again leaves enabled_ true, but Begin has put the phase back
        // to Waiting.
        return a.enabled_ && a.phase_ == phase;
    }

    // Asks with held set, so a suppressed Button source must fall below the release point, not
    // just below the press point, before its next press counts.
    static void ReleaseSuppressed(InputAction& a) {
        for (Source& s : a.sources_) {
            if (s.suppressed && !Actuated(a, Read(a, s).magnitude, true))
                s.suppressed = false;
        }
    }

    // The source that drives the action: largest magnitude, the current driver keeping a tie.
    static Reading Strongest(const InputAction& a) {
        // With no sources, or all of them suppressed, this zero reading with a null control is the
        // result, which the callers treat as nothing actuated.
        Reading best;
        best.value = InputValue::Zero(ActionEvaluation::ValueSize(a));
        bool found = false;
        for (const Source& s : a.sources_) {
            if (s.suppressed)
                continue;
            const Reading r = Read(a, s);
            // Matters when the driver comes later in the list: with two sources at 1 and the
            // second driving, the first is taken, then the second replaces it. Without this the
            // active control would jump to the first although nothing about the driver changed.
            const bool keeps =
                r.magnitude == best.magnitude && r.control == a.activeControl_ && r.magnitude > 0;
            if (!found || r.magnitude > best.magnitude || keeps) {
                best = r;
                found = true;
            }
        }
        return best;
    }

    // The value is zeroed before the handlers run, but the active control is cleared only
    // afterwards and only if they left the action alone; otherwise the clearing would overwrite
    // the state of an action just enabled again.
    static void Cancel(InputAction& a, InputControl* control) {
        a.value_ = InputValue::Zero(ActionEvaluation::ValueSize(a));
        if (!Fire(a, InputActionPhase::Canceled, a.value_, control))
            return;
        a.phase_ = InputActionPhase::Waiting;
        a.activeControl_ = nullptr;
    }

    static void EvaluateLevel(InputAction& a) {
        const Reading best = Strongest(a);
        // Comes before every early return, so the press state follows the reading even when no
        // phase changes, and handlers fired below already see it.
        TrackPress(a, best.magnitude);
        const bool inProgress = a.IsInProgress();
        if (a.type_ == InputActionType::Value) {
            if (!inProgress) {
                if (best.magnitude <= 0)
                    return;
                a.value_ = best.value;
                a.activeControl_ = best.control;
                // Performed follows at once in the same evaluation, unless a Started handler
                // disabled, restarted or destroyed the action.
                if (Fire(a, InputActionPhase::Started, best.value, best.control))
                    Fire(a, InputActionPhase::Performed, best.value, best.control);
                return;
            }
            if (best.magnitude <= 0) {
                // Once everything is at rest the strongest reading may name a different control,
                // so the one that drove the action is reported if there is one.
                Cancel(a, a.activeControl_ != nullptr ? a.activeControl_ : best.control);
                return;
            }
            if (best.value == a.value_ && best.control == a.activeControl_)
                return;
            // When another control takes over with an equal value, only the active control is
            // updated; handlers hear about values, not about the change of driver.
            const bool changed = !(best.value == a.value_);
            a.value_ = best.value;
            a.activeControl_ = best.control;
            if (changed)
                Fire(a, InputActionPhase::Performed, best.value, best.control);
            return;
        }
        // Button.
        if (!inProgress) {
            if (best.magnitude < InputSystem::ButtonPressPoint)
                return;
            a.value_ = best.value;
            a.activeControl_ = best.control;
            if (Fire(a, InputActionPhase::Started, best.value, best.control))
                Fire(a, InputActionPhase::Performed, best.value, best.control);
            return;
        }
        if (best.magnitude < InputSystem::ButtonReleasePoint) {
            Cancel(a, a.activeControl_ != nullptr ? a.activeControl_ : best.control);
            return;
        }
        // A held Button performs once per press: a move from 0.9 to 1 updates the value and driver
        // without calling handlers.
        a.value_ = best.value;
        if (best.magnitude > 0)
            a.activeControl_ = best.control;
    }

    // Has no strongest source and no cancel: each touched source is compared with its own last
    // value, so going from 1 back to 0 is one more Performed, with value 0.
    static void EvaluatePassThrough(InputAction& a, std::span<InputControl* const> changed) {
        for (std::size_t i = 0; i < a.sources_.size(); i++) {
            if (!Touched(a, a.sources_[i], changed))
                continue;
            const Reading r = Read(a, a.sources_[i]);
            // A control can change while the processed result does not; under Scale(factor=0), for
            // example, every reading equals the last one and nothing fires.
            if (r.value == a.sources_[i].last)
                continue;
            a.sources_[i].last = r.value;
            TrackPress(a, r.magnitude);
            a.value_ = r.value;
            a.activeControl_ = r.control;
            if (!Fire(a, InputActionPhase::Performed, r.value, r.control))
                return;
        }
    }
};

// Sets how many components the action's zero value has. Type names match without case, and a name
// not listed here counts as one component.
int ActionEvaluation::ValueSize(const InputAction& a) {
    const std::string& type = a.expectedControlType_;
    if (Detail::EqualsNoCase(type, "Vector2") || Detail::EqualsNoCase(type, "Dpad") ||
        Detail::EqualsNoCase(type, "Stick"))
        return 2;
    if (Detail::EqualsNoCase(type, "Vector3"))
        return 3;
    if (Detail::EqualsNoCase(type, "Quaternion"))
        return 4;
    return 1;
}

void ActionEvaluation::PrimeSource(InputAction& a, InputAction::Source& s) {
    const ActionAccess::Reading r = ActionAccess::Read(a, s);
    s.last = r.value;
    // A Button ignores controls already down; a Value without an initial state check ignores controls
    // already moved. Pass-through actions take every change.
    const bool ignoresHeld =
        a.type_ == InputActionType::Button || (a.type_ == InputActionType::Value && !a.initialStateCheck_);
    // Tested as not held, so a Button source resting between the release and press points is not
    // suppressed and fires as soon as it reaches the press point.
    s.suppressed = ignoresHeld && ActionAccess::Actuated(a, r.magnitude, false);
}

void ActionEvaluation::Begin(InputAction& a) {
    a.phase_ = InputActionPhase::Waiting;
    a.value_ = InputValue::Zero(ValueSize(a));
    a.activeControl_ = nullptr;
    a.pressed_ = false;
    for (InputAction::Source& s : a.sources_)
        PrimeSource(a, s);
    // The check itself waits for OnUpdateBegin, so enabling runs no handlers. It lets a Value
    // action start from a control already moved; a Button's held sources stay suppressed through
    // it.
    a.initialCheckPending_ = a.initialStateCheck_;
}

void ActionEvaluation::End(InputAction& a) {
    const bool wasInProgress = a.IsInProgress();
    InputControl* control = a.activeControl_;
    // Cleared before the Canceled handlers run, so a state change arriving from inside them finds
    // the action disabled and is ignored.
    a.enabled_ = false;
    a.initialCheckPending_ = false;
    a.pressed_ = false;
    a.value_ = InputValue::Zero(ValueSize(a));
    if (wasInProgress) {
        std::weak_ptr<int> alive = a.Set().alive_;
        // The result is of no use here, since it is false for a disabled action; the line below
        // tells the cases apart itself.
        ActionAccess::Fire(a, InputActionPhase::Canceled, a.value_, control);
        if (alive.expired() || a.enabled_)
            return;  // gone, or enabled again by a handler
    }
    a.phase_ = InputActionPhase::Disabled;
    a.activeControl_ = nullptr;
    for (InputAction::Source& s : a.sources_)
        s.suppressed = false;
}

void ActionEvaluation::OnStateChange(InputAction& a, std::span<InputControl* const> changed) {
    if (!a.enabled_)
        return;
    bool touched = false;
    for (const InputAction::Source& s : a.sources_)
        touched = touched || ActionAccess::Touched(a, s, changed);
    if (!touched)
        return;
    // Must precede the evaluation. A key held while enabling goes from 1 to 0 and is freed here,
    // so the next 1 starts the action.
    ActionAccess::ReleaseSuppressed(a);
    if (a.type_ == InputActionType::PassThrough)
        ActionAccess::EvaluatePassThrough(a, changed);
    else
        ActionAccess::EvaluateLevel(a);
}

void ActionEvaluation::OnUpdateBegin(InputAction& a) {
    if (!a.enabled_ || !a.initialCheckPending_)
        return;
    // Cleared before handlers can run: one that enables the action again makes Begin ask for a new
    // check, which a later reset would lose.
    a.initialCheckPending_ = false;
    ActionAccess::ReleaseSuppressed(a);
    if (a.type_ != InputActionType::PassThrough) {
        ActionAccess::EvaluateLevel(a);
        return;
    }
    // The initial check performs at most once, for the strongest source, and stays silent at rest.
    // The sources' last values were already set by PrimeSource, so later changes compare against
    // those.
    const ActionAccess::Reading best = ActionAccess::Strongest(a);
    if (best.magnitude <= 0)
        return;
    ActionAccess::TrackPress(a, best.magnitude);
    a.value_ = best.value;
    a.activeControl_ = best.control;
    ActionAccess::Fire(a, InputActionPhase::Performed, best.value, best.control);
}

// If the driving source is gone, the strongest remaining one takes over, or a zero reading cancels
// the action. Idle actions are left alone, so new bindings do not start one by themselves.
void ActionEvaluation::AfterResolve(InputAction& a) {
    if (!a.enabled_ || a.type_ == InputActionType::PassThrough || !a.IsInProgress())
        return;
    ActionAccess::ReleaseSuppressed(a);
    ActionAccess::EvaluateLevel(a);
}

}  // namespace Engine
