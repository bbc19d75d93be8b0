/*
 * Drives the settings profiles through a start of the game and checks what they offer, what they
 * read and what they store. Apart from the preset table, which calls the chooser directly, a test
 * first fixes the device facts or the stored preferences, then calls SettingsProfile::Init, then
 * looks at the profiles. That order matters, because Init picks the profiles and their defaults
 * from the device it finds and the values from the store. The profiles are reached through static
 * accessors, so the fixture's resets are what keep one test's state out of the next.
 */
#include "game/settings/SettingsProfile.h"

#include "engine/platform/Log.h"
#include "engine/platform/SystemInfo.h"
#include "engine/storage/Preferences.h"
#include "game/localization/LC.h"
#include "game/progress/InstanceSDK.h"
#include "game/settings/ControlSettings.h"
#include "game/settings/GameSettings.h"
#include "game/settings/GraphicsSettings.h"
#include "game/settings/SoundSettings.h"
#include "tests/game/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Preferences;
using Engine::SystemInfo;
using Tarvik::LC;
using Tarvik::SettingsProfile;
using Control = Tarvik::SettingsProfile::Control;
using Game = Tarvik::SettingsProfile::Game;
using Graphics = Tarvik::SettingsProfile::Graphics;
using Sound = Tarvik::SettingsProfile::Sound;

class SettingsProfileTest : public Testing::SettingsTest {};

// The expected state of one whole-number profile after Init. The key is compared with the
// profile's property name and also labels the failure messages.
struct IntDefault {
    SettingsProfile::IntRangeProfile* profile;
    const char* key;
    int minValue, maxValue, value;
};

// The null check comes before the reads through the pointer. ASSERT_NE leaves only this function,
// so the calling test goes on after a missing profile, with the rest of the table unchecked.
void ExpectInts(const std::vector<IntDefault>& table) {
    for (const IntDefault& d : table) {
        ASSERT_NE(d.profile, nullptr) << d.key;
        EXPECT_EQ(d.profile->PropertyName(), d.key);
        EXPECT_EQ(d.profile->MinValue(), d.minValue) << d.key;
        EXPECT_EQ(d.profile->MaxValue(), d.maxValue) << d.key;
        EXPECT_EQ(d.profile->Value(), d.value) << d.key;
    }
}

TEST_F(SettingsProfileTest, AFirstDesktopStartReadsDefaultsAndWritesOnlyThePreset) {
    // The fixture's own desktop has 8192 MB and would get a higher preset, as 6144 MB already
    // gives 4. With 4096 MB the preset and the defaults agree, so one table can state both.
    SystemInfo::Override({false, "en", 4096, 4, 1000});  // desktop preset 3, equal to the defaults
    // Read before Init to show that Init makes the change: the interval halves on a desktop, while
    // a phone stays at 0.0333.
    EXPECT_EQ(SettingsProfile::GlobalUpdateInterval(), 0.0333f);
    // The capture has to exist before Init, or the message counted below would be missed. It stays
    // open to the end, so it also sees the second Init and any error in between.
    LogCapture log;
    SettingsProfile::Init();
    EXPECT_TRUE(SettingsProfile::IsInited());
    EXPECT_EQ(log.Count(LogLevel::Info, "All settings initialized"), 1);
    EXPECT_EQ(SettingsProfile::GlobalUpdateInterval(), 0.0166f);

    // Keys are matched letter for letter, "diffculty" and "Spleetscreen" included, because values
    // are stored under them; a respelled key would no longer find what a player has saved. For a
    // profile with labels the maximum is the last label's index: three languages give 0 to 2, and
    // the four frame limits give 0 to 3, so the default 3 is "vsync".
    ExpectInts({{Game::Language(), "Lang", 0, 2, 0},
                {Game::MeasurementSystem(), "Measurement", 0, 1, 0},
                {Game::Gearbox(), "Gearbox", 0, 1, 1},
                {Game::CameraTiltInDrift(), "CameraTiltInDrift", 0, 1, 0},
                {Game::Difficulty(), "diffculty", 0, 4, 2},
                {Graphics::Resolution(), "ResolutionIndex", 0, 0, 0},
                {Graphics::FullScreen(), "FullscreenValue", 0, 1, 1},
                {Graphics::Splitscreen(), "Spleetscreen", 0, 3, 0},
                {Graphics::LimitFPS(), "UpdateFrequency", 0, 3, 3},
                {Graphics::ShowFPS(), "ShowFPS", 0, 1, 0},
                {Graphics::GraphicsQuality(), "GraphicsQuality", 0, 5, 3},
                {Graphics::AntiAliasing(), "AntiAliasing", 0, 3, 2},
                {Graphics::TextureQuality(), "TextureQuality", 0, 4, 4},
                {Graphics::ShadowQuality(), "ShadowQuality", 0, 4, 2},
                {Graphics::RenderDistance(), "RenderDistance", 0, 4, 2},
                {Graphics::Effects(), "EffectsQuality", 0, 4, 2},
                {Graphics::AmbientOcclusionPostEffect(), "AmbientOcclusionPostEffect", 0, 1, 0},
                {Graphics::BloomPostEffect(), "BloomPostEffect", 0, 1, 1},
                {Graphics::MotionBlurPostEffect(), "MotionBlurPostEffect", 0, 1, 0},
                {Control::Vibration(), "Vibration", 0, 1, 1},
                {Control::Drifthelper(), "Drifthelper", 0, 1, 0},
                {Control::FanatecDisplay(), "FanatecDisplay", 0, 2, 1},
                {Control::FanatecLEDs(), "FanatecLEDs", 0, 1, 1}});
    // Profiles that belong to phones do not exist on a desktop, so code using them has to expect
    // null.
    EXPECT_EQ(Graphics::MobileResolution(), nullptr);
    EXPECT_EQ(Control::MobileControl(), nullptr);
    // These five are the levels a preset sets; together with GraphicsQuality itself they make the
    // six keys expected in the store below.
    EXPECT_EQ(Graphics::QualityLevels().size(), 5u);
    EXPECT_EQ(Game::Language()->ValueLocals(), (std::vector<std::string>{"lang_en", "lang_de", "lang_ru"}));
    EXPECT_EQ(Graphics::AntiAliasing()->ValueLocals(),
              (std::vector<std::string>{"off", "low", "med", "high"}));
    EXPECT_EQ(Graphics::LimitFPS()->ValueLocals(), (std::vector<std::string>{"off", "30", "60", "vsync"}));

    struct FloatDefault {
        SettingsProfile::FloatRangeProfile* profile;
        const char* key;
        float value;
    };
    for (const FloatDefault& d : {FloatDefault{Sound::GameSoundsVolume(), "GameSoundsVolume", 0.8f},
                                  FloatDefault{Sound::UISoundsVolume(), "UISoundsVolume", 0.8f},
                                  FloatDefault{Sound::MusicVolume(), "MusicVolume", 0.8f},
                                  FloatDefault{Control::CommonForceFeedback(), "CommonForceFeedback", 0.7f},
                                  FloatDefault{Control::WheelFrictionForce(), "WheelFrictionForce", 0.8f},
                                  FloatDefault{Control::WheelCenterForce(), "WheelCenterForce", 0.8f},
                                  FloatDefault{Control::SuspensionForce(), "SuspensionForce", 0.8f},
                                  FloatDefault{Control::EffectsForce(), "EffectsForce", 0.8f}}) {
        // Here the assertion stands in the test body, so a missing profile ends the whole test.
        ASSERT_NE(d.profile, nullptr) << d.key;
        EXPECT_EQ(d.profile->PropertyName(), d.key);
        EXPECT_EQ(d.profile->Value(), d.value) << d.key;
    }

    // The preset keys are written although preset 3 equals the defaults; nothing else is.
    const std::vector<std::string> written = {"GraphicsQuality", "AntiAliasing",   "TextureQuality",
                                              "ShadowQuality",   "RenderDistance", "EffectsQuality"};
    for (const std::string& key : written)
        EXPECT_TRUE(Preferences::HasKey(key)) << key;
    // Reading a default must not store it. A stored default would be frozen, and settings whose
    // default depends on the device could no longer follow a hardware change.
    for (const char* key : {"Lang", "diffculty", "UpdateFrequency", "BloomPostEffect", "MotionBlurPostEffect",
                            "MusicVolume", "Vibration", "CommonForceFeedback"})
        EXPECT_FALSE(Preferences::HasKey(key)) << key;

    // The progress facade is started, once.
    ASSERT_TRUE(Tarvik::InstanceSDK::Instance);
    // The address is kept to show after the second Init that the facade is still the same object
    // and was not built again.
    const auto* facade = Tarvik::InstanceSDK::Instance.Get();
    EXPECT_EQ(facade->GetGameObject().Name(), "SDK");
    SettingsProfile::Init();  // once only
    EXPECT_EQ(log.Count(LogLevel::Info, "All settings initialized"), 1);
    EXPECT_EQ(Tarvik::InstanceSDK::Instance.Get(), facade);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SettingsProfileTest, APhoneHasItsOwnProfilesAndDefaults) {
    // Phone() differs from Desktop() only in the mobile flag, so the differences from a desktop
    // come from the platform and not from memory or processor.
    SystemInfo::Override(Phone());
    SettingsProfile::Init();
    EXPECT_EQ(SettingsProfile::GlobalUpdateInterval(), 0.0333f);
    EXPECT_EQ(Game::Gearbox(), nullptr);
    EXPECT_EQ(Graphics::Resolution(), nullptr);
    EXPECT_EQ(Graphics::FullScreen(), nullptr);
    EXPECT_EQ(Graphics::Splitscreen(), nullptr);
    ExpectInts({{Control::MobileControl(), "MobileControl", 0, 2, 0},
                {Control::Drifthelper(), "Drifthelper", 0, 1, 1},
                {Graphics::LimitFPS(), "UpdateFrequency", 0, 3, 1},
                {Graphics::GraphicsQuality(), "GraphicsQuality", 0, 5, 4},
                {Graphics::MobileResolution(), "MobileResolutionIndex", 0, 4, 4}});
    // The same key and range as on a desktop, but other labels: index 1 means 30 on both, while
    // index 3 is "120" here and "vsync" there.
    EXPECT_EQ(Graphics::LimitFPS()->ValueLocals(), (std::vector<std::string>{"20", "30", "60", "120"}));
    ASSERT_EQ(Graphics::QualityLevels().size(), 6u);
    // A phone has one level more than a desktop, the resolution, and it comes first. The preset
    // sets it too, which is why its key is in the store after the first start.
    EXPECT_EQ(Graphics::QualityLevels()[0].Profile, Graphics::MobileResolution());
    EXPECT_TRUE(Preferences::HasKey("MobileResolutionIndex"));
}

TEST_F(SettingsProfileTest, TheDesktopCanBeRunAsAPhone) {
    // Must come before Init, which decides by platform which profiles exist.
    SystemInfo::SetMobile(true);
    SettingsProfile::Init();
    EXPECT_TRUE(SettingsProfile::IsMobilePlatform());
    EXPECT_NE(Control::MobileControl(), nullptr);
}

TEST_F(SettingsProfileTest, TheAutomaticPresetFollowsTheDevice) {
    struct Case {
        SystemInfo::Facts facts;
        int preset;
    };
    // Pairs on either side of a limit: 2300 MHz gives 4 and 2299 gives 3; 2048 MB gives 1 and 2047
    // gives 0. On a phone the weakest fact decides, so 16 GB with 5 cores still gets 1, and a
    // frequency of 0 gets 0. The desktop rows turn on memory alone: 64 fast cores do not lift 4095
    // MB above 2, and a single core does not lower 6144 MB below 4.
    const Case cases[] = {
        {{true, "", 6144, 8, 2300}, 4},  {{true, "", 6144, 8, 2299}, 3},   {{true, "", 16384, 6, 3000}, 2},
        {{true, "", 16384, 5, 3000}, 1}, {{true, "", 2048, 4, 1500}, 1},   {{true, "", 2047, 8, 3000}, 0},
        {{true, "", 8192, 8, 0}, 0},     {{false, "", 4096, 1, 0}, 3},     {{false, "", 4095, 64, 5000}, 2},
        {{false, "", 6144, 1, 0}, 4},    {{false, "", 2047, 64, 5000}, 0},
    };
    for (const Case& c : cases) {
        SystemInfo::Override(c.facts);
        EXPECT_EQ(Graphics::AutoChooseQualityLevel(), c.preset)
            << c.facts.mobile << " " << c.facts.memoryMB << " MB " << c.facts.processorCount << " cores "
            << c.facts.processorFrequencyMHz << " MHz";
    }
}

TEST_F(SettingsProfileTest, PresetsApplyOnlyOnTheFirstStart) {
    SystemInfo::Override({false, "en", 1024, 8, 3000});  // preset 0
    SettingsProfile::Init();
    EXPECT_EQ(Graphics::GraphicsQuality()->Value(), 0);
    EXPECT_EQ(Graphics::TextureQuality()->Value(), 1);
    EXPECT_EQ(Graphics::BloomPostEffect()->Value(), 0);
    for (int preset = 0; preset <= 4; ++preset) {
        // Indexed by preset. Texture quality reaches its maximum of 4 at preset 3, so presets 3
        // and 4 share it.
        const int expected[] = {1, 2, 3, 4, 4};
        EXPECT_EQ(Graphics::GetLevelFromGraphicsQuality(preset, *Graphics::TextureQuality()),
                  expected[preset]);
    }
    LogCapture log;
    // GraphicsQuality goes up to 5, but presets end at 4. For 5 the answer is the profile's own
    // value, here the 2 just set. ShowFPS is not governed by presets and answers 0. Each of the
    // two calls logs an error.
    Graphics::TextureQuality()->SetValue(2);
    EXPECT_EQ(Graphics::GetLevelFromGraphicsQuality(5, *Graphics::TextureQuality()), 2);
    EXPECT_EQ(Graphics::GetLevelFromGraphicsQuality(1, *Graphics::ShowFPS()), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    // A hardware change later re-applies nothing; the defaults that follow the device do follow it.
    Restart();
    // Restart leaves the device facts alone, so the better machine has to be put in place before
    // Init reads them.
    SystemInfo::Override(Desktop());
    SettingsProfile::Init();
    // This machine would be given a higher preset, but the stored 0 stays, and so does the texture
    // quality of 2 chosen by hand. Bloom was never stored, so its default moves from 0 to 1 with
    // the hardware.
    EXPECT_EQ(Graphics::GraphicsQuality()->Value(), 0);
    EXPECT_EQ(Graphics::TextureQuality()->Value(), 2);
    EXPECT_EQ(Graphics::AntiAliasing()->Value(), 0);
    EXPECT_EQ(Graphics::BloomPostEffect()->Value(), 1);
    EXPECT_EQ(Graphics::MotionBlurPostEffect()->Value(), 1);
}

TEST_F(SettingsProfileTest, TheLanguageIsSelectedAndFollowed) {
    SystemInfo::Override({false, "de", 8192, 8, 3000});
    SettingsProfile::Init();
    EXPECT_EQ(Game::Language()->Value(), 1);
    EXPECT_EQ(LC::T("yes"), "Ja");
    // Setting the value switches the texts at once; no second Init is needed.
    Game::Language()->SetValue(2);
    EXPECT_EQ(LC::T("yes"), "Да");

    // A system language no entry names falls back to the first; a stored choice wins over either.
    Restart();
    SystemInfo::Override({false, "fr", 8192, 8, 3000});
    SettingsProfile::Init();
    // Default and value are checked apart, because the stored 2 would otherwise hide that "fr"
    // falls back to index 0.
    EXPECT_EQ(Game::Language()->DefaultValue(), 0);
    EXPECT_EQ(Game::Language()->Value(), 2);
    EXPECT_EQ(LC::T("yes"), "Да");
}

TEST_F(SettingsProfileTest, UnitsFollowTheMeasurementSetting) {
    Preferences::SetInt("Measurement", 1);
    SettingsProfile::Init();
    EXPECT_EQ(Game::EnumMeasurementSystem(), Tarvik::MeasurementSystem::Mile);
    // The unit is worked out from the setting's present value, so it changes without another Init.
    Game::MeasurementSystem()->SetValue(0);
    EXPECT_EQ(Game::EnumMeasurementSystem(), Tarvik::MeasurementSystem::KM);
}

TEST_F(SettingsProfileTest, DamagedValuesAreBroughtIntoRangeOnReadingAndStayStored) {
    // Whole numbers outside the range go to the nearer end: 9 becomes 4, -5 becomes 0 and 77
    // becomes 5. Volumes and forces are held between 0 and 1 in the same way. An entry that is
    // null or of the wrong type has no number to clamp, so the default 0.8 is used.
    WriteStore(R"({"ints": {"diffculty": 9, "Lang": -5, "GraphicsQuality": 77, "FanatecDisplay": 3},
                   "floats": {"MusicVolume": 3.0, "CommonForceFeedback": -2.0, "WheelCenterForce": null},
                   "strings": {"EffectsForce": "strong"}})");
    SettingsProfile::Init();
    EXPECT_EQ(Game::Difficulty()->Value(), 4);
    EXPECT_EQ(Game::Language()->Value(), 0);
    EXPECT_EQ(Graphics::GraphicsQuality()->Value(), 5);
    EXPECT_EQ(Control::FanatecDisplay()->Value(), 2);
    EXPECT_EQ(Sound::MusicVolume()->Value(), 1.0f);
    EXPECT_EQ(Control::CommonForceFeedback()->Value(), 0.0f);
    EXPECT_EQ(Control::WheelCenterForce()->Value(), 0.8f);
    EXPECT_EQ(Control::EffectsForce()->Value(), 0.8f);
    EXPECT_EQ(Preferences::GetInt("diffculty"), 9);
    EXPECT_EQ(Preferences::GetFloat("MusicVolume"), 3.0f);
    EXPECT_EQ(Preferences::GetString("EffectsForce"), "strong");
    // A clean store proves that neither the clamping nor a preset wrote anything during Init, so
    // the player's file is not altered just by starting the game.
    EXPECT_FALSE(Preferences::IsDirty());
}

}  // namespace
