#pragma once
// The base of every collider. A collider belongs to the nearest rigid body on its object or above it and
// moves with it; without one it is static. A trigger collides with nothing and reports what it overlaps
// (OnTriggerEnter and OnTriggerExit, to the trigger's object and to its body's object).
//
// Changes of shape, of the object tree and of transforms take effect at the next physics step.

#include "engine/scene/Component.h"

namespace Engine {

class Rigidbody;

namespace Detail {
struct ColliderEntry;
struct World;
}  // namespace Detail

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The body this collider moves with, or none when it is static.
    Rigidbody* AttachedRigidbody() const;

    template <class F>
    void Fields(F& f) {
        f("isTrigger", isTrigger_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Shape parameters changed: the world rebuilds the shape before it next uses it.
    void ShapeChanged();

private:
    friend struct Detail::World;
    bool isTrigger_ = false;
    Detail::ColliderEntry* entry_ = nullptr;  // set by the world while the collider is registered
};

}  // namespace Engine
