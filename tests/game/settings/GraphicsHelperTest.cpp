// The graphics settings as the engine's quality settings: the modes offered, the frame-rate switch, the
// value tables' edges, and the two scene components that follow their settings.

#include "game/settings/GraphicsHelper.h"

#include "engine/render/Camera.h"
#include "engine/render/PostProcess.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Preferences.h"
#include "game/settings/GraphicsSettings.h"
#include "tests/game/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Engine::DisplayMode;
using Engine::QualitySettings;
using Tarvik::GraphicsHelper;
using Graphics = Tarvik::SettingsProfile::Graphics;

// The quality settings and the helper keep static state that outlasts a test, so both are reset
// before and after each one; the base fixture is set up first and torn down last.
class GraphicsHelperTest : public Testing::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        QualitySettings::Reset();
        GraphicsHelper::Reset();
        Tarvik::RegisterSettingsTypes();
    }
    void TearDown() override {
        GraphicsHelper::Reset();
        QualitySettings::Reset();
        SettingsTest::TearDown();
    }
};

// 640x480 is too narrow, and 1280x720 at 75 Hz repeats a size already listed. 1280x1024 is dropped
// too, although its size is new, because 1280x720 already stands for that width.
TEST_F(GraphicsHelperTest, OneModePerWidthAndHeightNoneNarrowerThan720AndElseTheWindowsSize) {
    const std::vector<DisplayMode> platform{{640, 480, 60},  {800, 600, 60},   {1280, 720, 60},
                                            {1280, 720, 75}, {1280, 1024, 60}, {1366, 768, 60},
                                            {1920, 1080, 60}};
    EXPECT_EQ(GraphicsHelper::OfferedModes(platform),
              (std::vector<DisplayMode>{{800, 600, 60}, {1280, 720, 60}, {1366, 768, 60}, {1920, 1080, 60}}));
    // Nothing 720 wide: the window's own size is the only mode, never a 0x0 one.
    EXPECT_EQ(GraphicsHelper::OfferedModes({{640, 480, 60}}, {600, 400, 0}),
              (std::vector<DisplayMode>{{600, 400, 0}}));
    // With neither a usable mode nor a window size given, the list is empty, so a caller has to
    // cope with that.
    EXPECT_TRUE(GraphicsHelper::OfferedModes({{640, 480, 60}}).empty());
}

TEST_F(GraphicsHelperTest, TheTablesEdgesApplyAsWritten) {
    // Desktop frame rate: vsync on leaves the cap, "30" switches it off and caps.
    QualitySettings::SetTargetFrameRate(45);
    GraphicsHelper::TargetFrameRate(3);
    EXPECT_EQ(QualitySettings::VSyncCount(), 1);
    // 45 is none of the caps the other calls here produce, so finding it again shows that option 3
    // did not touch the cap.
    EXPECT_EQ(QualitySettings::TargetFrameRate(), 45);
    GraphicsHelper::TargetFrameRate(1);
    EXPECT_EQ(QualitySettings::VSyncCount(), 0);
    EXPECT_EQ(QualitySettings::TargetFrameRate(), 30);
    GraphicsHelper::TargetFrameRate(0);
    // Option 0 replaces the 30 left by the call before, so the cap does not stick.
    EXPECT_EQ(QualitySettings::TargetFrameRate(), -1);

    GraphicsHelper::AntiAliasing(2);
    EXPECT_EQ(QualitySettings::AntiAliasing(), 4);
    GraphicsHelper::AntiAliasing(4);  // beyond the setting's range
    EXPECT_EQ(QualitySettings::AntiAliasing(), 0);

    // Level 3 goes first because it sets the split to 12; level 1 uses a single cascade and leaves
    // that number alone, which only shows if it was set before.
    GraphicsHelper::ShadowQuality(3);
    EXPECT_FLOAT_EQ(QualitySettings::ShadowCascade2Split(), 12);
    GraphicsHelper::ShadowQuality(1);
    EXPECT_EQ(QualitySettings::ShadowCascades(), 1);
    EXPECT_FLOAT_EQ(QualitySettings::ShadowDistance(), 35);
    EXPECT_FLOAT_EQ(QualitySettings::ShadowCascade2Split(), 12);  // left as it was
    GraphicsHelper::ShadowQuality(0);
    EXPECT_EQ(QualitySettings::Shadows(), Engine::ShadowQuality::Disable);

    GraphicsHelper::TextureQuality(0);
    EXPECT_EQ(QualitySettings::AnisotropicFiltering(), Engine::AnisotropicFiltering::Disable);
    EXPECT_EQ(QualitySettings::MasterTextureLimit(), 3);
    // Values outside a table are not treated alike: AntiAliasing(4) falls back to 0, while
    // TextureQuality(9) keeps the limit of 3 from the call before.
    GraphicsHelper::TextureQuality(9);  // no change
    EXPECT_EQ(QualitySettings::MasterTextureLimit(), 3);
    GraphicsHelper::EffectsQuality(3);
    EXPECT_EQ(QualitySettings::ParticleRaycastBudget(), 512);
    EXPECT_TRUE(QualitySettings::SoftParticles());
}

TEST_F(GraphicsHelperTest, StoredSettingsApplyAtStartAndEveryChangeReachesTheSceneAtOnce) {
    Tarvik::SettingsProfile::Init();
    EXPECT_FLOAT_EQ(QualitySettings::LodBias(), 3.0f);  // an 8 GB desktop starts at preset 4
    Graphics::RenderDistance()->SetValue(1);
    // No frame is run between the change and this check: the new value reaches the quality
    // settings within SetValue.
    EXPECT_FLOAT_EQ(QualitySettings::LodBias(), 2.0f);

    // Two cameras show that a change reaches every listening component, not just the first one.
    auto& first = Engine::GameObject::Create("Main").AddComponent<Engine::Camera>();
    first.GetGameObject().AddComponent<Tarvik::ChangeCameraFar>();
    auto& second = Engine::GameObject::Create("Mirror").AddComponent<Engine::Camera>();
    second.GetGameObject().AddComponent<Tarvik::ChangeCameraFar>();
    auto& volume = Engine::GameObject::Create("Effects").AddComponent<Engine::PostProcessVolume>();
    volume.Profile = std::make_shared<Engine::PostProcessProfile>();
    // Only Bloom is put in the profile; MotionBlur stays empty for the check that switching it
    // does not create it.
    volume.Profile->Bloom = Engine::PostEffect{};
    volume.GetGameObject().AddComponent<Tarvik::PostEffectsSettings>();
    // Set before the components have run a frame, so the next checks show them taking up the
    // values already in force: distance 1 gives 300, and bloom 0 switches the effect off.
    Graphics::BloomPostEffect()->SetValue(0);
    RunFrames(1);
    EXPECT_FLOAT_EQ(first.FarClipPlane(), 300);
    EXPECT_FALSE(volume.Profile->Bloom->active);

    Graphics::RenderDistance()->SetValue(4);
    Graphics::BloomPostEffect()->SetValue(1);
    Graphics::MotionBlurPostEffect()->SetValue(1);  // absent from the profile: nothing to switch
    // Again without a frame in between, the change alone moves both cameras from 300 to 1500.
    EXPECT_FLOAT_EQ(first.FarClipPlane(), 1500);
    EXPECT_FLOAT_EQ(second.FarClipPlane(), 1500);
    EXPECT_TRUE(volume.Profile->Bloom->active);
    EXPECT_FALSE(volume.Profile->MotionBlur.has_value());
}

// The window opens as the settings will have it once read, so nothing switches at start; a size kept from the
// command line is left alone.
TEST_F(GraphicsHelperTest, TheWindowOpensInTheFullScreenStateTheStoredSettingGives) {
    struct Case {
        std::optional<int> stored;
        bool fullScreen;
    };
    // Stored values outside 0 and 1 go to the nearer end: 7 opens full screen and -2 in a window.
    // With nothing stored the window opens full screen.
    for (const Case c :
         {Case{std::nullopt, true}, Case{0, false}, Case{1, true}, Case{7, true}, Case{-2, false}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
        Engine::Preferences::DeleteAll();
        if (c.stored)
            Engine::Preferences::SetInt(GraphicsHelper::FullScreenKey, *c.stored);
        Engine::WindowSettings window;
        // Starts as the opposite of what is expected, so the check passes only if ChooseWindow
        // really wrote the field.
        window.fullScreen = !c.fullScreen;
        GraphicsHelper::ChooseWindow(window);
        EXPECT_EQ(window.fullScreen, c.fullScreen);

        // The profile is made to read the store again, so the state chosen for the window and the
        // setting's own value are checked against each other for the same stored number.
        Tarvik::SettingsProfile::Reset();
        Tarvik::SettingsProfile::Init();
        EXPECT_EQ(Graphics::FullScreen()->Value() == 1, c.fullScreen);
    }
    GraphicsHelper::KeepWindowSize(true);
    // A stored 0 would otherwise put the window out of full screen, so the flag staying true shows
    // that the setting was passed over.
    Engine::Preferences::SetInt(GraphicsHelper::FullScreenKey, 0);
    Engine::WindowSettings kept;
    kept.fullScreen = true;
    GraphicsHelper::ChooseWindow(kept);
    EXPECT_TRUE(kept.fullScreen);
    // The flag is static. A failed EXPECT above does not end the test, so this line still runs and
    // later tests start without it.
    GraphicsHelper::KeepWindowSize(false);
}

}  // namespace
