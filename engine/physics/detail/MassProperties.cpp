// A body's centre of mass and inertia from its colliders, and its compound laid out around that centre.

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/World.h"

#include <algorithm>

namespace Engine::Detail {
namespace {

// The library's shape inertia is only that of a box around the shape, about the shape's own centre; the
// same box, moved to where the shape sits, is what a body gets here, with its mass shared by volume.
struct Piece {
    Vector3 centre;  // in the body object's axes
    Quaternion rotation;
    Vector3 half;  // box half extents in the shape's axes
    float volume = 0;
};

Piece PieceOf(const ColliderEntry& e) {
    btVector3 min;
    btVector3 max;
    e.shape->getAabb(btTransform::getIdentity(), min, max);
    const Vector3 lo = FromBt(min);
    const Vector3 hi = FromBt(max);
    Piece p;
    p.half = (hi - lo) * 0.5f;
    p.centre = e.relative * ((lo + hi) * 0.5f);
    p.rotation = e.relative.rotation;
    if (e.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        p.volume = 4.18879f * p.half.x * p.half.x * p.half.x;
    } else {
        p.volume = 8 * p.half.x * p.half.y * p.half.z;
    }
    return p;
}

// Diagonal of R·diag(d)·Rᵀ: the moments of a rotated box about the body's axes (cross terms dropped).
Vector3 RotatedDiagonal(Quaternion r, Vector3 d) {
    const Vector3 cx = r * Vector3::Right();
    const Vector3 cy = r * Vector3::Up();
    const Vector3 cz = r * Vector3::Forward();
    return {cx.x * cx.x * d.x + cy.x * cy.x * d.y + cz.x * cz.x * d.z,
            cx.y * cx.y * d.x + cy.y * cy.y * d.y + cz.y * cz.y * d.z,
            cx.z * cx.z * d.x + cy.z * cy.z * d.y + cz.z * cz.z * d.z};
}

}  // namespace

void World::UpdateMassProperties(Body& b) {
    const Rigidbody& rb = *b.component;
    const float mass = std::max(rb.mass_, Rigidbody::MinMass);
    std::vector<Piece> pieces;
    pieces.reserve(b.children.size());
    float volume = 0;
    Vector3 weighted;
    for (const ColliderEntry* e : b.children) {
        pieces.push_back(PieceOf(*e));
        volume += pieces.back().volume;
        weighted += pieces.back().centre * pieces.back().volume;
    }

    if (rb.centerOfMass_) {
        b.com = *rb.centerOfMass_;
    } else {
        b.com = volume > 0 ? weighted / volume : Vector3::Zero();
    }

    if (rb.inertia_) {
        b.inertia = *rb.inertia_;
    } else if (volume > 0) {
        Vector3 inertia;
        for (const Piece& p : pieces) {
            const float m = mass * p.volume / volume;
            const Vector3 h2 = Vector3::Scale(p.half, p.half);
            const Vector3 own = Vector3{h2.y + h2.z, h2.x + h2.z, h2.x + h2.y} * (m / 3);
            const Vector3 d = p.centre - b.com;
            const Vector3 d2 = Vector3::Scale(d, d);
            inertia += RotatedDiagonal(p.rotation, own) + Vector3{d2.y + d2.z, d2.x + d2.z, d2.x + d2.y} * m;
        }
        b.inertia = inertia;
    } else {
        // No volume to go by: a metre-sized box.
        b.inertia = Vector3::One() * (mass / 6);
    }
    constexpr float MinMoment = 1e-9f;
    b.inertia = {std::max(b.inertia.x, MinMoment), std::max(b.inertia.y, MinMoment),
                 std::max(b.inertia.z, MinMoment)};

    const Pose shift{-b.com, Quaternion::Identity()};
    for (std::size_t i = 0; i < b.children.size(); i++) {
        ColliderEntry& e = *b.children[i];
        e.local = ToBt(shift * e.relative);
        e.childIndex = static_cast<int>(i);
        b.compound->addChildShape(e.local, e.shape.get());
    }
    for (ColliderEntry* e : b.triggers)
        e->local = ToBt(shift * e->relative);
}

}  // namespace Engine::Detail
