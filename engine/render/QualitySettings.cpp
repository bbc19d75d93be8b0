/*
 * Holds one process-wide set of quality values behind static getters and setters. Each setter
 * brings its argument into range or logs an error and keeps the old value, so readers need not
 * check again. The Effective functions, ShadowMapSize() and FirstCascadeDistance() work out what
 * is applied from the stored values, and all but the last also consult the device; none of them
 * writes back, so the getters still report what was asked for. SetQualityLevel() puts back every
 * default and therefore has to come before the individual setters.
 */
#include "engine/render/QualitySettings.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/render/detail/Device.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// These initialisers are the defaults: Reset() assigns a fresh Values, so a field added here is
// reset without further code.
struct Values {
    int antiAliasing = 0;
    Engine::AnisotropicFiltering anisotropic = Engine::AnisotropicFiltering::Enable;
    int textureLimit = 0;
    float lodBias = 1;
    ShadowQuality shadows = ShadowQuality::All;
    Engine::ShadowResolution shadowResolution = Engine::ShadowResolution::Medium;
    Engine::ShadowProjection shadowProjection = Engine::ShadowProjection::StableFit;
    float shadowDistance = 50;
    int shadowCascades = 1;
    float cascade2Split = 1.0f / 3.0f;
    bool softParticles = false;
    int particleRaycastBudget = 256;
    float renderScale = 1;
    int vsync = 0;
    int targetFrameRate = -1;
    int level = 0;
};

Values& TheValues() {
    static Values values;
    return values;
}

}  // namespace

int QualitySettings::AntiAliasing() {
    return TheValues().antiAliasing;
}

void QualitySettings::SetAntiAliasing(int samples) {
    // Unsupported counts turn multisampling off and are not rounded: 3 and 16 both become 0.
    TheValues().antiAliasing = samples == 2 || samples == 4 || samples == 8 ? samples : 0;
}

AnisotropicFiltering QualitySettings::AnisotropicFiltering() {
    return TheValues().anisotropic;
}

// Inside the class the plain name AnisotropicFiltering finds the getter, so the enum has to be
// written with Engine:: in parameters and bodies.
void QualitySettings::SetAnisotropicFiltering(Engine::AnisotropicFiltering mode) {
    TheValues().anisotropic = mode;
}

int QualitySettings::MasterTextureLimit() {
    return TheValues().textureLimit;
}

void QualitySettings::SetMasterTextureLimit(int levels) {
    TheValues().textureLimit = std::clamp(levels, 0, 3);
}

float QualitySettings::LodBias() {
    return TheValues().lodBias;
}

void QualitySettings::SetLodBias(float bias) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // `bias <= 0` would let NaN through.
    if (!(bias > 0)) {
        Log::Error("LOD bias {0} is not valid", bias);
        return;
    }
    TheValues().lodBias = bias;
}

ShadowQuality QualitySettings::Shadows() {
    return TheValues().shadows;
}

void QualitySettings::SetShadows(ShadowQuality quality) {
    TheValues().shadows = quality;
}

ShadowResolution QualitySettings::ShadowResolution() {
    return TheValues().shadowResolution;
}

void QualitySettings::SetShadowResolution(Engine::ShadowResolution resolution) {
    TheValues().shadowResolution = resolution;
}

ShadowProjection QualitySettings::ShadowProjection() {
    return TheValues().shadowProjection;
}

void QualitySettings::SetShadowProjection(Engine::ShadowProjection projection) {
    TheValues().shadowProjection = projection;
}

float QualitySettings::ShadowDistance() {
    return TheValues().shadowDistance;
}

void QualitySettings::SetShadowDistance(float metres) {
    // Zero is accepted here, unlike in the other float setters; NaN and negative distances are
    // refused.
    if (!(metres >= 0)) {
        Log::Error("Shadow distance {0} is not valid", metres);
        return;
    }
    TheValues().shadowDistance = metres;
}

int QualitySettings::ShadowCascades() {
    return TheValues().shadowCascades;
}

void QualitySettings::SetShadowCascades(int cascades) {
    TheValues().shadowCascades = cascades == 2 || cascades == 4 ? cascades : 1;
}

float QualitySettings::ShadowCascade2Split() {
    return TheValues().cascade2Split;
}

void QualitySettings::SetShadowCascade2Split(float split) {
    // Only the lower end is checked, because values above 1 are percentages;
    // FirstCascadeDistance() tells the two forms apart and caps the result.
    if (!(split > 0)) {
        Log::Error("Shadow cascade split {0} is not valid", split);
        return;
    }
    TheValues().cascade2Split = split;
}

bool QualitySettings::SoftParticles() {
    return TheValues().softParticles;
}

void QualitySettings::SetSoftParticles(bool on) {
    TheValues().softParticles = on;
}

int QualitySettings::ParticleRaycastBudget() {
    return TheValues().particleRaycastBudget;
}

void QualitySettings::SetParticleRaycastBudget(int budget) {
    TheValues().particleRaycastBudget = std::max(budget, 0);
}

float QualitySettings::ResolutionScalingFixedDPIFactor() {
    return TheValues().renderScale;
}

void QualitySettings::SetResolutionScalingFixedDPIFactor(float factor) {
    // Zero, negative and NaN factors are errors that leave the old scale, while positive ones are
    // clamped: 0.1 is stored as 0.25 and 2 as 1.
    if (!(factor > 0)) {
        Log::Error("Render scale {0} is not valid", factor);
        return;
    }
    TheValues().renderScale = std::clamp(factor, 0.25f, 1.0f);
}

int QualitySettings::VSyncCount() {
    return TheValues().vsync;
}

void QualitySettings::SetVSyncCount(int count) {
    // Higher counts collapse to 1, so asking for 2 does not halve the rate.
    TheValues().vsync = count > 0 ? 1 : 0;
}

int QualitySettings::TargetFrameRate() {
    return TheValues().targetFrameRate;
}

void QualitySettings::SetTargetFrameRate(int framesPerSecond) {
    // Zero and all negative rates are stored as -1, which leaves readers a single value for "no
    // limit".
    TheValues().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

void QualitySettings::SetQualityLevel(int level) {
    // An unknown level changes nothing; level 0 discards every value set so far, including those
    // unrelated to shadows or textures.
    if (level != 0) {
        Log::Error("Quality level {0} does not exist", level);
        return;
    }
    Reset();
}

int QualitySettings::QualityLevel() {
    return TheValues().level;
}

int QualitySettings::EffectiveAntiAliasing() {
    const int asked = AntiAliasing();
    const int most = Detail::TheDevice().maxSamples;
    // On the software rasteriser every sample is paid for in every triangle, which nearly doubles the
    // frame: it draws one sample and smooths the edges of the finished picture instead.
    if (asked <= 1 || most <= 1 || Detail::TheDevice().softwareRasteriser)
        return 0;
    // With 8 asked for and a device limit of 4 this gives 4; a result of 1 cannot occur, since
    // both values are above 1 here.
    return std::min(asked, most);
}

bool QualitySettings::EffectiveAnisotropicFiltering() {
    const Detail::Device& device = Detail::TheDevice();
    // ForceEnable counts the same as Enable here: only Disable, a device without the feature or
    // the software rasteriser turns filtering off.
    return AnisotropicFiltering() != Engine::AnisotropicFiltering::Disable && device.anisotropy &&
           !device.softwareRasteriser;
}

int QualitySettings::ShadowMapSize() {
    int size = 1024;
    switch (ShadowResolution()) {
        case Engine::ShadowResolution::Low:
            size = 512;
            break;
        case Engine::ShadowResolution::Medium:
            size = 1024;
            break;
        case Engine::ShadowResolution::High:
            size = 2048;
            break;
        case Engine::ShadowResolution::VeryHigh:
            size = 4096;
            break;
    }
    // The software rasteriser pays for every shadow texel: beyond 2048 costs time and shows nothing more.
    if (Detail::TheDevice().softwareRasteriser)
        size = std::min(size, 2048);
    // The device limit comes last so that it holds for every choice: VeryHigh asks for 4096, drops
    // to 2048 on the software rasteriser, and shrinks further if the largest texture is smaller.
    return std::min(size, Detail::TheDevice().maxTextureSize);
}

float QualitySettings::FirstCascadeDistance() {
    const float split = ShadowCascade2Split();
    // A split of 20 means 20 percent, so at a shadow distance of 50 the first cascade ends at 10
    // m. Exactly 1 is still a fraction and covers the whole distance, and percentages over 100 are
    // clamped to it.
    const float fraction = split > 1 ? split / 100.0f : split;
    return ShadowDistance() * Mathf::Clamp01(fraction);
}

void QualitySettings::Reset() {
    TheValues() = Values{};
}

}  // namespace Engine
