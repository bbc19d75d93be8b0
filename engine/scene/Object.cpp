#include "engine/scene/Object.h"

#include <deque>
#include <vector>

namespace Engine {
namespace {

// Slot 0 stays empty so that a default ObjectId is none. A freed slot gets a new generation, so every handle
// to its former object reads none; freed slots are reused oldest first to keep generations turning slowly.
struct Registry {
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots{Slot{}};
    std::deque<std::uint32_t> free;
    std::uint64_t freed = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& r = TheRegistry();
    std::uint32_t slot;
    if (!r.free.empty()) {
        slot = r.free.front();
        r.free.pop_front();
    } else {
        slot = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    Registry::Slot& s = r.slots[slot];
    s.object = this;
    s.generation++;
    id_ = ObjectId{slot, s.generation};
}

Object::~Object() {
    Registry& r = TheRegistry();
    Registry::Slot& s = r.slots[id_.slot];
    s.object = nullptr;
    s.generation++;  // handles to this object read none from here on
    r.free.push_back(id_.slot);
    r.freed++;
}

Object* Object::Find(ObjectId id) {
    const Registry& r = TheRegistry();
    if (id.slot == 0 || id.slot >= r.slots.size())
        return nullptr;
    const Registry::Slot& s = r.slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace Engine

namespace Engine::Detail {

std::uint64_t FreedObjects() {
    return TheRegistry().freed;
}

}  // namespace Engine::Detail
