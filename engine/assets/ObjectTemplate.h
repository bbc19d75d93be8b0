#pragma once
// An object template: a hidden tree of objects that Instantiate copies into a scene. Two kinds load by
// address: models (glTF files, made by the renderer) and prefabs (".object" files in the scene-file object
// form, see SceneFiles.h). Code that only copies a template loads either as an ObjectTemplate:
//     auto wheel = Assets::Load<ObjectTemplate>("Prefabs/Wheels/Rim_Dish.object");
//     GameObject& copy = Instantiate(wheel->Root(), &parent);
// The root is active itself but sits under an inactive holder, so nothing in the template runs a hook until
// it is copied. Copies keep the template's meshes and materials alive after the template is released.

#include "engine/assets/Asset.h"

#include <memory>
#include <string>

namespace Engine {

class GameObject;
class Scene;
class Transform;

class ObjectTemplate : public Asset {
public:
    static constexpr std::string_view StaticTypeName = "ObjectTemplate";

    ~ObjectTemplate() override;

    // The template's root, named after the file.
    GameObject& Root() const { return *root_; }

protected:
    // Makes the hidden scene and its inactive holder, under which the kind puts the root.
    Transform& MakeHolder(const std::string& name);
    Scene& TemplateScene() const { return *scene_; }
    void SetRoot(GameObject& root) { root_ = &root; }

private:
    std::shared_ptr<Scene> scene_;
    GameObject* root_ = nullptr;
};

// A ".object" file loaded as a template. Component fields are read as in a scene file; each fault is
// logged with its file and key, and the load fails naming the file.
class Prefab final : public ObjectTemplate {
public:
    static constexpr std::string_view StaticTypeName = "Prefab";
    std::string_view AssetTypeName() const override { return StaticTypeName; }

    // Reads the object file at `address` (below the content folder); none, with `error` naming the file,
    // when it is missing or wrong.
    static std::shared_ptr<Prefab> Load(const std::string& address, std::string& error);

    // Lets the asset loader read ".object" files (called once at start-up, with SceneFiles::Register).
    static void Register();
};

}  // namespace Engine
