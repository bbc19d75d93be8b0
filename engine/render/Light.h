#pragma once
// Lights: the sun (directional, along its object's +z, the one that casts shadows) and point lights with a
// range. Intensity multiplies the colour.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light final : public Component {
    ENGINE_COMPONENT(Light)
public:
    ~Light() override;

    // Enabled lights in the order they were enabled.
    static const std::vector<Light*>& AllLights();
    // The sun: the first enabled directional light.
    static Light* Sun();

    LightType Type() const { return type_; }
    void SetType(LightType type) { type_ = type; }
    Engine::Color Color() const { return color_; }
    void SetColor(Engine::Color color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity < 0 ? 0 : intensity; }
    float Range() const { return range_; }  // metres; point lights only
    void SetRange(float range) { range_ = range < 0 ? 0 : range; }
    LightShadows Shadows() const { return shadows_; }
    void SetShadows(LightShadows shadows) { shadows_ = shadows; }
    float ShadowStrength() const { return shadowStrength_; }  // 0..1
    void SetShadowStrength(float strength);

    void OnEnable() override;
    void OnDisable() override;

    template <class F>
    void Fields(F& f) {
        f("Type", type_);
        f("Color", color_);
        f("Intensity", intensity_);
        f("Range", range_);
        f("Shadows", shadows_);
        f("ShadowStrength", shadowStrength_);
    }

private:
    LightType type_ = LightType::Directional;
    Engine::Color color_ = Engine::Color::White();
    float intensity_ = 1;
    float range_ = 10;
    LightShadows shadows_ = LightShadows::Soft;
    float shadowStrength_ = 1;
};

}  // namespace Engine
