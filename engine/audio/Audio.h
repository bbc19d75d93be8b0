#pragma once
// The sound layer: banks of events, playing instances, three kinds of output, mixer buses and listeners.
//
// Output is a sound device when one opens, a loopback device that renders into memory for the unattended
// tools, or silence. Silent, everything still runs: instances start, advance, end and report playing on
// the same clock, so games and tests never depend on a sound card. Instances advance once a frame on real
// time (a paused bus freezes them), and one-shot layers end by their own length.
//
// Split screen has one listener per player; each source is heard relative to the listener nearest to it.

#include "engine/audio/AudioEvent.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

namespace Detail {
struct AudioInstance;
}

// One playing (or ready) copy of an event. Copies of an EventInstance share the instance; an empty one
// ignores every call.
class EventInstance {
public:
    EventInstance() = default;

    bool IsValid() const { return data_ != nullptr; }
    const AudioEventDescription* Description() const;

    // Starts from the beginning (again, when it plays).
    void Start();
    void Stop();
    bool IsPlaying() const;

    // The identifier of a parameter of this event, or all zeros when it has none of that name.
    ParameterId FindParameter(std::string_view name) const;
    // Clamped to the parameter's range; false when the event has no such parameter.
    bool SetParameter(ParameterId id, float value);
    bool SetParameter(std::string_view name, float value);
    float GetParameter(ParameterId id) const;

    float Volume() const;  // the instance's own factor, 1 at creation
    void SetVolume(float volume);

    void SetPosition(Vector3 position);
    Vector3 Position() const;
    // Takes its position from the object every frame while the object exists.
    void Follow(Handle<GameObject> object);

    // Frees the instance once it has ended (at once when it does not play).
    void Release();

private:
    friend class Audio;
    explicit EventInstance(std::shared_ptr<Detail::AudioInstance> data) : data_(std::move(data)) {}
    std::shared_ptr<Detail::AudioInstance> data_;
};

// A mixer bus: every event names one. Volume scales, mute silences, pause freezes what plays on it.
class AudioBus {
public:
    explicit AudioBus(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

private:
    std::string path_;
    float volume_ = 1;
    bool mute_ = false;
    bool paused_ = false;
};

enum class AudioOutput { Device, Loopback, Silent };

class Audio {
public:
    static constexpr std::string_view GameBus = "bus:/Game";
    static constexpr std::string_view UIBus = "bus:/UI";
    static constexpr std::string_view MusicBus = "bus:/Music";

    // Opens the output. Device falls back to silence, with one warning, when no device opens. Hooks the
    // frame (instances advance at the draw point) once. Calling it again reopens with the new output.
    static void Init(AudioOutput output = AudioOutput::Device, int sampleRate = 48000);
    // Stops everything and closes the output; banks and buses stay.
    static void Shutdown();
    static AudioOutput Output();
    // A device or loopback output is open (sounds are really mixed).
    static bool IsAudible();
    static bool HasReverb();  // room effects are available on the output
    static int SampleRate();

    // Adds a bank's events; a path already known is replaced. Reads the length of each sound at once, its
    // samples when it is first heard.
    static void LoadBank(const AudioBank& bank);
    static void UnloadAllBanks();
    // Sample data still loading: a sound's samples are read as it is first heard, so never.
    static bool IsLoadingSampleData() { return false; }
    static const AudioEventDescription* FindEvent(std::string_view path);

    // None (with a warning naming it) when the path is unknown; none without a warning when it is empty.
    static EventInstance CreateInstance(std::string_view path);
    // Plays the event once at a point with a volume; an empty path plays nothing.
    static void PlayOneShot(std::string_view path, float volume = 1, Vector3 position = {});

    // The three buses always exist; other paths are made on first use.
    static AudioBus& GetBus(std::string_view path);

    // Listeners in registration order; the first is player 1's.
    static void AddListener(Handle<GameObject> object);
    static void RemoveListener(Handle<GameObject> object);
    static int ListenerCount();

    // Advances every instance by real seconds; the frame hook calls it.
    static void Update(float realSeconds);

    // Loopback output: what was mixed since the capture began, interleaved stereo floats, unlimited (a
    // value beyond ±1 would clip on a device).
    static void BeginCapture();
    static std::vector<float> EndCapture();

    // Instances that play, and layers that sound (tests and statistics).
    static int PlayingInstanceCount();
    static int VoiceCount();
    // The room effect's current strength, 0..1.
    static float ReverbLevel();

    // Stops and forgets every instance, listener and bank; buses return to their defaults (tests).
    static void Reset();
};

}  // namespace Engine
