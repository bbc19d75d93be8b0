/*
 * Plays sound events by advancing voices in step with the frame and mirroring them onto the
 * output's sources. LoadBank stores event descriptions and clip lengths, CreateInstance makes an
 * instance with its own parameter values, and Start gives it one voice per untriggered layer and
 * puts it on the playing list. Update, run from the draw hook, then moves cursors, works out gain
 * and pitch and borrows sources for audible voices. Cursors run whether or not an output is open,
 * so events end on time in silence too. The functions share one state behind S().
 */
#include "engine/audio/Audio.h"

#include "engine/assets/Assets.h"
#include "engine/audio/WaveFile.h"
#include "engine/audio/detail/AlOutput.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Engine {

namespace Detail {

// A sound of a bank. Its length is read with the bank; its samples only when it is first heard on an open
// output, straight into the output's buffer, so no decoded copy stays on our side. Long sounds (the music)
// give their buffer back once nothing plays them.
struct AudioClip {
    std::string Address;
    WaveInfo Info;
    unsigned Buffer = 0;
    bool Unreadable = false;  // its samples failed to load once; warned about then
};

struct AudioVoice {
    // Points into the Description that the owning instance keeps alive, so it outlives an unloaded
    // bank.
    const AudioLayerDescription* Layer = nullptr;
    std::shared_ptr<AudioClip> Clip;
    double Cursor = 0;  // s into the clip
    bool HasSource = false;
    unsigned Source = 0;
    bool Ended = false;
};

struct AudioInstance {
    std::shared_ptr<const AudioEventDescription> Description;
    // One value per parameter of the description, in the same order; ParameterIndex gives the
    // place in both.
    std::vector<float> Parameters;
    float Volume = 1;
    bool Playing = false;
    bool Released = false;
    Vector3 Position;
    Handle<GameObject> Followed;
    std::vector<AudioVoice> Voices;
};

}  // namespace Detail

namespace {

using Detail::AudioClip;
using Detail::AudioInstance;
using Detail::AudioVoice;

struct Listener {
    Vector3 Position;
    Quaternion Rotation;
};

struct State {
    AudioOutput Output = AudioOutput::Silent;
    int SampleRate = 48000;
    Detail::AlOutput Al;
    std::map<std::string, std::shared_ptr<const AudioEventDescription>, std::less<>> Events;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> Clips;
    std::vector<std::shared_ptr<AudioClip>> LongClips;
    // Owns started instances, so a one-shot whose handle was released plays on until Update drops
    // it.
    std::vector<std::shared_ptr<AudioInstance>> Playing;  // in start order
    std::vector<std::unique_ptr<AudioBus>> Buses;
    std::vector<Handle<GameObject>> Listeners;
    bool Hooked = false;
    bool Capturing = false;
    std::vector<float> Capture;
    double RenderOwed = 0;  // frames of output not yet mixed
    float ReverbLevel = 0;
};

State& S() {
    static State state;
    return state;
}

bool Audible() {
    return S().Output != AudioOutput::Silent && S().Al.IsOpen();
}

void AddDefaultBuses() {
    for (std::string_view path : {Audio::GameBus, Audio::UIBus, Audio::MusicBus})
        Audio::GetBus(path);
}

// Sounds at least this long keep their buffer only while they play.
constexpr double kLongClipSeconds = 20.0;

// Each address is read once and its clip shared by the layers that name it. A failure is not
// remembered, so a missing file is tried, and warned about, again at the next request.
std::shared_ptr<AudioClip> LoadClip(const std::string& address) {
    auto& clips = S().Clips;
    if (auto found = clips.find(address); found != clips.end())
        return found->second;
    auto clip = std::make_shared<AudioClip>();
    clip->Address = address;
    std::string error;
    if (!ReadWaveInfo(Assets::ContentRoot() / address, clip->Info, error)) {
        Log::Warning("Sound {0} cannot be loaded: {1}", address, error);
        return nullptr;
    }
    if (clip->Info.Seconds() >= kLongClipSeconds)
        S().LongClips.push_back(clip);
    clips.emplace(address, clip);
    return clip;
}

// The output's buffer of a clip, made from its file on first use; 0 when silent or unreadable.
unsigned BufferOf(AudioClip& clip) {
    // Returns the buffer already made, or 0 when there is none and none can be made. Without an
    // output a clip is not marked unreadable, so it is tried again once one opens.
    if (clip.Buffer != 0 || clip.Unreadable || !Audible())
        return clip.Buffer;
    WaveData wave;
    std::string error;
    if (!ReadWave(Assets::ContentRoot() / clip.Address, wave, error)) {
        Log::Warning("Sound {0} cannot be loaded: {1}", clip.Address, error);
        clip.Unreadable = true;
        return 0;
    }
    clip.Buffer = S().Al.MakeBuffer(wave);
    return clip.Buffer;
}

// Gives back the buffers of long clips that no voice holds any more.
void ReleaseIdleLongClips() {
    for (const auto& clip : S().LongClips) {
        // The two owners counted here hold the clip for good, so a third means a voice. A clip
        // that loses its buffer is read from its file again when next heard.
        if (clip->Buffer != 0 && clip.use_count() <= 2) {  // the clip table and this list
            S().Al.DeleteBuffer(clip->Buffer);
            clip->Buffer = 0;
        }
    }
}

// Multiplies the curves together, each read at the current value of its parameter. No curves give
// 1, and a curve naming a parameter the event lacks is skipped, so it changes nothing. Curves that
// yield 0.5 and 0.8 give 0.4.
float Evaluate(const std::vector<AudioModulation>& curves, const AudioInstance& instance) {
    float factor = 1;
    for (const AudioModulation& m : curves) {
        const int index = instance.Description->ParameterIndex(ParameterId::FromName(m.Parameter));
        if (index >= 0)
            factor *= m.Curve.Evaluate(instance.Parameters[static_cast<std::size_t>(index)]);
    }
    return factor;
}

// Gives the source back and marks the voice, but leaves it in the list, since UpdateInstance calls
// this while looping over that list and removes ended voices afterwards.
void StopVoice(AudioVoice& voice) {
    if (voice.HasSource)
        S().Al.ReleaseSource(voice.Source);
    voice.HasSource = false;
    voice.Ended = true;
}

void AddVoice(AudioInstance& instance, const AudioLayerDescription& layer) {
    auto clip = LoadClip(layer.Sound);
    if (!clip || clip->Info.Frames == 0)
        return;
    AudioVoice voice;
    voice.Layer = &layer;
    voice.Clip = std::move(clip);
    instance.Voices.push_back(std::move(voice));
}

void StopInstance(AudioInstance& instance) {
    for (AudioVoice& voice : instance.Voices)
        StopVoice(voice);
    instance.Voices.clear();
    instance.Playing = false;
}

// Full volume up to the near distance, falling as near/d beyond it and fading to silence over the last
// quarter before the far distance.
float Attenuation(const AudioEventDescription& d, float distance) {
    // The floor keeps the division below away from zero when an event has no near distance. With
    // near 2 and far 40, a distance of 10 gives 0.2; at 35 the fade that began at 30 is half done,
    // so 2/35 is halved to about 0.029.
    const float near = std::max(d.MinDistance, 0.01f);
    if (distance <= near)
        return 1;
    if (distance >= d.MaxDistance)
        return 0;
    const float fadeStart = d.MaxDistance * 0.75f;
    const float fade =
        distance <= fadeStart ? 1.0f : (d.MaxDistance - distance) / (d.MaxDistance - fadeStart);
    return near / distance * std::clamp(fade, 0.0f, 1.0f);
}

// The place of a point as the nearest listener hears it, in the sound library's right-handed frame.
Vector3 Heard(const std::vector<Listener>& listeners, Vector3 position, float& distance) {
    if (listeners.empty()) {
        distance = position.Magnitude();
        return Vector3(position.x, position.y, -position.z);
    }
    const Listener* nearest = &listeners.front();
    // Squared distances are enough to compare, so one root is taken, for the winner. On a tie the
    // listener added first is kept.
    float best = (position - nearest->Position).SqrMagnitude();
    for (const Listener& l : listeners) {
        const float d = (position - l.Position).SqrMagnitude();
        if (d < best) {
            best = d;
            nearest = &l;
        }
    }
    distance = std::sqrt(best);
    const Vector3 local = Quaternion::Inverse(nearest->Rotation) * (position - nearest->Position);
    return Vector3(local.x, local.y, -local.z);  // our frame is left-handed: mirror at the listener
}

// Advances one instance by `seconds` and brings its sources into line. The cursor moves even while
// a voice has no source, so one that becomes audible later starts where it would have been by
// then.
void UpdateInstance(AudioInstance& instance, const std::vector<Listener>& listeners, float seconds) {
    const AudioEventDescription& d = *instance.Description;
    // When the followed object is gone, the handle gives null and the last position stays.
    if (GameObject* o = instance.Followed.Get())
        instance.Position = o->GetTransform().Position();
    const AudioBus& bus = Audio::GetBus(d.Bus);
    const bool paused = bus.Paused();
    float distance = 0;
    Vector3 heard;
    float attenuation = 1;
    if (d.Is3D) {
        heard = Heard(listeners, instance.Position, distance);
        attenuation = Attenuation(d, distance);
    }
    const float common = d.Volume * instance.Volume * bus.Volume() * (bus.Mute() ? 0.0f : 1.0f) * attenuation;
    for (AudioVoice& voice : instance.Voices) {
        const AudioLayerDescription& layer = *voice.Layer;
        const float pitch = std::clamp(layer.Pitch * Evaluate(layer.PitchBy, instance), 0.05f, 8.0f);
        const float gain = std::max(0.0f, common * layer.Volume * Evaluate(layer.VolumeBy, instance));
        const double length = voice.Clip->Info.Seconds();
        if (!paused) {
            voice.Cursor += static_cast<double>(seconds) * pitch;
            if (voice.Cursor >= length) {
                if (layer.Loop && length > 0) {
                    // fmod rather than a restart keeps the overshoot: in a 2 s loop, 1.9 s plus
                    // 0.2 s at pitch 1.5 makes 2.2 and goes on at 0.2. A step longer than the
                    // whole loop is handled too.
                    voice.Cursor = std::fmod(voice.Cursor, length);
                } else {
                    StopVoice(voice);
                    continue;
                }
            }
        }
        if (!Audible())
            continue;
        // A source is taken only for a voice that can be heard, and the file is read no earlier.
        // If no source is to be had, the voice keeps its cursor and asks again next frame. A voice
        // whose gain later drops to 0 keeps the source it has.
        if (!voice.HasSource && gain > 0 && !paused && BufferOf(*voice.Clip) &&
            S().Al.AcquireSource(voice.Source)) {
            voice.HasSource = true;
            S().Al.Play(voice.Source, voice.Clip->Buffer, layer.Loop, static_cast<float>(voice.Cursor),
                        d.Is3D && d.Bus == Audio::GameBus);
        }
        if (voice.HasSource) {
            S().Al.Set(voice.Source, gain, pitch, d.Is3D ? heard : Vector3());
            S().Al.SetPaused(voice.Source, paused);
        }
    }
    std::erase_if(instance.Voices, [](const AudioVoice& v) { return v.Ended; });
    // A looping event with no voices left, such as one that only carries reverb, stays on until
    // stopped. Others end here, including one whose layers all wait for a trigger that has not
    // come.
    if (instance.Voices.empty() && !d.IsLooping())
        instance.Playing = false;
}

void FrameHook() {
    Audio::Update(Time::UnscaledDeltaTime());
}

}  // namespace

// --- ParameterId and descriptions ---

ParameterId ParameterId::FromName(std::string_view name) {
    if (name.empty())
        return {};
    // 32-bit FNV-1a. A hash of 0 is turned into 1 so that a named parameter never gets the id 0.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return {hash == 0 ? 1u : hash};
}

// Tells whether the event lasts until stopped. A looping layer behind a trigger does not count, as
// the event may end before that layer is ever started.
bool AudioEventDescription::IsLooping() const {
    if (Reverb)
        return true;
    return std::any_of(Layers.begin(), Layers.end(),
                       [](const auto& l) { return l.Loop && l.Trigger.empty(); });
}

int AudioEventDescription::ParameterIndex(ParameterId id) const {
    if (!id.IsValid())
        return -1;
    for (std::size_t i = 0; i < Parameters.size(); ++i) {
        if (ParameterId::FromName(Parameters[i].Name) == id)
            return static_cast<int>(i);
    }
    return -1;
}

// --- EventInstance ---

const AudioEventDescription* EventInstance::Description() const {
    return data_ ? data_->Description.get() : nullptr;
}

void EventInstance::Start() {
    if (!data_)
        return;
    StopInstance(*data_);
    for (const AudioLayerDescription& layer : data_->Description->Layers) {
        if (layer.Trigger.empty())
            AddVoice(*data_, layer);
    }
    data_->Playing = true;
    auto& playing = S().Playing;
    // Start may follow Stop before an Update has cleared the list, so the instance can still be on
    // it; a second entry would advance it twice per frame.
    if (std::find(playing.begin(), playing.end(), data_) == playing.end())
        playing.push_back(data_);
}

void EventInstance::Stop() {
    if (data_)
        StopInstance(*data_);
}

bool EventInstance::IsPlaying() const {
    return data_ && data_->Playing;
}

ParameterId EventInstance::FindParameter(std::string_view name) const {
    const ParameterId id = ParameterId::FromName(name);
    return data_ && data_->Description->ParameterIndex(id) >= 0 ? id : ParameterId{};
}

bool EventInstance::SetParameter(ParameterId id, float value) {
    if (!data_)
        return false;
    const AudioEventDescription& d = *data_->Description;
    const int index = d.ParameterIndex(id);
    if (index < 0)
        return false;
    const AudioParameterDescription& p = d.Parameters[static_cast<std::size_t>(index)];
    float& stored = data_->Parameters[static_cast<std::size_t>(index)];
    const float previous = stored;
    // min and max accept limits given the wrong way round, and NaN or infinity falls back to the
    // parameter's default.
    stored =
        std::isfinite(value) ? std::clamp(value, std::min(p.Min, p.Max), std::max(p.Min, p.Max)) : p.Default;
    // Only the step from 0 or below to above 0 fires a trigger: 0 to 0.3 starts the layers, 0.3 to
    // 0.8 does not, and the value has to return to 0 first. While the event is stopped, the value
    // is stored and nothing starts.
    if (data_->Playing && previous <= 0 && stored > 0) {
        for (const AudioLayerDescription& layer : d.Layers) {
            if (!layer.Trigger.empty() && layer.Trigger == p.Name)
                AddVoice(*data_, layer);
        }
    }
    return true;
}

bool EventInstance::SetParameter(std::string_view name, float value) {
    return SetParameter(ParameterId::FromName(name), value);
}

float EventInstance::GetParameter(ParameterId id) const {
    if (!data_)
        return 0;
    const int index = data_->Description->ParameterIndex(id);
    return index < 0 ? 0.0f : data_->Parameters[static_cast<std::size_t>(index)];
}

float EventInstance::Volume() const {
    return data_ ? data_->Volume : 0.0f;
}

void EventInstance::SetVolume(float volume) {
    if (data_)
        data_->Volume = std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
}

void EventInstance::SetPosition(Vector3 position) {
    if (data_)
        data_->Position = position;
}

Vector3 EventInstance::Position() const {
    return data_ ? data_->Position : Vector3();
}

void EventInstance::Follow(Handle<GameObject> object) {
    if (!data_)
        return;
    data_->Followed = object;
    if (GameObject* o = object.Get())
        data_->Position = o->GetTransform().Position();
}

// Lets go of the handle without stopping the sound; the playing list keeps it until it ends.
void EventInstance::Release() {
    if (data_)
        data_->Released = true;
    data_.reset();
}

// --- AudioBus ---

void AudioBus::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

// --- Audio ---

void Audio::Init(AudioOutput output, int sampleRate) {
    // Can be called again to switch outputs: events, buses, listeners and clip lengths stay, while
    // sounds stop and buffers are remade on demand.
    State& s = S();
    // Voices give their sources back before the buffers go, and the buffers go before the output
    // that made them is closed.
    for (auto& instance : s.Playing)
        StopInstance(*instance);
    s.Playing.clear();
    for (auto& [address, clip] : s.Clips) {
        s.Al.DeleteBuffer(clip->Buffer);
        clip->Buffer = 0;
    }
    s.Al.Close();
    s.SampleRate = sampleRate > 0 ? sampleRate : 48000;
    s.Output = AudioOutput::Silent;
    if (output != AudioOutput::Silent) {
        std::string error;
        if (s.Al.Open(output, s.SampleRate, error)) {
            s.Output = output;
        } else {
            Log::Warning("No sound output ({0}); sounds stay silent", error);
        }
    }
    for (auto& [address, clip] : s.Clips)
        clip->Unreadable = false;
    s.RenderOwed = 0;
    AddDefaultBuses();
    // Hooks stay installed across later calls; adding them again would run Update several times a
    // frame.
    if (!s.Hooked) {
        s.Hooked = true;
        Runtime::DrawHook().Add(&FrameHook);
        Runtime::ResetHook().Add([] { Audio::Reset(); });
    }
}

void Audio::Shutdown() {
    Init(AudioOutput::Silent);
}

AudioOutput Audio::Output() {
    return S().Output;
}

bool Audio::IsAudible() {
    return Audible();
}

bool Audio::HasReverb() {
    return Audible() && S().Al.HasReverb();
}

int Audio::SampleRate() {
    return S().SampleRate;
}

void Audio::LoadBank(const AudioBank& bank) {
    for (const AudioEventDescription& event : bank.Events) {
        // Instances share this copy rather than the caller's bank. Loading an event under the same
        // path replaces the entry, and instances already made go on with the old one.
        auto copy = std::make_shared<const AudioEventDescription>(event);
        for (const AudioLayerDescription& layer : copy->Layers)
            LoadClip(layer.Sound);
        S().Events[event.Path] = std::move(copy);
    }
}

void Audio::UnloadAllBanks() {
    S().Events.clear();
}

const AudioEventDescription* Audio::FindEvent(std::string_view path) {
    const auto found = S().Events.find(path);
    return found == S().Events.end() ? nullptr : found->second.get();
}

EventInstance Audio::CreateInstance(std::string_view path) {
    if (path.empty())
        return {};
    const auto found = S().Events.find(path);
    if (found == S().Events.end()) {
        Log::Warning("Sound event {0} not found", path);
        return {};
    }
    auto data = std::make_shared<AudioInstance>();
    data->Description = found->second;
    for (const AudioParameterDescription& p : data->Description->Parameters)
        data->Parameters.push_back(p.Default);
    return EventInstance(std::move(data));
}

void Audio::PlayOneShot(std::string_view path, float volume, Vector3 position) {
    EventInstance instance = CreateInstance(path);
    if (!instance.IsValid())
        return;
    instance.SetVolume(volume);
    instance.SetPosition(position);
    instance.Start();
    instance.Release();
}

// Creates the bus when the path is new. The reference holds while other buses are added, but only
// until Reset, which discards the buses.
AudioBus& Audio::GetBus(std::string_view path) {
    auto& buses = S().Buses;
    for (auto& bus : buses) {
        if (bus->Path() == path)
            return *bus;
    }
    buses.push_back(std::make_unique<AudioBus>(std::string(path)));
    return *buses.back();
}

void Audio::AddListener(Handle<GameObject> object) {
    auto& listeners = S().Listeners;
    if (object && std::find(listeners.begin(), listeners.end(), object) == listeners.end())
        listeners.push_back(object);
}

void Audio::RemoveListener(Handle<GameObject> object) {
    std::erase(S().Listeners, object);
}

int Audio::ListenerCount() {
    std::erase_if(S().Listeners, [](const Handle<GameObject>& h) { return !h; });
    return static_cast<int>(S().Listeners.size());
}

void Audio::Update(float realSeconds) {
    State& s = S();
    // A negative, NaN or infinite frame time counts as 0, so cursors never run backwards.
    const float seconds = std::isfinite(realSeconds) ? std::max(realSeconds, 0.0f) : 0.0f;
    std::vector<Listener> listeners;
    std::erase_if(s.Listeners, [](const Handle<GameObject>& h) { return !h; });
    for (const Handle<GameObject>& h : s.Listeners)
        listeners.push_back({h->GetTransform().Position(), h->GetTransform().Rotation()});
    // A copy: nothing here starts instances, but an instance held only by this list may end.
    const auto playing = s.Playing;
    const AudioReverbDescription* reverb = nullptr;
    float reverbLevel = 0;
    for (const auto& instance : playing) {
        if (!instance->Playing)
            continue;
        UpdateInstance(*instance, listeners, seconds);
        const AudioEventDescription& d = *instance->Description;
        // One reverb sounds at a time: the one with the highest level at the listener wins, and on
        // a tie the one started first. If none is above 0, the output gets a null reverb at level
        // 0.
        if (d.Reverb && instance->Playing) {
            float distance = 0;
            Heard(listeners, instance->Position, distance);
            const float level =
                std::clamp(d.Volume * instance->Volume * Attenuation(d, distance), 0.0f, 1.0f);
            if (level > reverbLevel) {
                reverbLevel = level;
                reverb = &*d.Reverb;
            }
        }
    }
    std::erase_if(s.Playing, [](const auto& i) { return !i->Playing; });
    if (Audible())
        ReleaseIdleLongClips();
    s.ReverbLevel = reverbLevel;
    if (Audible())
        s.Al.SetReverb(reverb, reverbLevel);
    if (s.Output == AudioOutput::Loopback && Audible()) {
        // The loopback output is mixed by hand, as many frames as time has passed. At 48000 Hz,
        // 0.0101 s owes 484.8 frames: 484 are mixed and 0.8 is carried over, so rounding does not
        // add up to drift.
        s.RenderOwed += static_cast<double>(seconds) * s.SampleRate;
        const int frames = static_cast<int>(s.RenderOwed);
        s.RenderOwed -= frames;
        if (s.Capturing) {
            s.Al.Render(frames, s.Capture);
        } else {
            std::vector<float> discard;
            s.Al.Render(frames, discard);
        }
    }
}

void Audio::BeginCapture() {
    S().Capturing = true;
    S().Capture.clear();
}

std::vector<float> Audio::EndCapture() {
    S().Capturing = false;
    return std::exchange(S().Capture, {});
}

int Audio::PlayingInstanceCount() {
    return static_cast<int>(
        std::count_if(S().Playing.begin(), S().Playing.end(), [](const auto& i) { return i->Playing; }));
}

int Audio::VoiceCount() {
    int count = 0;
    for (const auto& i : S().Playing)
        count += static_cast<int>(i->Voices.size());
    return count;
}

float Audio::ReverbLevel() {
    return S().ReverbLevel;
}

// Empties the playing state but keeps the output open and the clips with their buffers. Default
// buses are made anew, so volumes set earlier are lost.
void Audio::Reset() {
    State& s = S();
    for (auto& instance : s.Playing)
        StopInstance(*instance);
    s.Playing.clear();
    s.Listeners.clear();
    s.Events.clear();
    s.Buses.clear();
    AddDefaultBuses();
    s.Capturing = false;
    s.Capture.clear();
    s.ReverbLevel = 0;
    if (Audible())
        s.Al.SetReverb(nullptr, 0);
}

}  // namespace Engine
