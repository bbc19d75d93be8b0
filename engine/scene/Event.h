#pragma once
// Multicast events. Callbacks run in subscription order over a snapshot taken when the raise begins; a
// callback removed during a raise is skipped, one added during a raise runs from the next raise on.
// A subscription made with an owner ends when the owner is destroyed. An exception ends the raise.

#include "engine/scene/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

struct EventToken {
    std::uint64_t id = 0;
    constexpr explicit operator bool() const { return id != 0; }
    constexpr bool operator==(const EventToken&) const = default;
};

namespace Detail {
std::uint64_t NextEventTokenId();
}

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    // Copying an event copies no subscribers: subscriptions belong to the object that was subscribed to.
    Event(const Event&) : entries_() {}
    Event& operator=(const Event&) { return *this; }

    EventToken Add(Callback callback) { return AddEntry(ObjectId{}, false, std::move(callback)); }
    EventToken Add(const Object& owner, Callback callback) {
        return AddEntry(owner.Id(), true, std::move(callback));
    }

    // Removes the subscription of the token; an unknown or spent token changes nothing.
    bool Remove(EventToken token) {
        for (auto it = entries_.end(); it != entries_.begin();) {
            --it;
            if ((*it)->token == token) {
                (*it)->removed = true;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& e : entries_)
            e->removed = true;
        entries_.clear();
    }

    // Live subscribers: those whose owner, if any, still exists.
    int Count() const {
        int n = 0;
        for (const auto& e : entries_)
            n += e->Alive() ? 1 : 0;
        return n;
    }
    bool HasSubscribers() const { return Count() > 0; }

    // Raising with no subscribers is no error.
    void SafeInvoke(Args... args) const {
        if (entries_.empty())
            return;
        const auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (!e->Alive())
                continue;
            e->callback(args...);
        }
    }
    void operator()(Args... args) const { SafeInvoke(args...); }

private:
    struct Entry {
        EventToken token;
        ObjectId owner;
        bool owned = false;
        bool removed = false;
        Callback callback;
        bool Alive() const { return !removed && (!owned || Object::Find(owner) != nullptr); }
    };

    EventToken AddEntry(ObjectId owner, bool owned, Callback callback) {
        auto e = std::make_shared<Entry>();
        e->token = EventToken{Detail::NextEventTokenId()};
        e->owner = owner;
        e->owned = owned;
        e->callback = std::move(callback);
        Prune();
        entries_.push_back(e);
        return e->token;
    }

    // Drops subscriptions whose owner is gone, so a long-lived event does not grow without bound.
    void Prune() const {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->Alive(); });
    }

    mutable std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace Engine
