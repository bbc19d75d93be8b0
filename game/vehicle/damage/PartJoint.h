#pragma once
// One hinge set-up of a detachable piece (a door on its hinges, a bumper hanging by one corner).

#include "engine/math/Vector.h"

namespace Tarvik {

struct PartJoint {
    Engine::Vector3 hingeAnchor;  // in the piece's space
    Engine::Vector3 hingeAxis;
    bool useLimits = false;
    float minLimit = 0;    // degrees
    float maxLimit = 0;    // degrees
    float bounciness = 0;  // of the limits
    bool useSpring = false;
    float springTargetPosition = 0;
    float springForce = 0;
    float springDamper = 0;
    bool UseDetachSpeed = false;  // the spring follows the car's speed up to maxDetachSpeed
    float springTargetPositionMaxSpeed = 0;
    float springForceMaxSpeed = 0;
    float maxDetachSpeed = 0;  // m/s
    int carDirection = 1;      // +1 forwards, -1 backwards: the travel direction that bends the piece
    float DetachTime = 0;      // seconds above maxDetachSpeed until the piece falls off

    template <class F>
    void Fields(F& f) {
        f("hingeAnchor", hingeAnchor);
        f("hingeAxis", hingeAxis);
        f("useLimits", useLimits);
        f("minLimit", minLimit);
        f("maxLimit", maxLimit);
        f("bounciness", bounciness);
        f("useSpring", useSpring);
        f("springTargetPosition", springTargetPosition);
        f("springForce", springForce);
        f("springDamper", springDamper);
        f("UseDetachSpeed", UseDetachSpeed);
        f("springTargetPositionMaxSpeed", springTargetPositionMaxSpeed);
        f("springForceMaxSpeed", springForceMaxSpeed);
        f("maxDetachSpeed", maxDetachSpeed);
        f("carDirection", carDirection);
        f("DetachTime", DetachTime);
    }
};

}  // namespace Tarvik
