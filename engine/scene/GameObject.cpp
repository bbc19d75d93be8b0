/*
 * Connects changes on a game object to the lifecycle code that runs component hooks. Attaching
 * hands the component to the object first and only then reports it, so its hooks already see their
 * owner. Flipping the active flag stores the new value before Sync compares each component with
 * it.
 */
#include "engine/scene/GameObject.h"

#include "engine/platform/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

namespace Engine {

GameObject::GameObject(std::string name) {
    SetName(std::move(name));
}

GameObject::~GameObject() {
    // Components go first, while the object they point at is still whole.
    components_.clear();
}

GameObject& GameObject::Create(std::string name, Scene* scene) {
    return Detail::Lifecycle::NewObject(std::move(name), scene ? *scene : SceneManager::ActiveScene());
}

bool GameObject::ActiveInHierarchy() const {
    // One inactive ancestor is enough: an object whose own flag is on still counts as inactive
    // below it.
    for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
        if (!t->GetGameObject().activeSelf_)
            return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    Detail::Lifecycle::Sync(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    Detail::Lifecycle::Attached(c);
}

Component* GameObject::AddComponent(std::string_view typeName) {
    auto component = ComponentTypes::Create(typeName);
    if (!component) {
        Log::Error("AddComponent: no component type is called '{0}'", typeName);
        return nullptr;
    }
    Component* c = component.get();
    // Awake may destroy the component inside Attach, so the id is taken before and looked up
    // after.
    const ObjectId id = c->Id();
    Attach(std::move(component));
    return Object::Find(id) ? c : nullptr;
}

void GameObject::DontDestroyOnLoad() {
    GameObject& root = transform_.Root().GetGameObject();
    Scene& persistent = SceneManager::PersistentScene();
    if (root.scene_ == &persistent)
        return;
    // Must come before the transfer: RemoveRoot uses the object's current scene, which
    // TransferOwnership changes.
    Detail::Lifecycle::RemoveRoot(root);
    Detail::Lifecycle::TransferOwnership(root, persistent);
    persistent.roots_.push_back(&root);
}

}  // namespace Engine
