/*
 * Stores shader properties in a flat list with one entry per id, searched from the front. Setters
 * go through Slot, which finds or adds the entry and gives it the new kind; the versions taking a
 * name first turn it into an id. The Find methods check the kind, so a texture is not read as a
 * number or the reverse.
 */
#include "engine/render/MaterialProperties.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

MaterialProperties::Entry& MaterialProperties::Slot(int id, Kind kind) {
    for (Entry& e : entries_) {
        if (e.id == id) {
            e.kind = kind;
            return e;
        }
    }
    // The reference returned holds only until another new id is added, as push_back may move the
    // entries.
    entries_.push_back({id, kind, {}, nullptr});
    return entries_.back();
}

const MaterialProperties::Entry* MaterialProperties::Get(int id) const {
    for (const Entry& e : entries_) {
        if (e.id == id)
            return &e;
    }
    return nullptr;
}

void MaterialProperties::SetFloat(int id, float value) {
    Entry& e = Slot(id, Kind::Float);
    // Read back as a colour, a float of 0.8 is (0.8, 0, 0, 0).
    e.value = {value, 0, 0, 0};
    // An id that held a texture before would otherwise keep it alive.
    e.texture.reset();
}

void MaterialProperties::SetColor(int id, Color value) {
    Entry& e = Slot(id, Kind::Color);
    e.value = value;
    e.texture.reset();
}

void MaterialProperties::SetVector(int id, Vector4 v) {
    SetColor(id, Color(v.x, v.y, v.z, v.w));
}

void MaterialProperties::SetTexture(int id, std::shared_ptr<Texture2D> texture) {
    Slot(id, Kind::Texture).texture = std::move(texture);
}

void MaterialProperties::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}

void MaterialProperties::SetColor(std::string_view name, Color value) {
    SetColor(Shader::PropertyToID(name), value);
}

void MaterialProperties::SetVector(std::string_view name, Vector4 value) {
    SetVector(Shader::PropertyToID(name), value);
}

void MaterialProperties::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}

std::optional<float> MaterialProperties::FindFloat(int id) const {
    const Entry* e = Get(id);
    // Colours pass as well and give their red part.
    if (e == nullptr || e->kind == Kind::Texture)
        return std::nullopt;
    return e->value.r;
}

std::optional<Color> MaterialProperties::FindColor(int id) const {
    const Entry* e = Get(id);
    if (e == nullptr || e->kind == Kind::Texture)
        return std::nullopt;
    return e->value;
}

std::optional<std::shared_ptr<Texture2D>> MaterialProperties::FindTexture(int id) const {
    const Entry* e = Get(id);
    if (e == nullptr || e->kind != Kind::Texture)
        return std::nullopt;
    return e->texture;
}

bool MaterialProperties::Has(int id) const {
    return Get(id) != nullptr;
}

void MaterialProperties::Overlay(const MaterialProperties& over) {
    for (const Entry& e : over.entries_) {
        // Slot also takes over the kind, so a colour laid over a texture turns the entry into a
        // colour.
        Entry& slot = Slot(e.id, e.kind);
        slot.value = e.value;
        slot.texture = e.texture;
    }
}

}  // namespace Engine
