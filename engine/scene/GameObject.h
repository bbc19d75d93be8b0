#pragma once
// A node of the scene tree: name, tag, layer, own active flag, a Transform and its components.
// Scenes own their objects; everyone else holds Handle<GameObject>.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;

class GameObject final : public Object {
public:
    // A new, active root object in the active scene (or in `scene`).
    static GameObject& Create(std::string name, Scene* scene = nullptr);
    ~GameObject() override;

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Activation runs Awake (first time) and OnEnable synchronously inside this call; deactivation runs
    // OnDisable and stops the routines of every component that leaves the active hierarchy.
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Adds a component by its registered type name; none when the name is unknown.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = As<T>(c.get()); t && !c->IsDestroying())
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = As<T>(c.get()); t && !c->IsDestroying())
                out.push_back(t);
        }
        return out;
    }
    // Depth first in child order, this object first; inactive objects only when asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then its parent and so on.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->Parent()) {
            const GameObject& o = t->GetGameObject();
            if (!includeInactive && !o.ActiveInHierarchy())
                continue;
            if (T* c = o.GetComponent<T>())
                return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Keeps the object (a root; a child's root is moved) alive across scene loads.
    void DontDestroyOnLoad();

    // Visits this object and its descendants in hierarchy order until `visit` returns false.
    template <class Fn>
    bool VisitSubtree(bool includeInactive, Fn&& visit) const {
        if (!includeInactive && !ActiveInHierarchy())
            return true;
        if (!visit(*this))
            return false;
        for (Transform* child : transform_.Children()) {
            if (!child->GetGameObject().VisitSubtree(includeInactive, visit))
                return false;
        }
        return true;
    }

private:
    friend class Scene;

    // A final type with a key of its own is exactly the objects with that key; other types are cast.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T> && requires { typename T::ComponentType; }) {
            if constexpr (std::is_same_v<typename T::ComponentType, T>)
                return c->TypeKey() == T::StaticTypeKey() ? static_cast<T*>(c) : nullptr;
            else
                return dynamic_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    friend class Runtime;
    friend struct Detail::Lifecycle;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);

    Transform transform_{*this};
    Scene* scene_ = nullptr;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroys an object (and its children) or a component at the end of the frame.
void Destroy(Object* object);
inline void Destroy(Object& object) {
    Destroy(&object);
}
// Destroys at once; for scene teardown and tools, never from inside a hook of the object itself.
void DestroyImmediate(Object* object);

// Copies an object tree: components are created by type and their fields copied, with references into the
// copied tree remapped to the copies and references outside it kept. The copy's Awake and OnEnable run
// inside this call when it is active. Events and routines are not copied.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
template <class T>
T& Instantiate(const T& originalComponent, Transform* parent = nullptr) {
    GameObject& copy = Instantiate(originalComponent.GetGameObject(), parent);
    return *copy.template GetComponent<T>();
}

}  // namespace Engine
