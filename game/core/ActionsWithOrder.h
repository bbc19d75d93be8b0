#pragma once
// Callbacks run phase by phase: the car's reset hook, so that components restore their state after a reset
// in a fixed order relative to each other. Embedded by value in its owner; callers add to the owner's
// record itself, never to a copy (a copy has no subscribers).

#include "engine/scene/Event.h"

#include <functional>

namespace Tarvik {

enum class Order : int { VeryEarly = 0, Early = 1, Normal = 2, Late = 3, VeryLate = 4 };

class ActionsWithOrder {
public:
    using Action = std::function<void()>;

    // Appends to the phase's list; the same callback may be added several times and runs as often.
    // An order outside the five phases adds nothing and gives an empty token.
    Engine::EventToken AddAction(Action action, Order order);
    // The same, ending when `owner` is destroyed.
    Engine::EventToken AddAction(const Engine::Object& owner, Action action, Order order);
    // Removes the one subscription of the token, whichever phase holds it.
    void RemoveAction(Engine::EventToken token);

    // Runs the phases from VeryEarly to VeryLate, each in the order its callbacks were added. A phase is
    // read when its turn comes: a callback that adds to a later phase runs in this same raise, one that
    // adds to its own or an earlier phase from the next raise on. A callback that throws ends the raise.
    void SafeInvoke() const;

private:
    // The list of the phase; none for an order outside the five.
    Engine::Event<>* Phase(Order order);

    Engine::Event<> VeryEarlyActions;
    Engine::Event<> EarlyActions;
    Engine::Event<> NormalActions;
    Engine::Event<> LateActions;
    Engine::Event<> VeryLateActions;
};

}  // namespace Tarvik
