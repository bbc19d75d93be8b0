#pragma once
// Phase changes of actions: how an action reacts to its controls. Used by actions and their sets.

#include "engine/input/InputAction.h"

#include <span>

namespace Engine {

class ActionEvaluation {
public:
    // The action was just enabled: sets its start state (ignoring controls held now, or asking for an
    // initial state check in the next update).
    static void Begin(InputAction& action);
    // The action is being disabled: cancels it when in progress.
    static void End(InputAction& action);
    // A device's state changed; reacts when a bound control is among `changed`.
    static void OnStateChange(InputAction& action, std::span<InputControl* const> changed);
    // Start of an update: the initial state check asked for by Begin.
    static void OnUpdateBegin(InputAction& action);
    // The bindings were resolved again: drops what no longer drives an action in progress.
    static void AfterResolve(InputAction& action);
    // The value a newly bound or newly enabled source would start at.
    static void PrimeSource(InputAction& action, InputAction::Source& source);
    static int ValueSize(const InputAction& action);
};

}  // namespace Engine
