#pragma once
// The hidden scenes that hold model templates. A released template is torn down at the next collection
// (a model load or a drawn frame), never from a destructor, which may run during process exit when the
// object registry is gone.

#include <memory>
#include <string>

namespace Engine {
class Scene;
}

namespace Engine::Detail {

std::shared_ptr<Scene> NewTemplateScene(const std::string& name);
void ReleaseTemplateScene(std::shared_ptr<Scene> scene);
void CollectTemplateScenes();

}  // namespace Engine::Detail
