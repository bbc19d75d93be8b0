/*
 * Builds the graphics setting profiles for the running platform, loads their stored values and
 * passes most of them on to GraphicsHelper. Init connects each applied setting through Follow, so
 * a later SetValue on the profile stores the number and reaches the engine in the same call. A
 * table of levels per preset links the quality settings to the presets 0..4, and on the first
 * start the preset picked from the device's hardware is written through that table. All state is
 * static: the accessors give null before Init and after Reset.
 */
#include "game/settings/GraphicsSettings.h"

#include "engine/platform/Log.h"
#include "engine/platform/SystemInfo.h"
#include "engine/storage/Preferences.h"
#include "game/settings/GraphicsHelper.h"
#include "game/settings/detail/Labels.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace Tarvik {

using SettingsDetail::Labels;
using Profile = SettingsProfile::IntRangeProfile;

std::unique_ptr<Profile> SettingsProfile::Graphics::resolution_;
std::unique_ptr<Profile> SettingsProfile::Graphics::fullScreen_;
std::unique_ptr<Profile> SettingsProfile::Graphics::splitscreen_;
std::unique_ptr<Profile> SettingsProfile::Graphics::limitFPS_;
std::unique_ptr<Profile> SettingsProfile::Graphics::showFPS_;
std::unique_ptr<Profile> SettingsProfile::Graphics::graphicsQuality_;
std::unique_ptr<Profile> SettingsProfile::Graphics::mobileResolution_;
std::unique_ptr<Profile> SettingsProfile::Graphics::antiAliasing_;
std::unique_ptr<Profile> SettingsProfile::Graphics::textureQuality_;
std::unique_ptr<Profile> SettingsProfile::Graphics::shadowQuality_;
std::unique_ptr<Profile> SettingsProfile::Graphics::renderDistance_;
std::unique_ptr<Profile> SettingsProfile::Graphics::effects_;
std::unique_ptr<Profile> SettingsProfile::Graphics::ambientOcclusion_;
std::unique_ptr<Profile> SettingsProfile::Graphics::bloom_;
std::unique_ptr<Profile> SettingsProfile::Graphics::motionBlur_;
// Rows point into the profiles owned above without owning them, so they must be cleared whenever
// those profiles are replaced or destroyed.
std::vector<SettingsProfile::Graphics::QualityLevel> SettingsProfile::Graphics::qualityLevels_;

namespace {

constexpr std::string_view GraphicsQualityKey = "GraphicsQuality";

// One "{0}x{1}" (width, height) label per screen mode offered.
std::vector<std::string> ScreenModeLabels() {
    // Labels keep the order of Resolutions(), because the stored resolution value is an index into
    // both lists.
    std::vector<std::string> labels;
    for (const Engine::DisplayMode& mode : GraphicsHelper::Resolutions())
        labels.push_back(fmt::format("{0}x{1}", mode.width, mode.height));
    return labels;
}

// Applies the setting's value now and on every change.
template <class F>
void Follow(SettingsProfile::IntRangeProfile& profile, F apply) {
    // The profile has already clamped the loaded value, so the first call gets a number inside the
    // setting's range. Subscribing alone would leave the engine without the stored value until the
    // player changes something.
    apply(profile.Value());
    profile.OnChangeAction().Add(apply);
}

}  // namespace

void SettingsProfile::Graphics::Init() {
    const bool mobile = IsMobilePlatform();
    // Must be read before ApplyPreset, which stores this key and so makes every later start a
    // non-first one.
    const bool firstRun = !Engine::Preferences::HasKey(GraphicsQualityKey);

    GraphicsHelper::Init();
    if (!mobile) {
        auto modes = ScreenModeLabels();
        // Taken before the labels are moved away. Three modes give the range 0..2 with default 2;
        // an empty list still gives the valid range 0..0.
        const int last = std::max(static_cast<int>(modes.size()) - 1, 0);
        resolution_ = std::make_unique<Profile>(0, last, GraphicsHelper::ResolutionKey, last,
                                                std::vector<std::string>{}, std::move(modes));
        Follow(*resolution_, [](int v) { GraphicsHelper::Resolution(v); });
        fullScreen_ = std::make_unique<Profile>(0, 1, GraphicsHelper::FullScreenKey, 1, Labels(OnOffLocals));
        Follow(*fullScreen_, [](int v) { GraphicsHelper::FullScreen(v == 1); });
        // Not followed: the value is only kept here for whoever reads the profile.
        splitscreen_ = std::make_unique<Profile>(
            0, 3, "Spleetscreen", 0,
            std::vector<std::string>{"doublescreenh", "doublescreenv", "horizontal", "vertical"});
    }
    // The value is an index into the labels, not a frame rate: the default 1 on phones reads "30",
    // the default 3 elsewhere reads "vsync".
    limitFPS_ = mobile ? std::make_unique<Profile>(0, 3, "UpdateFrequency", 1,
                                                   std::vector<std::string>{"20", "30", "60", "120"})
                       : std::make_unique<Profile>(0, 3, "UpdateFrequency", 3,
                                                   std::vector<std::string>{"off", "30", "60", "vsync"});
    Follow(*limitFPS_, [](int v) { GraphicsHelper::TargetFrameRate(v); });
    showFPS_ = std::make_unique<Profile>(0, 1, "ShowFPS", 0, Labels(OnOffLocals));
    // Value 5 (custom) has no column in the preset table. No listener is attached here, so setting
    // this profile by itself moves none of the quality settings.
    graphicsQuality_ =
        std::make_unique<Profile>(0, 5, std::string(GraphicsQualityKey), 3, Labels(QualityLocalsWithCustom));
    if (mobile) {
        mobileResolution_ =
            std::make_unique<Profile>(0, 4, "MobileResolutionIndex", 3, Labels(QualityLocals));
        Follow(*mobileResolution_, [](int v) { GraphicsHelper::MobileResolution(v); });
    }
    // Four values, 0..3, where the other settings of the preset table have five; its row below
    // therefore ends at 3.
    antiAliasing_ = std::make_unique<Profile>(0, 3, "AntiAliasing", 3, Labels(QualityLocalsWithOff, 4));
    Follow(*antiAliasing_, [](int v) { GraphicsHelper::AntiAliasing(v); });
    textureQuality_ = std::make_unique<Profile>(0, 4, "TextureQuality", 3, Labels(QualityLocals));
    Follow(*textureQuality_, [](int v) { GraphicsHelper::TextureQuality(v); });
    shadowQuality_ = std::make_unique<Profile>(0, 4, "ShadowQuality", 3, Labels(QualityLocalsWithOff));
    Follow(*shadowQuality_, [](int v) { GraphicsHelper::ShadowQuality(v); });
    renderDistance_ = std::make_unique<Profile>(0, 4, "RenderDistance", 3, Labels(QualityLocals));
    Follow(*renderDistance_, [](int v) { GraphicsHelper::RenderDistance(v); });
    effects_ = std::make_unique<Profile>(0, 4, "EffectsQuality", 3, Labels(QualityLocalsWithOff));
    Follow(*effects_, [](int v) { GraphicsHelper::EffectsQuality(v); });

    // Worked out on every start, not just the first, because two defaults below depend on it:
    // bloom is on from preset 2, motion blur only at preset 4. A stored choice takes precedence
    // over either default.
    const int automatic = AutoChooseQualityLevel();
    ambientOcclusion_ = std::make_unique<Profile>(0, 1, "AmbientOcclusionPostEffect", 0, Labels(OnOffLocals));
    bloom_ = std::make_unique<Profile>(0, 1, "BloomPostEffect", automatic > 1 ? 1 : 0, Labels(OnOffLocals));
    motionBlur_ =
        std::make_unique<Profile>(0, 1, "MotionBlurPostEffect", automatic > 3 ? 1 : 0, Labels(OnOffLocals));

    // A repeated Init has just replaced the profiles, so rows left from the previous one would
    // point to destroyed objects.
    qualityLevels_.clear();
    if (mobileResolution_)
        qualityLevels_.push_back({mobileResolution_.get(), {0, 1, 2, 3, 4}});
    // The column is the preset. Preset 3, for example, gives anti-aliasing 2, textures 4, shadows
    // 2, render distance 2 and effects 2. Every level must stay within its profile's range, or
    // SetValue would clamp it.
    qualityLevels_.push_back({antiAliasing_.get(), {0, 0, 1, 2, 3}});
    qualityLevels_.push_back({textureQuality_.get(), {1, 2, 3, 4, 4}});
    qualityLevels_.push_back({shadowQuality_.get(), {0, 0, 1, 2, 4}});
    qualityLevels_.push_back({renderDistance_.get(), {0, 1, 2, 2, 4}});
    qualityLevels_.push_back({effects_.get(), {0, 0, 1, 2, 4}});

    // Only the first start chooses for the device; later starts keep what the player has, also after a
    // hardware change. The post-effect switches are no part of a preset.
    if (firstRun)
        ApplyPreset(automatic);
}

// Needs a preset of 0..4, since the value indexes the five-entry rows unchecked. Each SetValue
// also stores a level equal to the current one when its key is absent, so after the first start
// all settings in the table have stored values.
void SettingsProfile::Graphics::ApplyPreset(int preset) {
    graphicsQuality_->SetValue(preset);
    for (const QualityLevel& row : qualityLevels_)
        row.Profile->SetValue(row.Levels[static_cast<std::size_t>(preset)]);
}

int SettingsProfile::Graphics::GetLevelFromGraphicsQuality(int preset, const IntRangeProfile& profile) {
    // Rows are matched by the profile's address, so the caller must pass the very object the
    // accessors return, not a copy.
    const auto row = std::find_if(qualityLevels_.begin(), qualityLevels_.end(),
                                  [&](const QualityLevel& level) { return level.Profile == &profile; });
    // Also catches the custom value 5, which is valid for the quality setting but has no levels.
    // The current value is returned so that a caller who sets the result changes nothing.
    if (preset < 0 || preset > 4 || row == qualityLevels_.end()) {
        Engine::Log::Error("No level of \"{}\" under graphics preset {}", profile.PropertyName(), preset);
        return profile.Value();
    }
    return row->Levels[static_cast<std::size_t>(preset)];
}

// Tests run from the weakest preset upwards and the first match wins, so on phones the poorest of
// the three figures decides. With 8 cores, memory 8192 and frequency 1900 the second test matches
// and the result is 1.
int SettingsProfile::Graphics::AutoChooseQualityLevel() {
    const int memory = Engine::SystemInfo::SystemMemorySize();
    if (IsMobilePlatform()) {
        const int cores = Engine::SystemInfo::ProcessorCount();
        const int frequency = Engine::SystemInfo::ProcessorFrequency();
        if (cores < 4 || memory < 2048 || frequency < 1500)
            return 0;
        if (cores < 6 || memory < 3072 || frequency < 2000)
            return 1;
        if (cores < 8 || memory < 4096 || frequency < 2200)
            return 2;
        if (memory < 6144)
            return 3;
        // Reached with at least 8 cores, memory 6144 and frequency 2200, so only frequencies from
        // 2200 to 2299 still give 3 here.
        return frequency >= 2300 ? 4 : 3;
    }
    // Elsewhere memory alone decides, with the same limits: 4096 gives 3, 6144 gives 4.
    if (memory < 2048)
        return 0;
    if (memory < 3072)
        return 1;
    if (memory < 4096)
        return 2;
    if (memory < 6144)
        return 3;
    return 4;
}

void SettingsProfile::Graphics::Reset() {
    // Rows go first because they hold raw pointers to the profiles destroyed next. Stored
    // preferences stay, so a following Init loads the same choices.
    qualityLevels_.clear();
    for (auto* profile : {&resolution_, &fullScreen_, &splitscreen_, &limitFPS_, &showFPS_, &graphicsQuality_,
                          &mobileResolution_, &antiAliasing_, &textureQuality_, &shadowQuality_,
                          &renderDistance_, &effects_, &ambientOcclusion_, &bloom_, &motionBlur_})
        profile->reset();
}

}  // namespace Tarvik
