/*
 * Copies an object tree in three stages. First the objects and components are built without hooks
 * while every original id is paired with its copy; then fields are played across through a
 * CopyWriter and CopyReader; last the root is linked, placed and synced, which runs the hooks.
 * Finishing each stage before the next lets hooks see complete fields and a complete tree.
 */
#include "engine/platform/Log.h"
#include "engine/scene/CopyArchive.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/TypeRegistry.h"

#include <map>

namespace Engine {

namespace Detail {
namespace {

struct CopyPlan {
    std::map<ObjectId, ObjectId> remap;  // original -> copy, for the objects and components of the tree
    std::vector<std::pair<Component*, Component*>> components;
};

// Makes the copy's objects and components, without hooks and without fields yet.
GameObject& CopyStructure(const GameObject& original, Scene& scene, CopyPlan& plan) {
    GameObject& copy = Lifecycle::NewObject(original.Name(), scene);
    copy.SetTag(original.Tag());
    copy.SetLayer(original.Layer());
    Lifecycle::SetActiveFlag(copy, original.ActiveSelf());
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    plan.remap[original.Id()] = copy.Id();

    for (const auto& component : original.Components()) {
        if (component->IsDestroying())
            continue;
        std::unique_ptr<Component> made = ComponentTypes::Create(component->TypeName());
        if (!made) {
            Log::Error(
                "Instantiate: '{0}' has a component of type '{1}', which is not registered; it is left out",
                original.Name(), component->TypeName());
            continue;
        }
        // Recorded for the field stage: the id pair redirects references, the pointer pair says
        // which component is read into which. The raw pointer stays valid after the move below,
        // since only ownership changes hands.
        plan.remap[component->Id()] = made->Id();
        plan.components.emplace_back(component.get(), made.get());
        Lifecycle::AttachQuietly(copy, std::move(made), component->Enabled());
    }
    for (const Transform* child : from.Children()) {
        GameObject& childCopy = CopyStructure(child->GetGameObject(), scene, plan);
        // NewObject made the child copy a root of the scene; linking takes it off the root list
        // again.
        Lifecycle::LinkChild(to, childCopy);
    }
    return copy;
}

}  // namespace

GameObject& Lifecycle::Copy(const GameObject& original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation) {
    Scene& scene = parent ? *parent->GetGameObject().GetScene() : SceneManager::ActiveScene();
    CopyPlan plan;
    GameObject& root = CopyStructure(original, scene, plan);

    // Fields: each component writes itself and the copy reads it back, with inner references remapped.
    for (auto [from, to] : plan.components) {
        CopyAssets assets;
        // The remap already covers the whole tree here, so a field of the first component can
        // refer to the last one and still reach its copy.
        CopyWriter writer(assets);
        from->Serialize(writer);
        CopyReader reader(writer.Root(), plan.remap, assets,
                          fmt::format("'{0}' ({1})", from->GetGameObject().Name(), from->TypeName()));
        to->Serialize(reader);
    }

    // Linked only after the structure is copied, so copying an object under itself does not walk
    // into its own copy.
    if (parent != nullptr)
        LinkChild(*parent, root);
    // LinkChild does not convert the pose, so position and rotation are applied once the parent is
    // in place.
    if (position != nullptr)
        root.GetTransform().SetPosition(*position);
    if (rotation != nullptr)
        root.GetTransform().SetRotation(*rotation);
    // The first point where hooks of the copy run; it does nothing while the scene is still
    // building.
    Sync(root);
    return root;
}

}  // namespace Detail

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return Detail::Lifecycle::Copy(original, parent, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return Detail::Lifecycle::Copy(original, parent, &position, &rotation);
}

}  // namespace Engine
