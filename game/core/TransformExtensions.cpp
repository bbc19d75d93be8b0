#include "game/core/TransformExtensions.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void TransformExtensions::SetGlobalX(Engine::Transform& transform, float x) {
    Engine::Vector3 p = transform.Position();
    p.x = x;
    transform.SetPosition(p);
}

void TransformExtensions::SetGlobalY(Engine::Transform& transform, float y) {
    Engine::Vector3 p = transform.Position();
    p.y = y;
    transform.SetPosition(p);
}

void TransformExtensions::SetGlobalZ(Engine::Transform& transform, float z) {
    Engine::Vector3 p = transform.Position();
    p.z = z;
    transform.SetPosition(p);
}

void TransformExtensions::SetLocalX(Engine::Transform& transform, float x) {
    Engine::Vector3 p = transform.LocalPosition();
    p.x = x;
    transform.SetLocalPosition(p);
}

void TransformExtensions::SetLocalY(Engine::Transform& transform, float y) {
    Engine::Vector3 p = transform.LocalPosition();
    p.y = y;
    transform.SetLocalPosition(p);
}

void TransformExtensions::SetLocalZ(Engine::Transform& transform, float z) {
    Engine::Vector3 p = transform.LocalPosition();
    p.z = z;
    transform.SetLocalPosition(p);
}

bool TransformExtensions::CheckParent(const Engine::Transform& tr, const Engine::Transform& parent) {
    for (const Engine::Transform* t = tr.Parent(); t; t = t->Parent()) {
        if (t == &parent)
            return true;
    }
    return false;
}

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

void TransformExtensions::SetParentAndResetTransform(Engine::Transform& tr, Engine::Transform& parent) {
    tr.SetParent(&parent, true);
    tr.SetLocalPosition(Engine::Vector3::Zero());
    tr.SetLocalRotation(Engine::Quaternion::Identity());
}
