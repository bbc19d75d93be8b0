#pragma once
// Contacts gathered from the library's contact manifolds after each rigid-body step and delivered after
// the physics step: enter, stay and exit per pair of receiving object and other collider, and trigger
// enter and exit. Internal to engine/physics.

#include "engine/physics/Collision.h"
#include "engine/scene/Object.h"

#include <compare>
#include <cstdint>
#include <map>

namespace Engine {
class Collider;
class Component;
class GameObject;
}  // namespace Engine

namespace Engine::Detail {

struct World;

class Contacts {
public:
    // Separation below which two surfaces count as touching, metres.
    static constexpr float TouchDistance = 0.005f;

    void BeginStep();
    void Gather(World& world, int bodyStep);
    // Delivers the changes since the last step. Hooks may add and destroy anything: only handles and
    // copies are held here.
    void Dispatch();
    void Clear();

private:
    // Serials of the receiving body or collider and of the other collider.
    struct Key {
        std::uint64_t receiver = 0;
        std::uint64_t other = 0;
        auto operator<=>(const Key&) const = default;
    };
    struct CollisionRecord {
        Handle<GameObject> receiver;
        Collision collision;
        int pointsStep = -1;
    };
    struct TriggerRecord {
        Handle<GameObject> receiver;
        Handle<Collider> other;
    };

    void AddCollision(Key key, Handle<GameObject> receiver, Vector3 ownVelocity, const Collision& other,
                      Vector3 otherVelocity, const ContactPoint& point, Vector3 impulse, int bodyStep);
    void AddTrigger(Key key, Handle<GameObject> receiver, Handle<Collider> other);

    std::map<Key, CollisionRecord> collisions_;
    std::map<Key, CollisionRecord> previousCollisions_;
    std::map<Key, TriggerRecord> triggers_;
    std::map<Key, TriggerRecord> previousTriggers_;
};

}  // namespace Engine::Detail
