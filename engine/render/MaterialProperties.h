#pragma once
// A set of shader properties by id: floats, colours (also used for vectors) and textures. Materials hold one
// set; a property block holds another that a renderer lays over its materials.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

class Texture2D;

class MaterialProperties {
public:
    void SetFloat(int id, float value);
    void SetColor(int id, Color value);
    void SetVector(int id, Vector4 value);
    void SetTexture(int id, std::shared_ptr<Texture2D> texture);
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color value);
    void SetVector(std::string_view name, Vector4 value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);

    std::optional<float> FindFloat(int id) const;
    std::optional<Color> FindColor(int id) const;
    // A texture property, which may be set to none; nullopt when it was never set.
    std::optional<std::shared_ptr<Texture2D>> FindTexture(int id) const;
    bool Has(int id) const;

    bool IsEmpty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }
    // Each entry of `over` replaces the one of the same id here.
    void Overlay(const MaterialProperties& over);

    enum class Kind { Float, Color, Texture };
    struct Entry {
        int id = 0;
        Kind kind = Kind::Float;
        Color value;  // a float in r
        std::shared_ptr<Texture2D> texture;
    };
    // In the order the properties were first set.
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    Entry& Slot(int id, Kind kind);
    const Entry* Get(int id) const;
    std::vector<Entry> entries_;
};

}  // namespace Engine
