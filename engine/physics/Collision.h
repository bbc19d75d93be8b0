#pragma once
// What a contact hook receives. Contacts are gathered over the rigid-body steps of one physics step and
// delivered after it, once per pair of receiving object and other collider.

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace Engine {

struct ContactPoint {
    Vector3 point;         // world space, between the two surfaces
    Vector3 normal;        // unit, from the other object into this one
    float separation = 0;  // metres; negative while the surfaces overlap
    Handle<Collider> thisCollider;
    Handle<Collider> otherCollider;
};

struct Collision {
    Handle<Collider> collider;      // the other collider
    Handle<Rigidbody> rigidbody;    // its body; none for a static collider
    Handle<GameObject> gameObject;  // the other collider's object
    int layer = 0;                  // that object's layer
    // Sum of the solver's impulses on this object over the step (N·s), pointing into this object.
    Vector3 impulse;
    // The other object's velocity minus this one's (m/s), taken before the solver acted.
    Vector3 relativeVelocity;
    // At least one on enter and stay; none on exit.
    std::vector<ContactPoint> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace Engine
