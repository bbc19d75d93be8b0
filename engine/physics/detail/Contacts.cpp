/*
 * Turns the library's contact manifolds into enter, stay and exit calls on components. BeginStep
 * moves the current maps to the previous ones, Gather adds what it finds after a rigid-body step
 * to the current maps, and Dispatch compares the two sets by key to choose the hook. So BeginStep
 * has to come before a physics step's first Gather, and Dispatch after its last. A touching pair
 * of solids is recorded from both sides, with normal, impulse and relative velocity mirrored.
 */
#include "engine/physics/detail/Contacts.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Filters.h"
#include "engine/physics/detail/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace Engine::Detail {
namespace {

// The collider of an object that a contact point's index names: a compound's child, or the object itself.
ColliderEntry* ColliderAt(WorldObject& o, int index) {
    ColliderEntry* e = nullptr;
    if (o.kind == WorldObject::Kind::Body) {
        auto& b = static_cast<Body&>(o);
        // An index outside the children, such as -1, falls back to the first child, so the contact
        // is still reported against some collider of the body. Objects other than bodies are their
        // own collider and ignore the index.
        if (index >= 0 && static_cast<std::size_t>(index) < b.children.size()) {
            e = b.children[static_cast<std::size_t>(index)];
        } else if (!b.children.empty()) {
            e = b.children.front();
        }
    } else {
        e = &static_cast<ColliderEntry&>(o);
    }
    // Gather drops a point when this returns null, so a removed collider gets no new contacts.
    if (e == nullptr || e->removed || e->collider == nullptr)
        return nullptr;
    return e;
}

Body* BodyOfObject(WorldObject& o) {
    if (o.kind == WorldObject::Kind::Body)
        return &static_cast<Body&>(o);
    return static_cast<ColliderEntry&>(o).body;
}

// Who hears of a solid contact: a body's object, or a static collider's own object.
Handle<GameObject> SolidReceiver(WorldObject& o, ColliderEntry& c) {
    if (o.kind == WorldObject::Kind::Body) {
        Rigidbody* rb = static_cast<Body&>(o).component;
        return rb != nullptr ? Handle<GameObject>(&rb->GetGameObject()) : Handle<GameObject>();
    }
    return Handle<GameObject>(&c.collider->GetGameObject());
}

// Takes the velocity from before the step, since the solver has already changed the current one by
// the time Gather runs. Anything but a body counts as at rest.
Vector3 VelocityOf(WorldObject& o) {
    return o.kind == WorldObject::Kind::Body ? static_cast<Body&>(o).preStepVelocity : Vector3::Zero();
}

Collision Describe(WorldObject& o, ColliderEntry& c) {
    Collision info;
    info.collider = Handle<Collider>(c.collider);
    if (Body* b = BodyOfObject(o); b != nullptr && b->component != nullptr)
        info.rigidbody = Handle<Rigidbody>(b->component);
    info.gameObject = Handle<GameObject>(&c.collider->GetGameObject());
    info.layer = c.layer;
    return info;
}

template <class Fn>
void Deliver(const Handle<GameObject>& receiver, Fn&& hook) {
    GameObject* object = receiver.Get();
    if (object == nullptr)
        return;
    // Handles are collected first because a hook may add or destroy components, which would upset
    // a loop over the live list.
    std::vector<Handle<Component>> components;
    components.reserve(object->Components().size());
    for (const auto& c : object->Components())
        components.emplace_back(c.get());
    for (const Handle<Component>& h : components) {
        Component* c = h.Get();
        // Checked right before each call, as a hook that ran earlier in this loop may have
        // destroyed or disabled this component.
        if (c == nullptr || c->IsDestroying() || !c->IsActiveAndEnabled())
            continue;
        try {
            hook(*c);
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Error("Exception: unknown error in a contact hook");
        }
    }
}

}  // namespace

void Contacts::BeginStep() {
    previousCollisions_ = std::move(collisions_);
    collisions_.clear();
    previousTriggers_ = std::move(triggers_);
    triggers_.clear();
}

// Forgets both steps without calling exit hooks; pairs still touching at the next Gather are
// reported as entering.
void Contacts::Clear() {
    collisions_.clear();
    previousCollisions_.clear();
    triggers_.clear();
    previousTriggers_.clear();
}

void Contacts::AddCollision(Key key, Handle<GameObject> receiver, Vector3 ownVelocity, const Collision& other,
                            Vector3 otherVelocity, const ContactPoint& point, Vector3 impulse, int bodyStep) {
    if (!receiver)
        return;
    // All points between one receiver and one other collider share a record; the first of them
    // sets the receiver, the other side and the relative velocity.
    auto [it, inserted] = collisions_.try_emplace(key);
    CollisionRecord& r = it->second;
    if (inserted) {
        r.receiver = receiver;
        r.collision = other;
        // Taken in the rigid-body step in which the two first touched, before its solver acted.
        r.collision.relativeVelocity = otherVelocity - ownVelocity;
    }
    // bodyStep has to differ between the Gathers of one physics step. With two rigid-body steps of
    // two points each, contacts ends up with the two points of the second, while impulse holds the
    // sum over all four.
    if (r.pointsStep != bodyStep) {
        // The points of the latest rigid-body step describe the contact as the step leaves it.
        r.collision.contacts.clear();
        r.pointsStep = bodyStep;
    }
    r.collision.contacts.push_back(point);
    r.collision.impulse += impulse;
}

void Contacts::AddTrigger(Key key, Handle<GameObject> receiver, Handle<Collider> other) {
    if (!receiver || !other)
        return;
    triggers_.try_emplace(key, TriggerRecord{receiver, other});
}

void Contacts::Gather(World& world, int bodyStep) {
    btDispatcher& dispatcher = *world.dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; m++) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const int count = manifold.getNumContacts();
        if (count == 0)
            continue;
        auto* a = static_cast<WorldObject*>(manifold.getBody0()->getUserPointer());
        auto* b = static_cast<WorldObject*>(manifold.getBody1()->getUserPointer());
        if (a == nullptr || b == nullptr)
            continue;
        const bool trigger = a->kind == WorldObject::Kind::Trigger || b->kind == WorldObject::Kind::Trigger;
        for (int i = 0; i < count; i++) {
            const btManifoldPoint& p = manifold.getContactPoint(i);
            const float distance = p.getDistance();
            // Triggers need real overlap, so a distance of 0 does not count. Solids count up to
            // TouchDistance, and beyond it only if the solver pushed: a gap of 0.004 passes, one
            // of 0.01 needs an impulse above 0.
            if (trigger ? !(distance < 0) : !(distance <= TouchDistance || p.getAppliedImpulse() > 0))
                continue;
            ColliderEntry* ca = ColliderAt(*a, p.m_index0);
            ColliderEntry* cb = ColliderAt(*b, p.m_index1);
            if (ca == nullptr || cb == nullptr)
                continue;
            if (trigger) {
                // A trigger and its body both hear of it; so does a body or static collider it meets.
                auto receivers = [&](WorldObject& o, ColliderEntry& own, ColliderEntry& other) {
                    const Handle<Collider> otherCollider(other.collider);
                    // Keyed by the body's serial, so several children of one body inside the same
                    // trigger make a single enter, and the exit comes when the last of them has
                    // left.
                    if (o.kind == WorldObject::Kind::Body) {
                        AddTrigger({o.serial, other.serial}, SolidReceiver(o, own), otherCollider);
                        return;
                    }
                    AddTrigger({own.serial, other.serial}, Handle<GameObject>(&own.collider->GetGameObject()),
                               otherCollider);
                    if (own.body != nullptr && own.body->component != nullptr) {
                        AddTrigger({own.body->serial, other.serial},
                                   Handle<GameObject>(&own.body->component->GetGameObject()), otherCollider);
                    }
                };
                receivers(*a, *ca, *cb);
                receivers(*b, *cb, *ca);
                continue;
            }
            // The normal on the second object points from it to the first.
            const Vector3 normal = FromBt(p.m_normalWorldOnB).Normalized();
            Vector3 impulse = normal * p.getAppliedImpulse();
            if (p.m_appliedImpulseLateral1 != 0)
                impulse += FromBt(p.m_lateralFrictionDir1) * p.m_appliedImpulseLateral1;
            if (p.m_appliedImpulseLateral2 != 0)
                impulse += FromBt(p.m_lateralFrictionDir2) * p.m_appliedImpulseLateral2;
            const Vector3 point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
            ContactPoint forA{point, normal, distance, Handle<Collider>(ca->collider),
                              Handle<Collider>(cb->collider)};
            ContactPoint forB{point, -normal, distance, Handle<Collider>(cb->collider),
                              Handle<Collider>(ca->collider)};
            const Vector3 va = VelocityOf(*a);
            const Vector3 vb = VelocityOf(*b);
            // A body is keyed as a whole, a static collider by itself. A body that rests on a
            // floor with two children gets one record for the floor, while the floor gets one for
            // each child.
            const std::uint64_t receiverA = a->kind == WorldObject::Kind::Body ? a->serial : ca->serial;
            const std::uint64_t receiverB = b->kind == WorldObject::Kind::Body ? b->serial : cb->serial;
            // A body falling at (0, -3, 0) onto a static floor is told a relative velocity of (0,
            // 3, 0), and the floor (0, -3, 0).
            AddCollision({receiverA, cb->serial}, SolidReceiver(*a, *ca), va, Describe(*b, *cb), vb, forA,
                         impulse, bodyStep);
            AddCollision({receiverB, ca->serial}, SolidReceiver(*b, *cb), vb, Describe(*a, *ca), va, forB,
                         -impulse, bodyStep);
        }
    }
}

void Contacts::Dispatch() {
    // Copied, not moved: hooks may change the members during the loops, and the next BeginStep
    // still needs collisions_ and triggers_ to tell new pairs from old.
    const auto collisions = collisions_;
    const auto previousCollisions = previousCollisions_;
    const auto triggers = triggers_;
    const auto previousTriggers = previousTriggers_;
    for (const auto& [key, r] : collisions) {
        // A pair that touched in just one of several rigid-body steps still has a record, so it
        // enters now and exits after the next step if it stays apart.
        const bool stay = previousCollisions.count(key) != 0;
        Deliver(r.receiver, [&](Component& c) {
            if (stay) {
                c.OnCollisionStay(r.collision);
            } else {
                c.OnCollisionEnter(r.collision);
            }
        });
    }
    for (const auto& [key, r] : previousCollisions) {
        if (collisions.count(key) != 0 || !r.collision.collider)
            continue;
        Collision ended = r.collision;
        // relativeVelocity is left as it was in the last step in which the pair touched.
        ended.contacts.clear();
        ended.impulse = Vector3::Zero();
        Deliver(r.receiver, [&](Component& c) { c.OnCollisionExit(ended); });
    }
    for (const auto& [key, r] : triggers) {
        if (previousTriggers.count(key) != 0)
            continue;
        Deliver(r.receiver, [&](Component& c) {
            // Looked up again for each component, since a hook called before may have destroyed
            // the other collider.
            if (Collider* other = r.other.Get())
                c.OnTriggerEnter(*other);
        });
    }
    for (const auto& [key, r] : previousTriggers) {
        if (triggers.count(key) != 0)
            continue;
        Deliver(r.receiver, [&](Component& c) {
            if (Collider* other = r.other.Get())
                c.OnTriggerExit(*other);
        });
    }
}

}  // namespace Engine::Detail
