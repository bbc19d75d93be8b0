/*
 * Boxes are kept as centre and half size, and the frustum as inward planes, so every test here
 * comes down to comparing a distance with a reach. Frustum::FromMatrix must supply the planes
 * before the frustum's Intersects and Contains mean anything. Box corners are worked out on demand
 * through Min and Max, and growing a box goes through them and back through FromMinMax.
 */
#include "engine/render/Bounds.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

void Bounds::Encapsulate(Vector3 p) {
    const Vector3 lo = Min(), hi = Max();
    *this = FromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                       {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
}

// The two opposite corners are enough: a box aligned to the axes that holds both holds everything
// between them.
void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.Min());
    Encapsulate(other.Max());
}

bool Bounds::Contains(Vector3 p) const {
    const Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    // On each axis the boxes overlap when their centres are no farther apart than the half sizes
    // together. Centres 3 apart with half sizes 1 and 2 just touch, which counts.
    return std::abs(center.x - o.center.x) <= extents.x + o.extents.x &&
           std::abs(center.y - o.center.y) <= extents.y + o.extents.y &&
           std::abs(center.z - o.center.z) <= extents.z + o.extents.z;
}

Bounds Bounds::Transformed(const Matrix4x4& t) const {
    // The new half size on each axis is the sum of the absolute matrix entries times the old half sizes.
    const Vector3 c = t.MultiplyPoint3x4(center);
    Vector3 e;
    e.x = std::abs(t(0, 0)) * extents.x + std::abs(t(0, 1)) * extents.y + std::abs(t(0, 2)) * extents.z;
    e.y = std::abs(t(1, 0)) * extents.x + std::abs(t(1, 1)) * extents.y + std::abs(t(1, 2)) * extents.z;
    e.z = std::abs(t(2, 0)) * extents.x + std::abs(t(2, 1)) * extents.y + std::abs(t(2, 2)) * extents.z;
    return {c, e};
}

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // Each plane is the sum or difference of the matrix's last row and one of the others (clip space
    // -w <= x, y, z <= w).
    Frustum f;
    auto row = [&](int r) { return std::array<float, 4>{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
    const auto w = row(3);
    int i = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const auto a = row(axis);
        for (float sign : {1.0f, -1.0f}) {
            Vector3 n{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            float d = w[3] + sign * a[3];
            const float length = n.Magnitude();
            // A zero normal is left as it is, since dividing by its length would put NaN into the
            // plane and make every later comparison false.
            if (length > 0) {
                n = n / length;
                d /= length;
            }
            f.planes_[static_cast<size_t>(i++)] = {n, d};
        }
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Plane& p : planes_) {
        // The box's reach along the plane's normal. The box is rejected only when its centre lies
        // farther than this behind the plane: with a reach of 2, a signed distance of -1.5 passes
        // and -2.5 fails.
        const float radius = std::abs(p.normal.x) * box.extents.x + std::abs(p.normal.y) * box.extents.y +
                             std::abs(p.normal.z) * box.extents.z;
        if (Vector3::Dot(p.normal, box.center) + p.distance < -radius)
            return false;
    }
    return true;
}

bool Frustum::Contains(Vector3 point) const {
    for (const Plane& p : planes_) {
        if (Vector3::Dot(p.normal, point) + p.distance < 0)
            return false;
    }
    return true;
}

}  // namespace Engine
