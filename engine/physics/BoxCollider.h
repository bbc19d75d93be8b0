#pragma once
// A box, `size` metres along the object's axes (times its scale), centred at `center`.

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)

public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size);  // negative extents count as their magnitude

    template <class F>
    void Fields(F& f) {
        Collider::Fields(f);
        f("center", center_);
        f("size", size_);
    }

private:
    Vector3 center_;
    Vector3 size_ = Vector3::One();
};

}  // namespace Engine
