#pragma once
// A capsule along one of the object's axes: `height` is its full length, caps included, and never less
// than twice the radius.

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"

namespace Engine {

enum class CapsuleDirection { X, Y, Z };

class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)

public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

    template <class F>
    void Fields(F& f) {
        Collider::Fields(f);
        f("center", center_);
        f("radius", radius_);
        f("height", height_);
        f("direction", direction_);
    }

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace Engine
