#pragma once
// The one way the game raises its events: raising one that nobody subscribed to is no error.

#include "engine/scene/Event.h"

#include <utility>

namespace Tarvik {

class ActionExtentions {
public:
    // Arguments pass by value: a callback that changes its copy changes nothing at the raiser.
    template <class... Args, class... Values>
    static void SafeInvoke(const Engine::Event<Args...>& action, Values&&... values) {
        action.SafeInvoke(std::forward<Values>(values)...);
    }
};

}  // namespace Tarvik
