/*
 * Sine tones written to disk and events described in code drive the audio engine frame by frame,
 * and the results are read from play states, voice counts and captured samples. Silent output
 * serves the tests of time and state, while Loopback serves those that measure the mix or the
 * reverb. In each playback test the output is chosen first, then a bank is loaded, and after that
 * events are played from it. Output and content root are process-wide, so the fixture puts both
 * back for the next test.
 */
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/EventEmitter.h"
#include "engine/audio/WaveFile.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>

using namespace Engine;

namespace {

// A content folder of its own with a half-second tone, and a bank built in code.
class AudioTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        RegisterAudioTypes();
        // Saved before it is replaced, so TearDown can restore it.
        previousRoot_ = Assets::ContentRoot();
        Assets::SetContentRoot(TempDir());
        std::filesystem::create_directories(TempDir() / "Sounds");
        // At 48000 samples a second this gives 24000 frames, and the blip below gives 4800. The
        // time and voice checks of the tests rest on these lengths.
        WriteTone("Sounds/Tone.wav", 0.5f, 440);
        WriteTone("Sounds/Blip.wav", 0.1f, 1000);
    }
    void TearDown() override {
        // A test may have switched to Loopback, so the output goes back to Silent before the
        // content root changes.
        Audio::Init(AudioOutput::Silent);
        Assets::SetContentRoot(previousRoot_);
        RuntimeTest::TearDown();
    }

    // Writes a mono sine with a peak of 0.5, whose mean square is 0.5 * 0.5 / 2 = 0.125. The
    // loudness limits in the capture test can be judged against that number.
    void WriteTone(const std::string& address, float seconds, float hz) {
        WaveData wave;
        wave.SampleRate = 48000;
        wave.Channels = 1;
        const int frames = static_cast<int>(seconds * 48000);
        for (int i = 0; i < frames; ++i)
            wave.Samples.push_back(0.5f * std::sin(2 * std::numbers::pi_v<float> * hz * i / 48000.0f));
        std::string error;
        ASSERT_TRUE(WriteWave(TempDir() / address, wave, error)) << error;
    }

    static AudioLayerDescription Layer(std::string sound, bool loop) {
        AudioLayerDescription layer;
        layer.Sound = std::move(sound);
        layer.Loop = loop;
        return layer;
    }

    // event:/Once (the tone once, pitch by "Rate"), event:/Loop (tone looping, volume by "Level", a blip
    // on each rise of "Bang"), event:/Room (a reverb zone).
    static void LoadTestBank(bool is3D = true) {
        AudioBank bank;
        AudioEventDescription once;
        once.Path = "event:/Once";
        once.Is3D = is3D;
        // After the name come the lowest, the highest and the starting value. Rate therefore
        // starts at 1, which plays the tone at its own speed.
        once.Parameters.push_back({"Rate", 0.5f, 4, 1});
        once.Layers.push_back(Layer("Sounds/Tone.wav", false));
        // The straight line from (0, 0) to (4, 4) makes the pitch equal to Rate, so a Rate of 2
        // halves the playing time.
        once.Layers[0].PitchBy.push_back({"Rate", AnimationCurve::Linear({{0, 0}, {4, 4}})});
        bank.Events.push_back(once);
        AudioEventDescription loop;
        loop.Path = "event:/Loop";
        loop.Is3D = is3D;
        loop.Parameters.push_back({"Level", 0, 1, 1});
        loop.Parameters.push_back({"Bang", 0, 1, 0});
        loop.Layers.push_back(Layer("Sounds/Tone.wav", true));
        // In the same way the volume equals Level, which starts at 1, so the loop is at full
        // volume unless a test lowers it.
        loop.Layers[0].VolumeBy.push_back({"Level", AnimationCurve::Linear({{0, 0}, {1, 1}})});
        loop.Layers.push_back(Layer("Sounds/Blip.wav", false));
        // A layer with a trigger stays quiet when the event starts and adds a voice when "Bang"
        // rises.
        loop.Layers[1].Trigger = "Bang";
        bank.Events.push_back(loop);
        AudioEventDescription room;
        room.Path = "event:/Room";
        room.MinDistance = 10;
        room.MaxDistance = 40;
        // This event has no layers, hence no sound of its own; having a reverb description is what
        // makes it a zone.
        room.Reverb = AudioReverbDescription{};
        bank.Events.push_back(room);
        Audio::LoadBank(bank);
    }

    // Mean square of each channel of a capture.
    static std::pair<double, double> Power(const std::vector<float>& stereo) {
        double left = 0, right = 0;
        // Samples alternate left and right, so the step is two. The i + 1 test drops a last sample
        // without a partner.
        for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
            left += stereo[i] * stereo[i];
            right += stereo[i + 1] * stereo[i + 1];
        }
        // The lower bound of 1 avoids a division by zero: an empty capture gives a power of 0 on
        // both sides.
        const double frames = std::max<double>(1, stereo.size() / 2.0);
        return {left / frames, right / frames};
    }

private:
    std::filesystem::path previousRoot_;
};

TEST_F(AudioTest, WaveFilesRoundTripAndBadFilesNameThemselves) {
    WaveData wave;
    std::string error;
    ASSERT_TRUE(ReadWave(TempDir() / "Sounds/Tone.wav", wave, error)) << error;
    EXPECT_EQ(wave.SampleRate, 48000);
    EXPECT_EQ(wave.Channels, 1);
    EXPECT_EQ(wave.Frames(), 24000);
    // Frame 12 lies 440 * 12 / 48000 = 0.11 of a cycle into the tone, where the value is about
    // 0.319. A sample away from zero also shows an error in scale.
    EXPECT_NEAR(wave.Samples[12], 0.5f * std::sin(2 * std::numbers::pi_v<float> * 440 * 12 / 48000.0f),
                1e-4f);
    WaveInfo info;
    ASSERT_TRUE(ReadWaveInfo(TempDir() / "Sounds/Tone.wav", info, error)) << error;
    EXPECT_EQ(info.SampleRate, 48000);
    EXPECT_EQ(info.Channels, 1);
    EXPECT_EQ(info.Frames, 24000);

    // Both readers refuse the same damage with the same words, naming the file.
    std::string whole;
    {
        // Binary mode keeps the bytes as they are, and the enclosing block closes the file before
        // it is used further.
        std::ifstream in(TempDir() / "Sounds/Tone.wav", std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string cut = whole.substr(0, whole.size() - 100);  // the data chunk runs past the end
    for (const std::string& bytes : {std::string("not a sound"), cut}) {
        // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
        // closed before the readers open it.
        std::ofstream(TempDir() / "bad.wav", std::ios::binary) << bytes;
        std::string waveError, infoError;
        EXPECT_FALSE(ReadWave(TempDir() / "bad.wav", wave, waveError));
        EXPECT_FALSE(ReadWaveInfo(TempDir() / "bad.wav", info, infoError));
        EXPECT_NE(waveError.find("bad.wav"), std::string::npos);
        EXPECT_EQ(waveError, infoError);
    }
}

TEST_F(AudioTest, SilentInstancesKeepTimePitchAndBusPause) {
    Audio::Init(AudioOutput::Silent);
    LoadTestBank();
    EventInstance once = Audio::CreateInstance("event:/Once");
    ASSERT_TRUE(once.IsValid());
    once.Start();
    RunFrames(24, 0.02);  // 0.48 s of a 0.5 s tone
    EXPECT_TRUE(once.IsPlaying());
    // Now 26 * 0.02 = 0.52 s have passed, just beyond the tone's end. The two checks together pin
    // the length to within two frames.
    RunFrames(2, 0.02);
    EXPECT_FALSE(once.IsPlaying());

    // Twice the pitch: over in half the time.
    once.SetParameter("Rate", 2);
    // Starting an instance that has ended plays it again from the beginning.
    once.Start();
    // 13 * 0.02 = 0.26 s, just over the 0.25 s that the tone lasts at double pitch.
    RunFrames(13, 0.02);
    EXPECT_FALSE(once.IsPlaying());

    // A paused bus freezes the instance; time on other buses goes on.
    once.SetParameter("Rate", 1);
    once.Start();
    Audio::GetBus(Audio::GameBus).SetPaused(true);
    // A whole second, twice the length of the tone, must not count while the bus is paused.
    RunFrames(50, 0.02);
    EXPECT_TRUE(once.IsPlaying());
    Audio::GetBus(Audio::GameBus).SetPaused(false);
    RunFrames(26, 0.02);
    EXPECT_FALSE(once.IsPlaying());
}

TEST_F(AudioTest, ParametersClampResolveByNameAndTriggerOnRise) {
    Audio::Init(AudioOutput::Silent);
    LoadTestBank();
    EventInstance loop = Audio::CreateInstance("event:/Loop");
    EXPECT_FALSE(loop.FindParameter("Missing").IsValid());
    // An id depends on the name alone, so code can make one without asking an instance.
    EXPECT_EQ(loop.FindParameter("Bang"), ParameterId::FromName("Bang"));
    EXPECT_FALSE(loop.SetParameter("Missing", 1));
    // Level ranges from 0 to 1, so 7 is stored as 1.
    loop.SetParameter("Level", 7);
    EXPECT_FLOAT_EQ(loop.GetParameter(ParameterId::FromName("Level")), 1);

    // A trigger fires only while playing and only on a rise from 0 or less.
    loop.SetParameter("Bang", 1);
    // Back to 0 before the start, so the instance begins without a pending rise. The single voice
    // counted below is the looping tone.
    loop.SetParameter("Bang", 0);
    loop.Start();
    RunFrames(1);
    EXPECT_EQ(Audio::VoiceCount(), 1);
    loop.SetParameter("Bang", 0.5f);
    // From 0.5 to 0.8 is no rise from 0, so these two calls add one blip and not two.
    loop.SetParameter("Bang", 0.8f);
    EXPECT_EQ(Audio::VoiceCount(), 2);
    loop.SetParameter("Bang", 0);
    // A new rise adds a voice even though the first blip still sounds. No frame runs in between,
    // so SetParameter itself must start the voice.
    loop.SetParameter("Bang", 1);
    EXPECT_EQ(Audio::VoiceCount(), 3);
    RunFrames(10);  // the blips end, the loop goes on
    EXPECT_EQ(Audio::VoiceCount(), 1);
    EXPECT_TRUE(loop.IsPlaying());

    LogCapture log;
    EXPECT_FALSE(Audio::CreateInstance("event:/Nowhere").IsValid());
    EXPECT_FALSE(Audio::CreateInstance("").IsValid());
    // Both creations give an invalid instance, yet exactly one warning in total is expected.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AudioTest, LoopbackMixesPansMutesAndHearsTheNearerListener) {
    Audio::Init(AudioOutput::Loopback);
    // Without Loopback there would be no samples to measure, so the test stops here.
    ASSERT_EQ(Audio::Output(), AudioOutput::Loopback);
    LoadTestBank();
    GameObject& player1 = GameObject::Create("Player1");
    player1.AddComponent<AudioListener>();
    GameObject& player2 = GameObject::Create("Player2");
    player2.GetTransform().SetPosition(Vector3(100, 0, 0));
    player2.AddComponent<AudioListener>();
    EXPECT_EQ(Audio::ListenerCount(), 2);

    // 1 m right of player 2: loud and on the right, though player 1 is 99 m away.
    EventInstance loop = Audio::CreateInstance("event:/Loop");
    loop.SetPosition(Vector3(101, 0, 0));
    loop.Start();
    // Frames run before the capture begins keep the start of the sound out of the measurement. The
    // later captures do the same after a change of mute or position.
    RunFrames(5);
    Audio::BeginCapture();
    RunFrames(10);
    const auto [left, right] = Power(Audio::EndCapture());
    // A full-volume tone has a mean square of 0.125, so 0.01 leaves room for panning and falloff
    // but not for a source heard from 99 m away.
    EXPECT_GT(right, 0.01);
    EXPECT_GT(right, 2 * left);

    // Muting the bus silences it; the instance plays on.
    Audio::GetBus(Audio::GameBus).SetMute(true);
    RunFrames(2);
    Audio::BeginCapture();
    RunFrames(10);
    const auto muted = Power(Audio::EndCapture());
    EXPECT_LT(muted.first + muted.second, 1e-8);
    EXPECT_TRUE(loop.IsPlaying());

    // Beyond the far distance of every listener: silence.
    Audio::GetBus(Audio::GameBus).SetMute(false);
    // About 502 m from both listeners, since they stand at x = 0 and x = 100.
    loop.SetPosition(Vector3(50, 0, 500));
    RunFrames(2);
    Audio::BeginCapture();
    RunFrames(10);
    const auto far = Power(Audio::EndCapture());
    EXPECT_LT(far.first + far.second, 1e-8);
}

TEST_F(AudioTest, ReverbZonesFollowTheNearestListener) {
    Audio::Init(AudioOutput::Loopback);
    LoadTestBank();
    // True as soon as the bank holds a zone, before an instance of it plays.
    EXPECT_TRUE(Audio::HasReverb());
    GameObject& player = GameObject::Create("Player");
    player.AddComponent<AudioListener>();
    EventInstance room = Audio::CreateInstance("event:/Room");
    // The listener stands at the origin, so 5 m is inside the MinDistance of 10 and the level is
    // full.
    room.SetPosition(Vector3(0, 0, 5));
    room.Start();
    RunFrames(1);
    EXPECT_FLOAT_EQ(Audio::ReverbLevel(), 1);
    room.SetPosition(Vector3(0, 0, 20));
    RunFrames(1);
    // 20 m lies between 10 and 40. A straight line between them would give 20 / 30 = 0.67, so the
    // expected 0.5 shows a fall that is steeper near the zone.
    EXPECT_NEAR(Audio::ReverbLevel(), 0.5f, 1e-4f);
    room.Stop();
    RunFrames(1);
    EXPECT_EQ(Audio::ReverbLevel(), 0);
}

TEST_F(AudioTest, EmittersFollowTheirObjectAndEndWithIt) {
    Audio::Init(AudioOutput::Silent);
    LoadTestBank();
    GameObject& object = GameObject::Create("Car");
    auto& emitter = object.AddComponent<EventEmitter>();
    emitter.Event = "event:/Loop";
    // The event starts with the object's first frame and not in AddComponent, which leaves time to
    // set the fields.
    emitter.PlayTrigger = EmitterTrigger::ObjectStart;
    emitter.StopTrigger = EmitterTrigger::ObjectDisable;
    EXPECT_TRUE(emitter.SetParameter("Level", 0.25f));  // kept for when it plays
    RunFrames(1);
    ASSERT_TRUE(emitter.IsPlaying());
    EXPECT_FLOAT_EQ(emitter.GetParameter(ParameterId::FromName("Level")), 0.25f);
    object.GetTransform().SetPosition(Vector3(3, 4, 5));
    RunFrames(1);
    EXPECT_EQ(emitter.Instance().Position(), Vector3(3, 4, 5));

    // Disabling stops the event within the call; no frame has to run first.
    object.SetActive(false);
    EXPECT_FALSE(emitter.IsPlaying());
    object.SetActive(true);
    emitter.Play();
    emitter.SetEvent("event:/Once");  // the old event stops; the new one waits to be played
    EXPECT_FALSE(emitter.IsPlaying());
    emitter.Play();
    // A count of 1 shows that the looping event stopped by SetEvent is really gone.
    EXPECT_EQ(Audio::PlayingInstanceCount(), 1);
    Destroy(object);
    // Destruction is checked after a frame, which gives the engine time to remove the object and
    // its emitter.
    RunFrames(1);
    EXPECT_EQ(Audio::PlayingInstanceCount(), 0);
}

TEST_F(AudioTest, BanksLoadFromContentAndRejectUnknownKeys) {
    Audio::Init(AudioOutput::Silent);
    std::ofstream(TempDir() / "Bank.asset") << R"({"type": "AudioBank", "Events": [{"Path": "event:/UI/Click",
        "Bus": "bus:/UI", "Is3D": false, "Layers": [{"Sound": "Sounds/Blip.wav"}]}]})";
    std::ofstream(TempDir() / "Bad.asset")
        << R"({"type": "AudioBank", "Events": [{"Path": "event:/X", "Lauers": []}]})";
    std::string error;
    auto bank = Assets::Load<AudioBank>("Bank.asset", &error);
    ASSERT_TRUE(bank) << error;
    Audio::LoadBank(*bank);
    // A one-shot hands back nothing that the test keeps, so it is followed through the count of
    // playing instances.
    Audio::PlayOneShot("event:/UI/Click", 1, Vector3());
    EXPECT_EQ(Audio::PlayingInstanceCount(), 1);
    Audio::GetBus(Audio::GameBus).SetPaused(true);  // another bus: no effect on the click
    RunFrames(6);
    EXPECT_EQ(Audio::PlayingInstanceCount(), 0);
    // A misspelt key must fail the load and appear in the message, instead of leaving an event
    // silently without layers.
    EXPECT_FALSE(Assets::Load<AudioBank>("Bad.asset", &error));
    EXPECT_NE(error.find("Lauers"), std::string::npos);
}

}  // namespace
