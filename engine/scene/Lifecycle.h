#pragma once
// The runtime's bookkeeping of components: activation and its hooks, start, the per-frame passes and
// destruction. Internal to engine/scene.

#include "engine/scene/GameObject.h"
#include "engine/scene/Phases.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Detail {

// How many objects have been freed so far (any way): lists of object ids need tidying only after that grew.
std::uint64_t FreedObjects();

struct Lifecycle {
    // A component was put on an object: registers it and, when the object is active, runs Awake and OnEnable.
    static void Attached(Component& component);
    // Brings the hooks of a subtree in line with its active flags: Awake and OnEnable where it became active,
    // OnDisable (and the end of routines) where it became inactive. Waits while its scene is being built.
    static void Sync(GameObject& root);
    static void Activate(Component& component);
    static void Deactivate(Component& component, bool stopRoutines);
    static void SetEnabled(Component& component, bool enabled);

    static void MarkForDestroy(Object& object);
    static void DestroyNow(Object& object);

    // A new root object of `scene`, with no hooks run.
    static GameObject& NewObject(std::string name, Scene& scene);
    // Moves the ownership of a subtree (not its place in the tree) to another scene.
    static void TransferOwnership(GameObject& root, Scene& to);
    static void RemoveRoot(GameObject& object);
    // Every object below `root` (itself first), in hierarchy order, inactive ones included.
    static std::vector<Handle<GameObject>> Subtree(const GameObject& root);
    // Tears a scene's objects down with their hooks.
    static void DestroyAll(Scene& scene);
    static bool IsBuilding(const GameObject& object);
    static void SetBuilding(Scene& scene, bool building) { scene.building_ = building; }
    static void SetAddress(Scene& scene, std::string address) { scene.address_ = std::move(address); }

    // Building blocks of a copy, none of which runs a hook.
    static void SetActiveFlag(GameObject& object, bool active) { object.activeSelf_ = active; }
    static void AttachQuietly(GameObject& object, std::unique_ptr<Component> component, bool enabled);
    static void LinkChild(Transform& parent, GameObject& child);

    // Copies an object tree (see Instantiate); `pose` places the copy's root in the world.
    static GameObject& Copy(const GameObject& original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation);

    // The frame loop's passes.
    static void StartPass();
    static void UpdatePass(ComponentPass pass);
};

}  // namespace Engine::Detail
