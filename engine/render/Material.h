#pragma once
// A shader with its property values. Content writes materials as JSON assets:
//     { "type": "Material", "Shader": "CarPaint",
//       "Colors": [ { "Name": "_BaseColor", "Value": [0.8, 0.1, 0.1, 1] } ],
//       "Floats": [ { "Name": "_Smoothness", "Value": 0.8 } ],
//       "Textures": [ { "Name": "_BaseMap", "Texture": "Textures/Body.png" } ] }
// Models bring their own. A renderer shares its materials until someone asks for its own copies.

#include "engine/assets/Asset.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Shader.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Material final : public Asset {
public:
    static constexpr std::string_view StaticTypeName = "Material";
    std::string_view AssetTypeName() const override { return StaticTypeName; }

    Material() = default;
    explicit Material(ShaderKind shader) : shader_(shader) {}
    // A copy of the shader and every value, without the original's address.
    std::shared_ptr<Material> Clone() const;

    ShaderKind Shader() const { return shader_; }
    void SetShader(ShaderKind shader) { shader_ = shader; }
    // Glass is always see-through; other shaders blend when this is set (and the colour's alpha is below 1).
    bool Transparent() const { return transparent_ || shader_ == ShaderKind::Glass; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }
    bool DoubleSided() const { return doubleSided_; }
    void SetDoubleSided(bool doubleSided) { doubleSided_ = doubleSided; }

    void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
    void SetColor(std::string_view name, Color value) { properties_.SetColor(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> t) {
        properties_.SetTexture(name, std::move(t));
    }
    void SetFloat(int id, float value) { properties_.SetFloat(id, value); }
    void SetColor(int id, Color value) { properties_.SetColor(id, value); }
    void SetTexture(int id, std::shared_ptr<Texture2D> t) { properties_.SetTexture(id, std::move(t)); }
    // The value set, or the shader's default.
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;
    const MaterialProperties& Properties() const { return properties_; }

    void Serialize(Archive& ar) override;

private:
    ShaderKind shader_ = ShaderKind::Standard;
    bool transparent_ = false;
    bool doubleSided_ = false;
    MaterialProperties properties_;
};

// Values a renderer lays over all its materials (the paint of one car on a shared body material). Setting a
// block on a renderer copies it; change it and set it again.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
    void SetColor(std::string_view name, Color value) { properties_.SetColor(name, value); }
    void SetVector(std::string_view name, Vector4 value) { properties_.SetVector(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> t) {
        properties_.SetTexture(name, std::move(t));
    }
    void SetFloat(int id, float value) { properties_.SetFloat(id, value); }
    void SetColor(int id, Color value) { properties_.SetColor(id, value); }
    void SetVector(int id, Vector4 value) { properties_.SetVector(id, value); }
    void SetTexture(int id, std::shared_ptr<Texture2D> t) { properties_.SetTexture(id, std::move(t)); }
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;
    bool IsEmpty() const { return properties_.IsEmpty(); }
    void Clear() { properties_.Clear(); }
    const MaterialProperties& Properties() const { return properties_; }

private:
    MaterialProperties properties_;
};

// The value a shader uses for a property no one has set.
namespace ShaderDefaults {
float Float(int id);
Color Color(int id);
}  // namespace ShaderDefaults

}  // namespace Engine
