#pragma once
// The OpenAL side of the sound layer, kept behind plain types so that no header shows the library. The
// listener stays at the origin facing forward; callers give each source its place relative to the listener
// that hears it, already mirrored into the library's right-handed frame.

#include "engine/audio/AudioEvent.h"
#include "engine/math/Vector.h"

#include <string>
#include <vector>

namespace Engine {
struct WaveData;
enum class AudioOutput;
}  // namespace Engine

namespace Engine::Detail {

class AlOutput {
public:
    AlOutput() = default;
    AlOutput(const AlOutput&) = delete;
    AlOutput& operator=(const AlOutput&) = delete;
    ~AlOutput() { Close(); }

    // Device or Loopback; false with `error` when it cannot be opened.
    bool Open(AudioOutput output, int sampleRate, std::string& error);
    void Close();
    bool IsOpen() const { return context_ != nullptr; }
    bool HasReverb() const { return effect_ != 0; }

    unsigned MakeBuffer(const WaveData& wave);
    void DeleteBuffer(unsigned buffer);

    // A free source, or false when all are taken.
    bool AcquireSource(unsigned& source);
    void ReleaseSource(unsigned source);
    void Play(unsigned source, unsigned buffer, bool loop, float offsetSeconds, bool reverbSend);
    void Set(unsigned source, float gain, float pitch, Vector3 position);
    void SetPaused(unsigned source, bool paused);

    // The room effect: `reverb` none or level 0 turns it off.
    void SetReverb(const AudioReverbDescription* reverb, float level);

    // Loopback only: mixes `frames` stereo frames and appends them to `out`.
    void Render(int frames, std::vector<float>& out);

private:
    void* device_ = nullptr;
    void* context_ = nullptr;
    bool loopback_ = false;
    unsigned effect_ = 0;
    unsigned slot_ = 0;
    const AudioReverbDescription* reverb_ = nullptr;
    std::vector<unsigned> free_;
    int made_ = 0;
};

}  // namespace Engine::Detail
