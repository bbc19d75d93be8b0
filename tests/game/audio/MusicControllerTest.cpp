// The music through the shipped sounds, heard on the loopback output: the menu plays its track, a race and
// a drift event change to theirs after a fade, and the level follows the music volume down to silence.

#include "game/audio/MusicController.h"

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioEvent.h"
#include "engine/audio/EventEmitter.h"
#include "game/Balance/B.h"
#include "game/Balance/BalanceTypes.h"
#include "game/Balance/TrackDescription.h"
#include "game/race/SceneController.h"
#include "game/race/WorldLoading.h"
#include "game/settings/SoundSettings.h"
#include "tests/game/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace Tarvik;

class MusicControllerTest : public Testing::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // The built content: the shipped files and the sounds baked from their sources.
        std::error_code ec;
        Engine::Assets::SetContentRoot(
            std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "content");
        GameBalance::RegisterBalanceTypes();
        B::Reset();
        std::string error;
        ASSERT_TRUE(B::TryLoad(error)) << error;
        SettingsProfile::Init();
        Engine::RegisterAudioTypes();
        Engine::Audio::Init(Engine::AudioOutput::Loopback);
        const auto bank =
            Engine::Assets::Load<Engine::AudioBank>("Assets/Velmora_Assets/Audio/Master.asset", &error);
        ASSERT_TRUE(bank) << error;
        Engine::Audio::LoadBank(*bank);
        WorldLoading::MainMenuActiveOrInLoad = true;
        WorldLoading::SelectedTrack.reset();
    }
    void TearDown() override {
        if (MusicController* music = MusicController::Instance.Get())
            Engine::DestroyImmediate(&music->GetGameObject());
        Engine::Audio::Reset();
        WorldLoading::MainMenuActiveOrInLoad = false;
        WorldLoading::SelectedTrack.reset();
        B::Reset();
        SettingsTest::TearDown();
    }
    // A scene of this kind has loaded.
    static void Enter(std::optional<RaceTag> race) {
        WorldLoading::MainMenuActiveOrInLoad = !race;
        if (race) {
            auto description = std::make_shared<TrackDescription>();
            description->RaceType = *race;
            TrackData track;
            track.Track = description;
            WorldLoading::SelectedTrack = track;
        }
        SceneController::OnSceneLoaded.SafeInvoke();
        RunFrames(60);  // the fade and the change
    }
    // The loudness of what is heard over a second, in decibels of full scale.
    static float LevelDb() {
        Engine::Audio::BeginCapture();
        RunFrames(50);
        const std::vector<float> samples = Engine::Audio::EndCapture();
        double sum = 0;
        for (float s : samples)
            sum += static_cast<double>(s) * s;
        const double rms = samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
        return static_cast<float>(20 * std::log10(rms + 1e-9));
    }
    static MusicController& Music() {
        MusicController::Init();
        MusicController& music = *MusicController::Instance.Get();
        for (int i = 0; i < 20 && !music.IsSetUp(); ++i)
            RunFrames(1);
        return music;
    }
};

TEST_F(MusicControllerTest, MenuRaceAndDriftEachPlayTheirOwnTrackAtTheMusicVolume) {
    MusicController& music = Music();
    ASSERT_TRUE(music.IsSetUp());
    EXPECT_EQ(music.CurrentMusic, "event:/Music/Menu");
    const float menu = LevelDb();
    EXPECT_GT(menu, -40.0f) << "the menu music is heard";

    Enter(RaceTag::race);
    EXPECT_TRUE(music.CurrentMusic == "event:/Music/Race" || music.CurrentMusic == "event:/Music/Drift")
        << music.CurrentMusic;
    EXPECT_GT(LevelDb(), -40.0f);

    Enter(RaceTag::drift);
    EXPECT_EQ(music.CurrentMusic, "event:/Music/Drift");
    EXPECT_TRUE(music.EventEmitter->IsPlaying());
    const float full = LevelDb();
    EXPECT_GT(full, -40.0f);

    Enter(std::nullopt);
    EXPECT_EQ(music.CurrentMusic, "event:/Music/Menu");

    // The volume setting scales what is heard; at 0 the music stops, and it starts the track again from
    // its beginning when raised, so that each level below is of the same passage.
    auto* volume = SettingsProfile::Sound::MusicVolume();
    ASSERT_NE(volume, nullptr);
    const float at = volume->Value();
    volume->SetValue(0);
    EXPECT_FALSE(music.EventEmitter->IsPlaying());
    EXPECT_LT(LevelDb(), -80.0f);
    volume->SetValue(at);
    EXPECT_TRUE(music.EventEmitter->IsPlaying());
    const float loud = LevelDb();
    volume->SetValue(0);
    volume->SetValue(at / 4);
    const float quiet = LevelDb();
    EXPECT_NEAR(loud - quiet, 12.0f, 1.0f) << "a quarter of the volume, 12 dB down";
    EXPECT_EQ(music.CurrentMusic, "event:/Music/Menu");
}

}  // namespace
