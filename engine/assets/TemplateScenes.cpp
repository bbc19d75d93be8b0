#include "engine/assets/TemplateScenes.h"

#include "engine/scene/Scene.h"

#include <vector>

namespace Engine::Detail {
namespace {

std::vector<std::shared_ptr<Scene>>& Released() {
    static auto* released = new std::vector<std::shared_ptr<Scene>>;  // never destroyed (see above)
    return *released;
}

}  // namespace

std::shared_ptr<Scene> NewTemplateScene(const std::string& name) {
    return std::make_shared<Scene>(name);
}

void ReleaseTemplateScene(std::shared_ptr<Scene> scene) {
    if (scene)
        Released().push_back(std::move(scene));
}

void CollectTemplateScenes() {
    // Template objects never woke, so freeing them runs no hook.
    auto scenes = std::move(Released());
    Released().clear();
    scenes.clear();
}

}  // namespace Engine::Detail
