/*
 * Turns graphics levels into engine quality calls, picks the window's size from a filtered list of
 * display modes, and holds two components that follow settings inside a scene. The level functions
 * translate their argument through a small table or a chain of conditions. The window functions
 * share a cached mode list and a flag that blocks changes to the window, both cleared by Reset.
 * ChangeCameraFar and PostEffectsSettings look up their settings in Start, subscribe, apply the
 * current value at once, and unsubscribe in OnDestroy.
 */
#include "game/settings/GraphicsHelper.h"

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcess.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/storage/Preferences.h"
#include "game/settings/GraphicsSettings.h"

#include <algorithm>
#include <array>
#include <optional>

namespace Tarvik {

namespace {

// An unset value means the platform's modes have not been successfully read yet.
std::optional<std::vector<Engine::DisplayMode>>& Cached() {
    static std::optional<std::vector<Engine::DisplayMode>> modes;
    return modes;
}

// While true, ChooseWindow, Resolution and FullScreen leave the window alone.
bool& WindowSizeKept() {
    static bool kept = false;
    return kept;
}

// Guards the five-entry tables below, so it has to pass before a level is used as an index.
bool InRange(int value) {
    return value >= 0 && value <= 4;
}

using Graphics = SettingsProfile::Graphics;

}  // namespace

// Goes through the platform's modes in their order and keeps one only if it shares neither width
// nor height with a mode already kept, so the first comer wins. From 640x480, 1280x720, 1280x800,
// 1920x1080 it keeps 1280x720 and 1920x1080: the first is too narrow, the third repeats a width.
std::vector<Engine::DisplayMode> GraphicsHelper::OfferedModes(
    const std::vector<Engine::DisplayMode>& platform, Engine::DisplayMode window) {
    std::vector<Engine::DisplayMode> kept;
    for (const Engine::DisplayMode& mode : platform) {
        if (mode.width < 720)
            continue;
        const bool shares = std::any_of(kept.begin(), kept.end(), [&](const Engine::DisplayMode& k) {
            return k.width == mode.width || k.height == mode.height;
        });
        if (!shares)
            kept.push_back(mode);
    }
    // The window stands in only when nothing passed the filter; if its size is not positive
    // either, the result is empty.
    if (kept.empty() && window.width > 0 && window.height > 0)
        kept.push_back(window);
    return kept;
}

const std::vector<Engine::DisplayMode>& GraphicsHelper::Resolutions() {
    auto& cached = Cached();
    if (!cached) {
        // No mode is wide enough: the window as it is stays the only choice.
        std::vector<Engine::DisplayMode> modes = OfferedModes(
            Engine::Window::DisplayModes(), {Engine::Window::Width(), Engine::Window::Height(), 0});
        if (modes.empty()) {
            // Static, because the function returns a reference that must outlive the call.
            static const std::vector<Engine::DisplayMode> none;
            return none;  // no window size known yet: asked again later
        }
        cached = std::move(modes);
    }
    return *cached;
}

void GraphicsHelper::KeepWindowSize(bool keep) {
    WindowSizeKept() = keep;
}

void GraphicsHelper::ChooseWindow(Engine::WindowSettings& window) {
    if (WindowSizeKept())
        return;
    // Read as the settings read them: each stored value clamped into its range.
    window.fullScreen = std::clamp(Engine::Preferences::GetInt(FullScreenKey, 1), 0, 1) == 1;
    // Full screen is already set here; without modes only the size stays as the caller passed it.
    const auto& modes = Resolutions();
    if (modes.empty())
        return;
    // With nothing stored, the last offered mode is taken. A stored 9 with four modes is clamped
    // to 3.
    const int last = static_cast<int>(modes.size()) - 1;
    const int index = std::clamp(Engine::Preferences::GetInt(ResolutionKey, last), 0, last);
    window.width = modes[static_cast<std::size_t>(index)].width;
    window.height = modes[static_cast<std::size_t>(index)].height;
}

void GraphicsHelper::Resolution(int index) {
    const auto& modes = Resolutions();
    if (modes.empty() || WindowSizeKept())
        return;
    const auto& mode =
        modes[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(modes.size()) - 1))];
    Engine::Window::SetResolution(mode.width, mode.height, Engine::Window::FullScreen());
}

void GraphicsHelper::FullScreen(bool fullScreen) {
    if (!WindowSizeKept())
        Engine::Window::SetFullScreen(fullScreen);
}

// On mobile, levels 0 to 3 give 20, 30, 60 and 120, and other values give 30. Elsewhere level 3
// hands the pacing to vertical sync.
void GraphicsHelper::TargetFrameRate(int value) {
    if (SettingsProfile::IsMobilePlatform()) {
        Engine::QualitySettings::SetTargetFrameRate(value == 0   ? 20
                                                    : value == 2 ? 60
                                                    : value == 3 ? 120
                                                                 : 30);
        return;
    }
    if (value == 3) {
        Engine::QualitySettings::SetVSyncCount(1);
        return;
    }
    // Level 3 may have left vertical sync on, so it is switched off before a rate is set.
    Engine::QualitySettings::SetVSyncCount(0);
    Engine::QualitySettings::SetTargetFrameRate(value == 0 ? -1 : value == 1 ? 30 : 60);
}

// Levels 0 to 3 give 0, 2, 4 and 8 samples. An unknown level gives 0 here, while TextureQuality or
// RenderDistance would ignore it.
void GraphicsHelper::AntiAliasing(int value) {
    static constexpr std::array<int, 4> samples{0, 2, 4, 8};
    Engine::QualitySettings::SetAntiAliasing(
        value >= 0 && value < 4 ? samples[static_cast<std::size_t>(value)] : 0);
}

void GraphicsHelper::TextureQuality(int value) {
    if (!InRange(value))
        return;
    // Levels 0 and 1 share the same texture limit and differ only in anisotropic filtering, which
    // is off at 0 and forced on from 1.
    static constexpr std::array<int, 5> dropped{3, 3, 2, 1, 0};
    Engine::QualitySettings::SetAnisotropicFiltering(value == 0 ? Engine::AnisotropicFiltering::Disable
                                                                : Engine::AnisotropicFiltering::ForceEnable);
    Engine::QualitySettings::SetMasterTextureLimit(dropped[static_cast<std::size_t>(value)]);
}

void GraphicsHelper::ShadowQuality(int value) {
    using Engine::QualitySettings;
    struct Level {
        Engine::ShadowQuality shadows;
        Engine::ShadowResolution resolution;
        Engine::ShadowProjection projection;
        float distance;
        int cascades;
        float split;  // 0: left as it is
    };
    static constexpr std::array<Level, 4> levels{{
        {Engine::ShadowQuality::HardOnly, Engine::ShadowResolution::Low, Engine::ShadowProjection::StableFit,
         35, 1, 0},
        {Engine::ShadowQuality::HardOnly, Engine::ShadowResolution::Medium,
         Engine::ShadowProjection::StableFit, 50, 2, 20},
        {Engine::ShadowQuality::All, Engine::ShadowResolution::High, Engine::ShadowProjection::CloseFit, 60,
         2, 12},
        {Engine::ShadowQuality::All, Engine::ShadowResolution::VeryHigh, Engine::ShadowProjection::CloseFit,
         80, 2, 5},
    }};
    // Handled before the table, whose rows start at level 1: level 0 would index row -1. The other
    // shadow values stay as they were.
    if (value == 0) {
        QualitySettings::SetShadows(Engine::ShadowQuality::Disable);
        return;
    }
    if (!InRange(value))
        return;
    // Level 3 reads row 2: all shadows, high resolution, distance 60, two cascades split at 12.
    const Level& l = levels[static_cast<std::size_t>(value - 1)];
    QualitySettings::SetShadows(l.shadows);
    QualitySettings::SetShadowResolution(l.resolution);
    QualitySettings::SetShadowProjection(l.projection);
    QualitySettings::SetShadowDistance(l.distance);
    QualitySettings::SetShadowCascades(l.cascades);
    // Level 1 has a single cascade and so nothing to split; the value set earlier stays.
    if (l.split > 0)
        QualitySettings::SetShadowCascade2Split(l.split);
}

// FarClipDistance covers the same 0 to 4 scale for the camera's far plane; keep the two tables in
// step when adding a level.
void GraphicsHelper::RenderDistance(int value) {
    static constexpr std::array<float, 5> bias{1.5f, 2.0f, 2.3f, 2.7f, 3.0f};
    if (InRange(value))
        Engine::QualitySettings::SetLodBias(bias[static_cast<std::size_t>(value)]);
}

void GraphicsHelper::MobileResolution(int value) {
    static constexpr std::array<float, 5> scale{0.5f, 0.65f, 0.8f, 0.9f, 1.0f};
    if (InRange(value))
        Engine::QualitySettings::SetResolutionScalingFixedDPIFactor(scale[static_cast<std::size_t>(value)]);
}

void GraphicsHelper::EffectsQuality(int value) {
    static constexpr std::array<int, 5> budget{8, 32, 128, 512, 2048};
    if (!InRange(value))
        return;
    Engine::QualitySettings::SetParticleRaycastBudget(budget[static_cast<std::size_t>(value)]);
    // Level 2 gets a budget of 128 without soft particles, level 3 gets 512 with them.
    Engine::QualitySettings::SetSoftParticles(value >= 3);
}

void GraphicsHelper::Init() {
    Engine::QualitySettings::SetQualityLevel(0);
}

// On false, metres is untouched, so the result has to be tested before it is used.
bool GraphicsHelper::FarClipDistance(int level, float& metres) {
    static constexpr std::array<float, 5> far{200, 300, 500, 800, 1500};
    if (!InRange(level))
        return false;
    metres = far[static_cast<std::size_t>(level)];
    return true;
}

// The next call of Resolutions asks the platform again. References it returned earlier must not be
// used after this.
void GraphicsHelper::Reset() {
    Cached().reset();
    WindowSizeKept() = false;
}

// ---- ChangeCameraFar

void ChangeCameraFar::Start() {
    Camera = GetGameObject().GetComponent<Engine::Camera>();
    // Without a camera the component removes itself before subscribing, so hook_ stays empty and
    // OnDestroy has nothing to undo.
    if (!Camera) {
        Engine::Log::Error("Camera not found");
        Engine::Destroy(this);
        return;
    }
    if (auto* distance = Graphics::RenderDistance()) {
        hook_ = distance->OnChangeAction().Add(*this, [this](int level) { ChangeDistance(level); });
        ChangeDistance(distance->Value());
    }
}

void ChangeCameraFar::OnDestroy() {
    // The profile is looked up again instead of being remembered, since it may be gone by the time
    // the component is destroyed.
    if (auto* distance = Graphics::RenderDistance(); distance && hook_)
        distance->OnChangeAction().Remove(hook_);
    hook_ = {};
}

void ChangeCameraFar::ChangeDistance(int level) {
    float metres = 0;
    if (Camera && GraphicsHelper::FarClipDistance(level, metres))
        Camera->SetFarClipPlane(metres);
}

// ---- PostEffectsSettings

namespace {

// The numbering 0 ambient occlusion, 1 bloom, 2 motion blur is shared with Effect and the handler
// table in Start; all three must change together.
SettingsProfile::IntRangeProfile* EffectSetting(int which) {
    switch (which) {
        case 0:
            return Graphics::AmbientOcclusionPostEffect();
        case 1:
            return Graphics::BloomPostEffect();
        default:
            return Graphics::MotionBlurPostEffect();
    }
}

}  // namespace

// Null when the volume, its profile or the effect is missing. The pointer leads into the profile
// itself, so it is fetched anew for each use and not stored.
Engine::PostEffect* PostEffectsSettings::Effect(int which) const {
    Engine::PostProcessProfile* profile = Volume ? Volume->Profile.get() : nullptr;
    if (!profile)
        return nullptr;
    std::optional<Engine::PostEffect>& effect = which == 0   ? profile->AmbientOcclusion
                                                : which == 1 ? profile->Bloom
                                                             : profile->MotionBlur;
    return effect ? &*effect : nullptr;
}

void PostEffectsSettings::Start() {
    Volume = GetGameObject().GetComponent<Engine::PostProcessVolume>();
    if (!Volume) {
        Engine::Log::Error("PostProcessVolume not found");
        SetEnabled(false);
        return;
    }
    // The effects are wired independently: one without a setting or without an entry in the
    // profile is skipped and the others still work.
    for (int which = 0; which < 3; ++which) {
        SettingsProfile::IntRangeProfile* setting = EffectSetting(which);
        if (!setting || !Effect(which))
            continue;
        static constexpr void (PostEffectsSettings::*handlers[3])(int) = {
            &PostEffectsSettings::OnChangedAmbientOcclusion, &PostEffectsSettings::OnChangedBloom,
            &PostEffectsSettings::OnChangedMotionBlur};
        // Copied into a local so that the lambda keeps its own handler after the loop has moved
        // on.
        const auto handler = handlers[which];
        // The token is stored with its effect number, from which OnDestroy finds the setting to
        // unsubscribe from.
        hooks_.emplace_back(which, setting->OnChangeAction().Add(
                                       *this, [this, handler](int value) { (this->*handler)(value); }));
        (this->*handler)(setting->Value());
    }
}

void PostEffectsSettings::OnDestroy() {
    for (const auto& [which, token] : hooks_) {
        if (SettingsProfile::IntRangeProfile* setting = EffectSetting(which))
            setting->OnChangeAction().Remove(token);
    }
    hooks_.clear();
}

// Only 1 switches the effect on. The lookup is repeated because the profile may have changed since
// Start.
void PostEffectsSettings::OnChangedAmbientOcclusion(int value) {
    if (Engine::PostEffect* effect = Effect(0))
        effect->active = value == 1;
}

void PostEffectsSettings::OnChangedBloom(int value) {
    if (Engine::PostEffect* effect = Effect(1))
        effect->active = value == 1;
}

void PostEffectsSettings::OnChangedMotionBlur(int value) {
    if (Engine::PostEffect* effect = Effect(2))
        effect->active = value == 1;
}

void RegisterSettingsTypes() {
    Engine::ComponentTypes::Register<ChangeCameraFar>();
    Engine::ComponentTypes::Register<PostEffectsSettings>();
}

}  // namespace Tarvik
