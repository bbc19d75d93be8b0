#pragma once
// Scenes own object trees. One scene is active at a time; a second, persistent scene holds the objects
// that survive scene loads. Loading a scene destroys the old active scene first (its OnDestroy hooks run),
// then creates every object of the new one, and only then runs their Awake and OnEnable hooks.

#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Operation.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Address() const { return address_; }
    bool IsPersistent() const { return persistent_; }
    const std::vector<GameObject*>& Roots() const { return roots_; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Runtime;
    friend class Transform;
    friend struct Detail::Lifecycle;
    std::string name_;
    std::string address_;
    bool persistent_ = false;
    bool building_ = false;                             // hooks wait until the builder has made every object
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<GameObject*> roots_;                    // hierarchy order
};

// Builds a scene's content after the old scene has gone: code-built scenes pass a function, scene files
// are read by the asset layer, which registers itself as the loader of addresses.
using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static Scene& ActiveScene();
    static Scene& PersistentScene();

    // Replaces the active scene. The operation completes when the new scene has been built and awoken.
    // A load while another is running is refused: the log says "Loading in process!" and it fails.
    static Operation<bool> LoadScene(std::string name, SceneBuilder build);
    // Loads a scene file by address through the registered scene-file loader.
    static Operation<bool> LoadScene(std::string address);
    static bool IsLoading();
    static void SetSceneFileLoader(
        std::function<SceneBuilder(const std::string& address, std::string& error)>);

    // Raised after a scene has loaded (before its first frame) with the new scene.
    static Event<Scene&>& SceneLoaded();

    // Destroys every scene, persistent objects included (process end and tests).
    static void UnloadAll();
};

// Searches the loaded scenes in hierarchy order (active scene first, then the persistent one).
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
GameObject* FindGameObject(std::string_view name);

namespace Detail {
// Visits every object of the loaded scenes in hierarchy order until `visit` returns false.
void VisitLoadedObjects(bool includeInactive, const std::function<bool(GameObject&)>& visit);
}  // namespace Detail

template <class T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    Detail::VisitLoadedObjects(includeInactive, [&](GameObject& o) {
        for (const auto& c : o.Components()) {
            if (c->IsDestroying())
                continue;
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (!includeInactive && !c->Enabled())
                    continue;
                found = t;
                return false;
            }
        }
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    Detail::VisitLoadedObjects(includeInactive, [&](GameObject& o) {
        for (const auto& c : o.Components()) {
            if (c->IsDestroying())
                continue;
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (!includeInactive && !c->Enabled())
                    continue;
                out.push_back(t);
            }
        }
        return true;
    });
    return out;
}

}  // namespace Engine
