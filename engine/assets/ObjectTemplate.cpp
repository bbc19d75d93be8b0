/*
 * Loads a ".object" file into a hidden scene of its own and keeps the result as a template to copy
 * from. Load makes the scene with its inactive holder first, then has SceneFiles build the object
 * under that holder, and only then sets the root. The destructor does not free the scene but hands
 * it to the released list, which the next collection empties.
 */
#include "engine/assets/ObjectTemplate.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFiles.h"
#include "engine/assets/TemplateScenes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <system_error>

namespace Engine {

ObjectTemplate::~ObjectTemplate() {
    Detail::ReleaseTemplateScene(std::move(scene_));
}

Transform& ObjectTemplate::MakeHolder(const std::string& name) {
    Detail::CollectTemplateScenes();
    scene_ = Detail::NewTemplateScene(name);
    // The holder is inactive before anything is put on it, so nothing in the template ever wakes.
    GameObject& holder = GameObject::Create(name + " (template)", scene_.get());
    holder.SetActive(false);
    return holder.GetTransform();
}

std::shared_ptr<Prefab> Prefab::Load(const std::string& address, std::string& error) {
    auto prefab = std::make_shared<Prefab>();
    Transform& holder = prefab->MakeHolder(std::filesystem::path(address).stem().string());
    GameObject* root = SceneFiles::BuildObject(address, prefab->TemplateScene(), &holder, error);
    if (!root)
        return nullptr;
    prefab->SetRoot(*root);
    return prefab;
}

void Prefab::Register() {
    Assets::AddFileLoader(".object", [](const std::filesystem::path& file, std::string& error) {
        std::error_code ec;
        const auto relative = std::filesystem::relative(file, Assets::ContentRoot(), ec);
        // relative reports failure through `ec` instead of throwing; the full path then stands in.
        std::shared_ptr<Asset> asset = Load(ec ? file.generic_string() : relative.generic_string(), error);
        return asset;
    });
}

}  // namespace Engine
