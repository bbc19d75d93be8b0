#pragma once
// Axis-aligned boxes (centre and half size) and the frustum test that decides what is drawn and what counts
// as visible. Both are plain values: culling runs the same with or without a GPU.

#include "engine/math/Vector.h"
#include "engine/render/Matrix4x4.h"

#include <array>

namespace Engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size on each axis, never negative

    static Bounds FromMinMax(Vector3 min, Vector3 max);
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2; }
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    // The box around this box carried through a pose (or any affine matrix).
    Bounds Transformed(const Matrix4x4& matrix) const;
    bool operator==(const Bounds&) const = default;
};

// The six planes of a view volume, each as (normal, distance) with the normal pointing inwards.
class Frustum {
public:
    // From a world-to-clip matrix (projection times view).
    static Frustum FromMatrix(const Matrix4x4& worldToClip);

    // Whether any part of the box may be inside (a box near a corner can pass; nothing inside fails).
    bool Intersects(const Bounds& box) const;
    bool Contains(Vector3 point) const;

private:
    struct Plane {
        Vector3 normal;
        float distance = 0;
    };
    std::array<Plane, 6> planes_{};
};

}  // namespace Engine
