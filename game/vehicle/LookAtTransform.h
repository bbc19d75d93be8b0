#pragma once
// Keeps a piece of a car model aimed at another (a strut at its mount, a lamp at a point): once per frame,
// after every other per-frame update.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Tarvik {

class LookAtTransform : public Engine::Component {
    ENGINE_COMPONENT(LookAtTransform)
public:
    Engine::Handle<Engine::GameObject> TargetTransform;  // what to look at
    Engine::Vector3 LocalPositionOffset;                 // added to the direction, in the parent's space
    Engine::Vector3 RotationOffset;                      // Euler degrees applied after the look rotation
    Engine::Handle<Engine::GameObject> ParentTransform;  // authored with the model; the aim ignores it

    // Aims at the target now. A direction of zero, or straight up or down, keeps the rotation it has.
    void Aim();

    void LateUpdate() override { Aim(); }

    template <class F>
    void Fields(F& f) {
        f("TargetTransform", TargetTransform);
        f("LocalPositionOffset", LocalPositionOffset);
        f("RotationOffset", RotationOffset);
        f("ParentTransform", ParentTransform);
    }
};

}  // namespace Tarvik
