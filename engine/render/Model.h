#pragma once
// A model file (glTF, ".glb" or ".gltf") loaded as an object template: a hidden tree of objects with mesh
// filters, mesh renderers and detail-level groups, which Instantiate copies into the scene:
//     auto model = Assets::Load<Model>("Models/Car.glb");
//     GameObject& car = Instantiate(model->Root());
// The model's right-handed frame is mirrored into ours at import (its -x, the model's right, becomes our +x),
// so a model faces +z as it did. Children named "..._LOD0", "..._LOD1" and so on make their parent a
// detail-level group. Node extras may say "shadows": "off", "on" or "only".

#include "engine/assets/ObjectTemplate.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Scene;
class Mesh;
class Material;
class Texture2D;

class Model final : public ObjectTemplate {
public:
    static constexpr std::string_view StaticTypeName = "Model";
    std::string_view AssetTypeName() const override { return StaticTypeName; }

    Model();
    ~Model() override;

    // Reads a model file; none, with `error` naming the file, when it is missing or malformed.
    static std::shared_ptr<Model> Load(const std::filesystem::path& file, std::string& error);

    const std::vector<std::shared_ptr<Mesh>>& Meshes() const { return meshes_; }
    const std::vector<std::shared_ptr<Material>>& Materials() const { return materials_; }
    const std::vector<std::shared_ptr<Texture2D>>& Textures() const { return textures_; }

private:
    friend class ModelBuilder;
    std::vector<std::shared_ptr<Mesh>> meshes_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<std::shared_ptr<Texture2D>> textures_;
};

}  // namespace Engine
