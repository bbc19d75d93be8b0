#include "game/core/ActionsWithOrder.h"

#include <utility>

namespace Tarvik {

Engine::Event<>* ActionsWithOrder::Phase(Order order) {
    const int index = static_cast<int>(order);
    if (index < 0 || index >= PhaseCount)
        return nullptr;
    return &phases_[static_cast<std::size_t>(index)];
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
    for (auto& phase : phases_) {
        if (phase.Remove(token))
            return;
    }
}

void ActionsWithOrder::SafeInvoke() const {
    for (const auto& phase : phases_)
        phase.SafeInvoke();
}

}  // namespace Tarvik
