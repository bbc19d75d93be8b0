/*
 * Edits single coordinates of a transform and searches the scene tree through parent and child
 * links. The six setters share one helper that picks the coordinate by member pointer and the
 * space by a flag. The functions keep no state, so each call depends only on the transforms it is
 * given.
 */
#include "game/core/TransformExtensions.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

// Replaces one coordinate of the world or local position, reading and writing the position once.
void SetCoordinate(Engine::Transform& transform, float Engine::Vector3::*axis, float value, bool world) {
    // Reading and writing must use the same space, or the two untouched coordinates would change
    // too.
    Engine::Vector3 p = world ? transform.Position() : transform.LocalPosition();
    p.*axis = value;
    if (world) {
        transform.SetPosition(p);
    } else {
        transform.SetLocalPosition(p);
    }
}

}  // namespace

void TransformExtensions::SetGlobalX(Engine::Transform& transform, float x) {
    SetCoordinate(transform, &Engine::Vector3::x, x, true);
}
void TransformExtensions::SetGlobalY(Engine::Transform& transform, float y) {
    SetCoordinate(transform, &Engine::Vector3::y, y, true);
}
void TransformExtensions::SetGlobalZ(Engine::Transform& transform, float z) {
    SetCoordinate(transform, &Engine::Vector3::z, z, true);
}
void TransformExtensions::SetLocalX(Engine::Transform& transform, float x) {
    SetCoordinate(transform, &Engine::Vector3::x, x, false);
}
void TransformExtensions::SetLocalY(Engine::Transform& transform, float y) {
    SetCoordinate(transform, &Engine::Vector3::y, y, false);
}
void TransformExtensions::SetLocalZ(Engine::Transform& transform, float z) {
    SetCoordinate(transform, &Engine::Vector3::z, z, false);
}

// Climbs the parent links by address until a transform without a parent ends the walk.
bool TransformExtensions::CheckParent(const Engine::Transform& tr, const Engine::Transform& parent) {
    for (const Engine::Transform* t = tr.Parent(); t; t = t->Parent()) {
        if (t == &parent)
            return true;
    }
    return false;
}

// Recurses into each child before trying its next sibling. An empty name matches the first child,
// because find then succeeds at position 0.
Engine::Transform* TransformExtensions::FindContainsRecursive(const Engine::Transform& tr,
                                                              std::string_view name) {
    for (Engine::Transform* child : tr.Children()) {
        if (child->GetGameObject().Name().find(name) != std::string::npos)
            return child;
        if (Engine::Transform* found = FindContainsRecursive(*child, name))
            return found;
    }
    return nullptr;
}

// The zeroing has to come after the re-parenting, which sets new local values. Scale is not reset
// here.
void TransformExtensions::SetParentAndResetTransform(Engine::Transform& tr, Engine::Transform& parent) {
    tr.SetParent(&parent, true);
    tr.SetLocalPosition(Engine::Vector3::Zero());
    tr.SetLocalRotation(Engine::Quaternion::Identity());
}
