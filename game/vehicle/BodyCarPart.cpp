/*
 * Writes paint and decal layers into the part's property block and sets that block on the listed
 * renderers. Paint goes in at once; a decal is looked up in the car's description and written when
 * its texture load completes, if the request is still the latest for its layer. A highlighted
 * decal then fades in over several frames. All of them share the one block, so each write leaves
 * the other properties in it as they were.
 */
#include "game/vehicle/BodyCarPart.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/vehicle/CarController.h"

#include <fmt/format.h>

namespace Tarvik {

namespace {

using Names = std::array<std::string, BodyCarPart::LayerCount>;

Names LayerNames(const char* prefix) {
    Names names;
    for (int i = 0; i < BodyCarPart::LayerCount; ++i) {
        names[static_cast<size_t>(i)] = fmt::format("{}{}", prefix, i);
    }
    return names;
}

const std::string& LayerName(const Names& names, int layer) {
    static const std::string none;
    return layer >= 0 && layer < BodyCarPart::LayerCount ? names[static_cast<size_t>(layer)] : none;
}

// Clamp to 0..1 that reads NaN as 0 (a plain clamp lets it through into the shader).
float Unit(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

}  // namespace

const std::string& BodyCarPart::TextureLayerName(int layer) {
    static const Names names = LayerNames("_TextureLayer_");
    return LayerName(names, layer);
}
// The table is built on the first call and lives until the program ends. The highlight routine
// relies on that: it keeps a reference to a name across frames.
const std::string& BodyCarPart::ColorLayerName(int layer) {
    static const Names names = LayerNames("_ColorLayer_");
    return LayerName(names, layer);
}
const std::string& BodyCarPart::SmoothnessLayerName(int layer) {
    static const Names names = LayerNames("_SmoothnessLayer_");
    return LayerName(names, layer);
}
const std::string& BodyCarPart::MetallicLayerName(int layer) {
    static const Names names = LayerNames("_MetallicLayer_");
    return LayerName(names, layer);
}

// The clamp comes before the scale, so the result never passes 0.9: gloss 0.5 gives 0.45, gloss
// 1.5 gives 0.9.
float BodyCarPart::SmoothnessOf(float gloss) {
    return 0.9f * Unit(gloss);
}

float BodyCarPart::MetallicOf(float metallic) {
    return Unit(metallic);
}

Engine::Color BodyCarPart::HighlightStart(Engine::Color target) {
    const float mean = (target.r + target.g + target.b) / 3.0f;
    return mean > 0.5f ? Engine::Color::Black() : Engine::Color::White();
}

void BodyCarPart::SetColor(const ColorData& color) {
    PropertyBlock.SetColor("_BaseColor", color.C.ToRGB());
    PropertyBlock.SetFloat("_Smoothness", SmoothnessOf(color.G));
    PropertyBlock.SetFloat("_Metallic", MetallicOf(color.M));
    SelectedColor = color;
    ApplyBlock();
}

void BodyCarPart::ApplyBlock() {
    for (const auto& renderer : RendererForChangeColor) {
        if (Engine::MeshRenderer* r = renderer.Get()) {
            r->SetPropertyBlock(PropertyBlock);
        }
    }
}

bool BodyCarPart::AnyRendererVisible() const {
    for (const auto& renderer : RendererForChangeColor) {
        if (const Engine::MeshRenderer* r = renderer.Get(); r && r->IsVisible()) {
            return true;
        }
    }
    return false;
}

void BodyCarPart::ApplyDecal(int layer, std::uint64_t request,
                             const std::shared_ptr<Engine::Texture2D>& texture, Engine::Color layerColor,
                             float smoothness, float metallic, bool highlight) {
    // Nothing lands on a kit on its way out (a race drops the kits it does not show), nor over a later
    // request for the same layer.
    if (IsDestroying() || GetGameObject().IsDestroying() ||
        decalRequests_[static_cast<size_t>(layer)] != request) {
        return;
    }
    PropertyBlock.SetTexture(TextureLayerName(layer), texture);
    PropertyBlock.SetColor(ColorLayerName(layer), layerColor);
    PropertyBlock.SetFloat(SmoothnessLayerName(layer), smoothness);
    PropertyBlock.SetFloat(MetallicLayerName(layer), metallic);
    ApplyBlock();
    if (highlight && AnyRendererVisible()) {
        StopAllRoutines();
        StartRoutine(SetColorForDecalInMainMenu(layerColor, layer));
    }
}

Engine::Routine BodyCarPart::SetColorForDecalInMainMenu(Engine::Color target, int layer) {
    const Engine::Color start = HighlightStart(target);
    const std::string& name = ColorLayerName(layer);
    float t = 0;
    // At 60 frames per second t grows by 3 / 60 = 0.05 a frame, about 20 steps. The loop ends once
    // t reaches 1 without having drawn that value, so the target is written once more after it.
    while (t < 1) {
        PropertyBlock.SetColor(name, Engine::Color::Lerp(start, target, t));
        ApplyBlock();
        co_await Engine::Wait::NextFrame();
        t += Engine::Time::DeltaTime() * HighlightSpeed;
    }
    PropertyBlock.SetColor(name, target);
    ApplyBlock();
}

std::shared_ptr<Tarvik::CarDescription> BodyCarPart::CarDescription() {
    if (!Car) {
        Car = GetGameObject().GetComponentInParent<CarController>(true);
    }
    if (!Car) {
        Engine::Log::Error("Car not found");
        return nullptr;
    }
    return Car->CarDescription();
}

void BodyCarPart::SetDecal(int layer, const DecalData& decal, bool highlight) {
    if (layer < 0 || layer >= LayerCount) {
        return;
    }
    const auto description = CarDescription();
    if (!description) {
        return;
    }
    // An unknown id gives no description: the layer then gets a null texture and white, through
    // the same path as a real decal.
    const auto decalDescription = description->GetDecalByID(decal.DID);
    const bool hasColor = decalDescription && decalDescription->HasColor;
    const Engine::Color layerColor = hasColor ? decal.CD.C.ToRGB() : Engine::Color::White();
    const float smoothness = SmoothnessOf(decal.CD.G);
    const float metallic = MetallicOf(decal.CD.M);
    // Counted up before the load starts, so an older load of this layer no longer matches. If
    // requests 4 and 5 overlap, the picture of 4 finds 5 stored and is dropped, in whatever order
    // they arrive.
    const std::uint64_t request = ++decalRequests_[static_cast<size_t>(layer)];
    const auto load = decalDescription
                          ? decalDescription->LoadTexture()
                          : Engine::Operation<std::shared_ptr<Engine::Texture2D>>::FromResult(nullptr);
    // The values are captured as copies because decal is only a reference and the load may finish
    // after this call has returned.
    load.OnCompleted(
        *this, [this, layer, request, layerColor, smoothness, metallic, highlight](const auto& done) {
            ApplyDecal(layer, request, done.Result(), layerColor, smoothness, metallic, highlight);
        });
}

}  // namespace Tarvik
