/*
 * Makes the render module's types known to the scene and asset systems. Components and assets are
 * registered by type, while pictures and models are tied to file extensions through loader
 * functions. A new render component or asset type needs its line here as well.
 */
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcess.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/TypeRegistry.h"

namespace Engine {

void Graphics::RegisterTypes() {
    ComponentTypes::Register<MeshFilter>();
    ComponentTypes::Register<MeshRenderer>();
    ComponentTypes::Register<Camera>();
    ComponentTypes::Register<Light>();
    ComponentTypes::Register<LODGroup>();
    ComponentTypes::Register<ParticleSystem>();
    ComponentTypes::Register<TrailRenderer>();
    ComponentTypes::Register<Environment>();
    ComponentTypes::Register<PostProcessVolume>();
    Assets::RegisterType<Material>();
    Assets::RegisterType<PostProcessProfile>();
    Assets::RegisterType<RenderTexture>();
    // The spelled-out return type gives a pointer to the base Asset, so picture and model loaders
    // share one signature. Failure text travels back through `error`, and nothing is captured, so
    // the function holds no reference to these locals.
    const auto picture = [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<Asset> {
        return Texture2D::Load(file, error);
    };
    Assets::AddFileLoader(".png", picture);
    Assets::AddFileLoader(".jpg", picture);
    const auto model = [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<Asset> {
        return Model::Load(file, error);
    };
    Assets::AddFileLoader(".glb", model);
    Assets::AddFileLoader(".gltf", model);
}

}  // namespace Engine
