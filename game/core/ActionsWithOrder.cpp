/*
 * Holds one event list per phase and lets Phase translate an Order into its list. Adding touches
 * just that list, removing searches them all because a token does not say where it belongs, and
 * raising walks them in a fixed sequence.
 */
#include "game/core/ActionsWithOrder.h"

#include <initializer_list>
#include <utility>

namespace Tarvik {

Engine::Event<>* ActionsWithOrder::Phase(Order order) {
    switch (order) {
        case Order::VeryEarly:
            return &VeryEarlyActions;
        case Order::Early:
            return &EarlyActions;
        case Order::Normal:
            return &NormalActions;
        case Order::Late:
            return &LateActions;
        case Order::VeryLate:
            return &VeryLateActions;
    }
    // Reached only by a number cast to Order, such as 7; both AddAction forms check for this null.
    return nullptr;
}

Engine::EventToken ActionsWithOrder::AddAction(Action action, Order order) {
    Engine::Event<>* phase = Phase(order);
    return phase ? phase->Add(std::move(action)) : Engine::EventToken{};
}

Engine::EventToken ActionsWithOrder::AddAction(const Engine::Object& owner, Action action, Order order) {
    Engine::Event<>* phase = Phase(order);
    return phase ? phase->Add(owner, std::move(action)) : Engine::EventToken{};
}

void ActionsWithOrder::RemoveAction(Engine::EventToken token) {
    for (Engine::Event<>* phase :
         {&VeryEarlyActions, &EarlyActions, &NormalActions, &LateActions, &VeryLateActions}) {
        // The search ends at the first list that held the token, so a token must not match
        // subscriptions in two phases.
        if (phase->Remove(token))
            return;
    }
}

void ActionsWithOrder::SafeInvoke() const {
    // Each phase takes its snapshot only when its turn comes.
    VeryEarlyActions.SafeInvoke();
    EarlyActions.SafeInvoke();
    NormalActions.SafeInvoke();
    LateActions.SafeInvoke();
    VeryLateActions.SafeInvoke();
}

}  // namespace Tarvik
