/*
 * Reads material values by name, copies materials, and saves or loads them. A name becomes an id
 * and the property set is searched for it; when nothing is found, a material falls back to the
 * shader default, a property block to zero, clear or no texture. Serialize turns the set into
 * three lists of named entries and, on loading, feeds them back through the setters.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace Engine {
namespace {

// The three entry types are the saved form of a property, keyed by name and split by kind so that
// each list holds one type of value.
struct FloatEntry {
    std::string Name;
    float Value = 0;
    template <class F>
    void Fields(F& f) {
        f("Name", Name);
        f("Value", Value);
    }
};
struct ColorEntry {
    std::string Name;
    Engine::Color Value;
    template <class F>
    void Fields(F& f) {
        f("Name", Name);
        f("Value", Value);
    }
};
struct TextureEntry {
    std::string Name;
    std::shared_ptr<Texture2D> Texture;
    template <class F>
    void Fields(F& f) {
        f("Name", Name);
        f("Texture", Texture);
    }
};

}  // namespace

namespace ShaderDefaults {
namespace {

// Ids of the properties whose default is not zero or black.
struct Defaults {
    int smoothness = Shader::PropertyToID("_Smoothness");
    int base = Shader::PropertyToID("_BaseColor");
    int lamp = Shader::PropertyToID("_LampColor");
    int glass = Shader::PropertyToID("_GlassColor");
    int brake = Shader::PropertyToID("_BrakeColor");
    int alpha = Shader::PropertyToID("_Alpha");
    std::array<int, Shader::DecalLayers> layerSmoothness{};
    std::array<int, Shader::DecalLayers> layerColor{};
    Defaults() {
        for (int i = 0; i < Shader::DecalLayers; ++i) {
            layerSmoothness[static_cast<size_t>(i)] =
                Shader::PropertyToID(fmt::format("_SmoothnessLayer_{0}", i));
            layerColor[static_cast<size_t>(i)] = Shader::PropertyToID(fmt::format("_ColorLayer_{0}", i));
        }
    }
};

// Built on the first call and then reused, so the names are formatted and looked up only once.
const Defaults& TheDefaults() {
    static const Defaults defaults;
    return defaults;
}

}  // namespace

float Float(int id) {
    const Defaults& d = TheDefaults();
    // A decal layer's smoothness starts at 0.5 like the overall one, whichever layer the id
    // belongs to.
    if (id == d.smoothness ||
        std::find(d.layerSmoothness.begin(), d.layerSmoothness.end(), id) != d.layerSmoothness.end())
        return 0.5f;
    if (id == d.alpha)
        return 1;
    return 0;
}

Engine::Color Color(int id) {
    const Defaults& d = TheDefaults();
    if (id == d.base || id == d.lamp ||
        std::find(d.layerColor.begin(), d.layerColor.end(), id) != d.layerColor.end())
        return Engine::Color::White();
    if (id == d.glass)
        return {0.1f, 0.12f, 0.14f, 0.35f};
    if (id == d.brake)
        return {1.0f, 0.04f, 0.02f, 1};
    // Other ids, unknown ones included, give black.
    return Engine::Color::Black();
}

}  // namespace ShaderDefaults

// The copy has its own property entries, so setting a value on one side leaves the other alone,
// but both point to the same textures.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(shader_);
    copy->SetName(Name());
    copy->transparent_ = transparent_;
    copy->doubleSided_ = doubleSided_;
    copy->properties_ = properties_;
    return copy;
}

float Material::GetFloat(std::string_view name) const {
    const int id = Engine::Shader::PropertyToID(name);
    // A property last set as a texture counts as unset here and gives the default; one set as a
    // colour gives its red.
    return properties_.FindFloat(id).value_or(ShaderDefaults::Float(id));
}

Color Material::GetColor(std::string_view name) const {
    const int id = Engine::Shader::PropertyToID(name);
    return properties_.FindColor(id).value_or(ShaderDefaults::Color(id));
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    return properties_.FindTexture(Engine::Shader::PropertyToID(name)).value_or(nullptr);
}

bool Material::HasProperty(std::string_view name) const {
    return properties_.Has(Engine::Shader::PropertyToID(name));
}

// The same six calls serve both directions: when saving, the lists are filled before them; when
// loading, they are applied after.
void Material::Serialize(Archive& ar) {
    std::string shader(Engine::Shader::Name(shader_));
    std::vector<FloatEntry> floats;
    std::vector<ColorEntry> colors;
    std::vector<TextureEntry> textures;
    if (!ar.IsLoading()) {
        for (const auto& e : properties_.Entries()) {
            const std::string& name = Engine::Shader::PropertyName(e.id);
            if (e.kind == MaterialProperties::Kind::Float)
                floats.push_back({name, e.value.r});
            else if (e.kind == MaterialProperties::Kind::Color)
                colors.push_back({name, e.value});
            else
                textures.push_back({name, e.texture});
        }
    }
    Engine::Serialize(ar, "Shader", shader);
    Engine::Serialize(ar, "Transparent", transparent_);
    Engine::Serialize(ar, "DoubleSided", doubleSided_);
    Engine::Serialize(ar, "Floats", floats);
    Engine::Serialize(ar, "Colors", colors);
    Engine::Serialize(ar, "Textures", textures);
    if (!ar.IsLoading())
        return;
    if (!Engine::Shader::Find(shader, shader_))
        ar.Fail("Shader", "unknown shader \"" + shader + "\"");
    // Floats go in first, then colours, then textures, so a name found in two lists ends up with
    // the later kind, and the order across kinds is not kept through a save.
    for (const auto& e : floats)
        properties_.SetFloat(e.Name, e.Value);
    for (const auto& e : colors)
        properties_.SetColor(e.Name, e.Value);
    for (const auto& e : textures)
        properties_.SetTexture(e.Name, e.Texture);
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    return properties_.FindFloat(Engine::Shader::PropertyToID(name)).value_or(0.0f);
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    return properties_.FindColor(Engine::Shader::PropertyToID(name)).value_or(Color::Clear());
}

std::shared_ptr<Texture2D> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    return properties_.FindTexture(Engine::Shader::PropertyToID(name)).value_or(nullptr);
}

bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
    return properties_.Has(Engine::Shader::PropertyToID(name));
}

}  // namespace Engine
