#pragma once
// One paintable piece of a car: a body kit, or the rim of a wheel model. It keeps one property block that
// it lays over its renderers, and writes the paint and up to five decal layers into it. The car lamps write
// the brake glow into the same block.
//
// Shader contract of the car paint: "_BaseColor", "_Smoothness", "_Metallic", and per decal layer N = 0..4
// "_TextureLayer_N", "_ColorLayer_N", "_SmoothnessLayer_N", "_MetallicLayer_N".

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Balance/ColorData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

class CarController;
class CarDescription;

class BodyCarPart : public Engine::Component {
    ENGINE_COMPONENT(BodyCarPart)
public:
    static constexpr int LayerCount = 5;
    // Highlight fade speed: the flash of a picked decal lasts a third of a second.
    static constexpr float HighlightSpeed = 3.0f;

    // The renderers that receive the block. On a body kit the one with the brake lamps comes first.
    std::vector<Engine::Handle<Engine::MeshRenderer>> RendererForChangeColor;
    // The part's one block, reused for every write.
    Engine::MaterialPropertyBlock PropertyBlock;
    ColorData SelectedColor;  // the last paint applied

    // The car above this part (inactive parents included), found on first use and kept.
    Engine::Handle<CarController> Car;

    // The car's description; none, with the error "Car not found", without a car.
    std::shared_ptr<Tarvik::CarDescription> CarDescription();

    // Paints the part at once.
    void SetColor(const ColorData& color);
    // Starts the asynchronous update of one decal layer and returns. Only the latest request of a layer is
    // written when its picture arrives; a part destroyed meanwhile writes nothing.
    void SetDecal(int layer, const DecalData& decal, bool highlight);

    // The layer's property names ("_ColorLayer_3").
    static const std::string& TextureLayerName(int layer);
    static const std::string& ColorLayerName(int layer);
    static const std::string& SmoothnessLayerName(int layer);
    static const std::string& MetallicLayerName(int layer);
    // 0.9 x gloss, both clamped to 0..1 (NaN reads as 0).
    static float SmoothnessOf(float gloss);
    static float MetallicOf(float metallic);
    // The colour the highlight flashes first: black towards a light colour, white towards a dark one.
    static Engine::Color HighlightStart(Engine::Color target);

    template <class F>
    void Fields(F& f) {
        f("RendererForChangeColor", RendererForChangeColor);
    }

private:
    // Sets the block on every renderer that still exists, in list order.
    void ApplyBlock();
    bool AnyRendererVisible() const;
    void ApplyDecal(int layer, std::uint64_t request, const std::shared_ptr<Engine::Texture2D>& texture,
                    Engine::Color layerColor, float smoothness, float metallic, bool highlight);
    // Fades the layer's colour from the contrasting shade to `target`, once per frame.
    Engine::Routine SetColorForDecalInMainMenu(Engine::Color target, int layer);

    std::array<std::uint64_t, LayerCount> decalRequests_{};
};

}  // namespace Tarvik
