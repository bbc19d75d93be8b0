/*
 * Registers colliders with the physics world and tells it when their shape changes. Enabling adds
 * a collider, while disabling and destruction remove it. The shape setters check the value where
 * it needs checking, store it and end in ShapeChanged, so the world learns of a change only after
 * the new value is in place. A refused number or vector leaves the old value standing, but a
 * refused mesh also drops the one before it. A mesh collider without vertices collects them from
 * its object tree before it registers.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MeshSource.h"

#include <cmath>

namespace Engine {
namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool AcceptVector(const Collider& c, Vector3 v, const char* what) {
    if (Finite(v))
        return true;
    Log::Error("{0} '{1}': {2} must be finite", c.TypeName(), c.GetGameObject().Name(), what);
    return false;
}

// Zero passes; negative values, infinities and NaN are logged and refused.
bool AcceptLength(const Collider& c, float v, const char* what) {
    if (std::isfinite(v) && v >= 0)
        return true;
    Log::Error("{0} '{1}': {2} must be a finite length, not {3}", c.TypeName(), c.GetGameObject().Name(),
               what, v);
    return false;
}

}  // namespace

// The derived part is already gone here, so the world can no longer reach the box, mesh or other
// shape data through this object. The call is also made for a collider that was disabled before or
// never enabled.
Collider::~Collider() {
    if (auto* world = Detail::World::IfMade())
        world->RemoveCollider(*this);
}

void Collider::OnEnable() {
    Detail::World::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    Detail::World::Get().RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (auto* world = Detail::World::IfMade())
        world->ColliderChanged(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again must not cost a rebuild of the shape.
    if (isTrigger_ == trigger)
        return;
    isTrigger_ = trigger;
    ShapeChanged();
}

// Walks from the collider's own object up to the root, and the first body found wins. An inactive
// object is passed over without ending the walk, so a body further up can still be the answer.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        if (!o.ActiveInHierarchy())
            continue;
        if (auto* rb = o.GetComponent<Rigidbody>())
            return rb;
    }
    return nullptr;
}

void BoxCollider::SetCenter(Vector3 center) {
    if (!AcceptVector(*this, center, "center"))
        return;
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    if (!AcceptVector(*this, size, "size"))
        return;
    // (-2, 1, 3) is stored as (2, 1, 3), so Size() may differ from what was passed in.
    size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    ShapeChanged();
}

void SphereCollider::SetCenter(Vector3 center) {
    if (!AcceptVector(*this, center, "center"))
        return;
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (!AcceptLength(*this, radius, "radius"))
        return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetCenter(Vector3 center) {
    if (!AcceptVector(*this, center, "center"))
        return;
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (!AcceptLength(*this, radius, "radius"))
        return;
    radius_ = radius;
    ShapeChanged();
}

// Height and radius are each checked alone and not against each other, so they can be set in
// either order.
void CapsuleCollider::SetHeight(float height) {
    if (!AcceptLength(*this, height, "height"))
        return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    ShapeChanged();
}

// Checks all the input before storing a copy, so a half-valid mesh is never kept. Any failure
// clears the current mesh too.
void MeshCollider::SetMesh(std::span<const Vector3> vertices, std::span<const std::uint32_t> triangles) {
    for (Vector3 v : vertices) {
        if (!Finite(v)) {
            Log::Error("MeshCollider '{0}': a vertex is not finite; the mesh is dropped",
                       GetGameObject().Name());
            ClearMesh();
            return;
        }
    }
    for (std::uint32_t index : triangles) {
        // With 4 vertices the indices 0 to 3 pass and 4 fails; with no vertices every index fails.
        if (index >= vertices.size()) {
            Log::Error(
                "MeshCollider '{0}': triangle index {1} is outside the {2} vertices; the mesh is dropped",
                GetGameObject().Name(), index, vertices.size());
            ClearMesh();
            return;
        }
    }
    vertices_.assign(vertices.begin(), vertices.end());
    triangles_.assign(triangles.begin(), triangles.end());
    ShapeChanged();
}

namespace {

// Appends the mesh sources of `object` and its descendants, their vertices in the space of `into`.
void GatherMeshes(const GameObject& object, const Transform& into, std::vector<Vector3>& vertices,
                  std::vector<std::uint32_t>& triangles) {
    for (const auto& component : object.Components()) {
        const auto* source = dynamic_cast<const MeshSource*>(component.get());
        std::vector<Vector3> v;
        std::vector<std::uint32_t> t;
        if (!source || !source->GetTriangleMesh(v, t))
            continue;
        // Must be read before this source's vertices are appended: if 4 are already gathered, its
        // index 2 becomes 6.
        const auto first = static_cast<std::uint32_t>(vertices.size());
        const Transform& from = object.GetTransform();
        // Points of other objects go through world space into the space of the collider; its own
        // need no conversion and keep their exact values.
        for (Vector3 p : v)
            vertices.push_back(&from == &into ? p : into.InverseTransformPoint(from.TransformPoint(p)));
        for (std::uint32_t i : t)
            triangles.push_back(first + i);
    }
    for (const Transform* child : object.GetTransform().Children())
        GatherMeshes(child->GetGameObject(), into, vertices, triangles);
}

}  // namespace

void MeshCollider::OnEnable() {
    // Gathers only while there are no vertices, so a mesh set by hand or gathered earlier survives
    // disabling and enabling.
    if (vertices_.empty()) {
        std::vector<Vector3> vertices;
        std::vector<std::uint32_t> triangles;
        GatherMeshes(GetGameObject(), GetTransform(), vertices, triangles);
        if (!vertices.empty())
            SetMesh(vertices, triangles);
    }
    // Comes last so that the mesh is in place when the world gets the collider. SetMesh above
    // therefore reports its change before this registration.
    Collider::OnEnable();
}

// Also makes the next OnEnable gather from the object tree again.
void MeshCollider::ClearMesh() {
    vertices_.clear();
    triangles_.clear();
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex_ == convex)
        return;
    convex_ = convex;
    ShapeChanged();
}

}  // namespace Engine
