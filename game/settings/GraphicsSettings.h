#pragma once
// The graphics group: screen, frame rate, the quality preset and the settings it sets, and the post-effect
// switches. A profile that the running platform lacks is none: the screen settings on phones, the mobile
// render scale elsewhere. The first start (no "GraphicsQuality" stored) chooses a preset for the device.

#include "game/settings/RangeProfiles.h"
#include "game/settings/SettingsProfile.h"

#include <array>
#include <memory>
#include <vector>

namespace Tarvik {

class SettingsProfile::Graphics {
public:
    // The level of one quality setting under each preset 0..4 (very low .. ultra).
    struct QualityLevel {
        IntRangeProfile* Profile = nullptr;
        std::array<int, 5> Levels{};
    };

    static void Init();
    static void Reset();

    static IntRangeProfile* Resolution() { return resolution_.get(); }    // "ResolutionIndex"; not on phones
    static IntRangeProfile* FullScreen() { return fullScreen_.get(); }    // "FullscreenValue"; not on phones
    static IntRangeProfile* Splitscreen() { return splitscreen_.get(); }  // "Spleetscreen"; not on phones
    static IntRangeProfile* LimitFPS() { return limitFPS_.get(); }        // "UpdateFrequency"
    static IntRangeProfile* ShowFPS() { return showFPS_.get(); }          // "ShowFPS"
    static IntRangeProfile* GraphicsQuality() {
        return graphicsQuality_.get();
    }  // "GraphicsQuality"; 5 custom
    static IntRangeProfile* MobileResolution() { return mobileResolution_.get(); }  // phones only
    static IntRangeProfile* AntiAliasing() { return antiAliasing_.get(); }          // "AntiAliasing"
    static IntRangeProfile* TextureQuality() { return textureQuality_.get(); }      // "TextureQuality"
    static IntRangeProfile* ShadowQuality() { return shadowQuality_.get(); }        // "ShadowQuality"
    static IntRangeProfile* RenderDistance() { return renderDistance_.get(); }      // "RenderDistance"
    static IntRangeProfile* Effects() { return effects_.get(); }                    // "EffectsQuality"
    static IntRangeProfile* AmbientOcclusionPostEffect() { return ambientOcclusion_.get(); }
    static IntRangeProfile* BloomPostEffect() { return bloom_.get(); }
    static IntRangeProfile* MotionBlurPostEffect() { return motionBlur_.get(); }

    // In table order; the mobile render scale has a row only where that profile exists.
    static const std::vector<QualityLevel>& QualityLevels() { return qualityLevels_; }
    // The level of `profile` under `preset` 0..4. Any other preset, or a profile without a row, is a
    // caller error: logged, and the profile's current value is the answer.
    static int GetLevelFromGraphicsQuality(int preset, const IntRangeProfile& profile);
    // The preset 0..4 for this device, from its memory (and on phones its processor).
    static int AutoChooseQualityLevel();

private:
    static void ApplyPreset(int preset);

    static std::unique_ptr<IntRangeProfile> resolution_;
    static std::unique_ptr<IntRangeProfile> fullScreen_;
    static std::unique_ptr<IntRangeProfile> splitscreen_;
    static std::unique_ptr<IntRangeProfile> limitFPS_;
    static std::unique_ptr<IntRangeProfile> showFPS_;
    static std::unique_ptr<IntRangeProfile> graphicsQuality_;
    static std::unique_ptr<IntRangeProfile> mobileResolution_;
    static std::unique_ptr<IntRangeProfile> antiAliasing_;
    static std::unique_ptr<IntRangeProfile> textureQuality_;
    static std::unique_ptr<IntRangeProfile> shadowQuality_;
    static std::unique_ptr<IntRangeProfile> renderDistance_;
    static std::unique_ptr<IntRangeProfile> effects_;
    static std::unique_ptr<IntRangeProfile> ambientOcclusion_;
    static std::unique_ptr<IntRangeProfile> bloom_;
    static std::unique_ptr<IntRangeProfile> motionBlur_;
    static std::vector<QualityLevel> qualityLevels_;
};

}  // namespace Tarvik
