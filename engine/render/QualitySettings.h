#pragma once
// The engine's quality settings, as the game's graphics options set them. The values asked for are kept as
// they are; the renderer applies what the device can do (EffectiveAntiAliasing and friends): at most the
// device's own sample count, and on the software rasteriser no samples (its edges are smoothed on the
// finished picture instead) and no anisotropic filtering, whose price there is out of all proportion.

namespace Engine {

enum class AnisotropicFiltering { Disable, Enable, ForceEnable };
enum class ShadowQuality { Disable, HardOnly, All };
enum class ShadowResolution { Low, Medium, High, VeryHigh };
enum class ShadowProjection { CloseFit, StableFit };

class QualitySettings {
public:
    // Multisample count 0, 2, 4 or 8; anything else is taken as 0.
    static int AntiAliasing();
    static void SetAntiAliasing(int samples);
    static Engine::AnisotropicFiltering AnisotropicFiltering();
    static void SetAnisotropicFiltering(Engine::AnisotropicFiltering mode);
    // Mip levels dropped from every texture (0 is full size), 0..3.
    static int MasterTextureLimit();
    static void SetMasterTextureLimit(int levels);
    // Multiplies the height on screen that detail levels are chosen by: above 1 keeps detail further away.
    static float LodBias();
    static void SetLodBias(float bias);

    static ShadowQuality Shadows();
    static void SetShadows(ShadowQuality quality);
    static Engine::ShadowResolution ShadowResolution();
    static void SetShadowResolution(Engine::ShadowResolution resolution);
    static Engine::ShadowProjection ShadowProjection();
    static void SetShadowProjection(Engine::ShadowProjection projection);
    // Metres from the camera within which shadows are drawn.
    static float ShadowDistance();
    static void SetShadowDistance(float metres);
    // 1, 2 or 4 cascades; other counts are taken as 1.
    static int ShadowCascades();
    static void SetShadowCascades(int cascades);
    // The end of the first of two cascades: a fraction of the shadow distance in 0..1, or, above 1, a
    // percentage (the game passes 20, 12 and 5).
    static float ShadowCascade2Split();
    static void SetShadowCascade2Split(float split);

    static bool SoftParticles();
    static void SetSoftParticles(bool on);
    static int ParticleRaycastBudget();
    static void SetParticleRaycastBudget(int budget);
    // The drawing size as a share of the output size, 0.25..1 (the phone resolution setting).
    static float ResolutionScalingFixedDPIFactor();
    static void SetResolutionScalingFixedDPIFactor(float factor);
    // Frames per vertical blank, 0 or 1; the renderer hands it to the window.
    static int VSyncCount();
    static void SetVSyncCount(int count);
    // Frames per second the game loop is limited to (by its frame pacer); -1 (or 0) for none.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Selects a named level of settings; level 0 is the lowest and the only one the game uses (it sets every
    // value itself afterwards).
    static void SetQualityLevel(int level);
    static int QualityLevel();

    // What the renderer applies on this device.
    static int EffectiveAntiAliasing();
    static bool EffectiveAnisotropicFiltering();
    static int ShadowMapSize();
    // The first cascade's end in metres (when there are two or more).
    static float FirstCascadeDistance();

    // The defaults (tests).
    static void Reset();
};

}  // namespace Engine
