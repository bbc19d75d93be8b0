#pragma once
// A sphere of `radius` (times the object's largest scale) centred at `center`.

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)

public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    template <class F>
    void Fields(F& f) {
        Collider::Fields(f);
        f("center", center_);
        f("radius", radius_);
    }

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace Engine
