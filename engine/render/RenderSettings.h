#pragma once
// The look of the world around the scene: a sky graded from the horizon up to the zenith and down to the
// ground, the sun's disc and glow in the direction of the sun light, the ambient light the sky gives, and
// the haze that fades distant things into the sky's colour. A scene sets them through an Environment
// component; tools and tests set them directly.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

struct EnvironmentLook {
    Color skyZenith{0.20f, 0.42f, 0.82f, 1};
    Color skyHorizon{0.72f, 0.83f, 0.95f, 1};
    Color ground{0.33f, 0.31f, 0.28f, 1};
    float sunSize = 0.9f;        // degrees of the disc's radius
    float sunGlow = 0.35f;       // strength of the glow around the disc
    float ambientIntensity = 1;  // the sky's light on surfaces
    bool haze = true;
    Color hazeColor{0.74f, 0.82f, 0.92f, 1};
    float hazeDensity = 0.0022f;      // per metre: 1 - exp(-density x distance) of the colour is haze
    float hazeHeightFalloff = 0.02f;  // per metre of height: haze thins above the ground
    float exposure = 1;

    template <class F>
    void Fields(F& f) {
        f("SkyZenith", skyZenith);
        f("SkyHorizon", skyHorizon);
        f("Ground", ground);
        f("SunSize", sunSize);
        f("SunGlow", sunGlow);
        f("AmbientIntensity", ambientIntensity);
        f("Haze", haze);
        f("HazeColor", hazeColor);
        f("HazeDensity", hazeDensity);
        f("HazeHeightFalloff", hazeHeightFalloff);
        f("Exposure", exposure);
    }
};

class RenderSettings {
public:
    static const EnvironmentLook& Look();
    static void SetLook(const EnvironmentLook& look);
    static void Reset();
};

// Applies its look while it is enabled (the last one enabled wins; disabling it restores the defaults).
class Environment final : public Component {
    ENGINE_COMPONENT(Environment)
public:
    EnvironmentLook Look;

    void OnEnable() override;
    void OnDisable() override;

    template <class F>
    void Fields(F& f) {
        f("Look", Look);
    }
};

}  // namespace Engine
