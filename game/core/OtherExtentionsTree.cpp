// The scene-tree helpers of OtherExtentions.

#include "game/core/OtherExtentions.h"

#include "engine/scene/GameObject.h"

#include <vector>

// Switches the whole object that owns the component, not the component alone.
void OtherExtentions::SetActive(Engine::Component& obj, bool value, bool recursively) {
    SetActive(obj.GetGameObject(), value, recursively);
}

void OtherExtentions::SetActive(Engine::GameObject& obj, bool value, bool recursively) {
    // The parent changes before its child list is copied, so children that its hooks add are still
    // visited.
    obj.SetActive(value);
    if (!recursively)
        return;
    // Activation hooks may re-parent objects; walk the children as they were.
    const std::vector<Engine::Transform*> children = obj.GetTransform().Children();
    for (Engine::Transform* child : children)
        SetActive(child->GetGameObject(), value, true);
}

void OtherExtentions::SetLayerRecursively(Engine::GameObject& go, int newLayer) {
    SetLayerRecursively(
        go, [](const Engine::GameObject&) { return true; }, newLayer);
}

void OtherExtentions::SetLayerRecursively(Engine::GameObject& go,
                                          const std::function<bool(const Engine::GameObject&)>& predicate,
                                          int newLayer) {
    // The predicate sees an object before its own layer changes, but after its ancestors have been
    // handled.
    if (predicate(go))
        go.SetLayer(newLayer);
    for (Engine::Transform* child : go.GetTransform().Children()) {
        SetLayerRecursively(child->GetGameObject(), predicate, newLayer);
    }
}

std::string OtherExtentions::GetFullName(const Engine::GameObject& obj) {
    std::string name = obj.Name();
    // Builds the path from the leaf upwards: "Wheel", "Body/Wheel", "Root/Body/Wheel". Names are
    // joined unescaped, so a "/" inside one reads as a separator.
    for (const Engine::Transform* t = obj.GetTransform().Parent(); t; t = t->Parent()) {
        name = t->GetGameObject().Name() + "/" + name;
    }
    return name;
}

std::string OtherExtentions::GetNameWithoutTopParent(const Engine::GameObject& obj) {
    std::string name;
    // The test is on the parent, so the walk stops at the root before adding its name; a root
    // object never enters the loop.
    for (const Engine::Transform* t = &obj.GetTransform(); t->Parent(); t = t->Parent()) {
        name = "/" + t->GetGameObject().Name() + name;
    }
    return name;
}
