/*
 * Plays sounds through OpenAL, either on a sound device or into memory through a loopback device.
 * Open has to succeed first: it makes the device, the context and, where the effects extension
 * works, one reverb slot shared by the sources. MakeBuffer turns samples into a buffer. A source
 * then goes from AcquireSource through Play, Set and SetPaused to ReleaseSource, which puts it
 * back on the free list for the next sound. With a loopback device, mixing advances only when
 * Render asks for frames.
 */
#include "engine/audio/detail/AlOutput.h"

#include "engine/audio/Audio.h"
#include "engine/audio/WaveFile.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine::Detail {

namespace {

// Leaves room below the library's usual limit of 255 mono sources for whatever else mixes.
constexpr int MaxSources = 192;

// Entry points of the extensions, looked up once a context exists.
struct Efx {
    LPALGENEFFECTS GenEffects = nullptr;
    LPALDELETEEFFECTS DeleteEffects = nullptr;
    LPALEFFECTI Effecti = nullptr;
    LPALEFFECTF Effectf = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS GenSlots = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS DeleteSlots = nullptr;
    LPALAUXILIARYEFFECTSLOTI Sloti = nullptr;
    LPALAUXILIARYEFFECTSLOTF Slotf = nullptr;
};
// Shared by all AlOutput objects rather than held per object; Open fills it and Close still needs
// it to delete the slot and effect.
Efx efx;
LPALCRENDERSAMPLESSOFT renderSamples = nullptr;

template <class T>
T Proc(const char* name) {
    return reinterpret_cast<T>(alGetProcAddress(name));
}

}  // namespace

bool AlOutput::Open(AudioOutput output, int sampleRate, std::string& error) {
    Close();
    ALCdevice* device = nullptr;
    std::vector<ALCint> attributes;
    if (output == AudioOutput::Loopback) {
        // Looked up with a null device because no device exists yet; this entry point is what
        // creates one.
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        renderSamples =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!openLoopback || !renderSamples) {
            error = "the sound library offers no loopback device";
            return false;
        }
        device = openLoopback(nullptr);
        // Pairs of key and value. Render relies on the stereo float format chosen here when it
        // reserves two floats per frame.
        attributes = {ALC_FORMAT_CHANNELS_SOFT,
                      ALC_STEREO_SOFT,
                      ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,
                      ALC_FREQUENCY,
                      sampleRate,
                      ALC_HRTF_SOFT,
                      ALC_FALSE};
        loopback_ = true;
    } else {
        device = alcOpenDevice(nullptr);
    }
    if (!device) {
        error = "no sound device could be opened";
        return false;
    }
    if (alcIsExtensionPresent(device, "ALC_EXT_EFX")) {
        // One auxiliary send per source is enough, since Play only ever uses send 0.
        attributes.push_back(ALC_MAX_AUXILIARY_SENDS);
        attributes.push_back(1);
    }
    // The zero ends the attribute list; without it the library would read past the vector.
    attributes.push_back(0);
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        // The device is not yet in device_, so Close could not release it; it has to be closed
        // here.
        alcCloseDevice(device);
        error = "the sound device refused a context";
        loopback_ = false;
        return false;
    }
    device_ = device;
    context_ = context;
    alDistanceModel(AL_NONE);  // the layer attenuates by distance itself, the same with and without a device
    alListener3f(AL_POSITION, 0, 0, 0);
    // The first three numbers are the forward direction (-z), the last three the up direction
    // (+y).
    const ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};
    alListenerfv(AL_ORIENTATION, orientation);
    if (alcIsExtensionPresent(device, "ALC_EXT_EFX")) {
        efx.GenEffects = Proc<LPALGENEFFECTS>("alGenEffects");
        efx.DeleteEffects = Proc<LPALDELETEEFFECTS>("alDeleteEffects");
        efx.Effecti = Proc<LPALEFFECTI>("alEffecti");
        efx.Effectf = Proc<LPALEFFECTF>("alEffectf");
        efx.GenSlots = Proc<LPALGENAUXILIARYEFFECTSLOTS>("alGenAuxiliaryEffectSlots");
        efx.DeleteSlots = Proc<LPALDELETEAUXILIARYEFFECTSLOTS>("alDeleteAuxiliaryEffectSlots");
        efx.Sloti = Proc<LPALAUXILIARYEFFECTSLOTI>("alAuxiliaryEffectSloti");
        efx.Slotf = Proc<LPALAUXILIARYEFFECTSLOTF>("alAuxiliaryEffectSlotf");
        // The two delete functions are not needed to set up the reverb, so they are not required
        // here; Close tests each before calling it.
        if (efx.GenEffects && efx.Effecti && efx.GenSlots && efx.Sloti && efx.Slotf && efx.Effectf) {
            ALuint effect = 0, slot = 0;
            efx.GenEffects(1, &effect);
            efx.Effecti(effect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
            efx.GenSlots(1, &slot);
            // Starts silent: no room effect is heard until SetReverb raises the gain.
            efx.Slotf(slot, AL_EFFECTSLOT_GAIN, 0);
            // The ids are kept only if no call reported an error. A zero slot_ is how Play and
            // SetReverb know there is no reverb.
            if (alGetError() == AL_NO_ERROR) {
                effect_ = effect;
                slot_ = slot;
            }
        }
    }
    return true;
}

// Tears down in dependency order. Sources, slot and effect go while the context is still current,
// the slot before the effect it was given; then the context is detached and destroyed, and the
// device is closed last. Without a context it returns at once, so repeated calls and the
// destructor are harmless.
void AlOutput::Close() {
    if (!context_)
        return;
    for (unsigned source : free_)
        alDeleteSources(1, &source);
    free_.clear();
    made_ = 0;
    if (slot_ && efx.DeleteSlots)
        efx.DeleteSlots(1, &slot_);
    if (effect_ && efx.DeleteEffects)
        efx.DeleteEffects(1, &effect_);
    slot_ = effect_ = 0;
    reverb_ = nullptr;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
    context_ = device_ = nullptr;
    loopback_ = false;
}

unsigned AlOutput::MakeBuffer(const WaveData& wave) {
    if (!context_ || wave.Samples.empty())
        return 0;
    std::vector<std::int16_t> pcm(wave.Samples.size());
    // Clamping comes before scaling so that the result fits 16 bits: 1.0 gives 32767, -1.0 gives
    // -32767, and 0.5 gives 16383.5, rounded to 16384.
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(wave.Samples[i], -1.0f, 1.0f) * 32767.0f));
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes, not samples: one second of stereo at 48000 Hz is 96000 samples, so
    // 192000 bytes.
    alBufferData(buffer, wave.Channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), wave.SampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void AlOutput::DeleteBuffer(unsigned buffer) {
    if (context_ && buffer)
        alDeleteBuffers(1, &buffer);
}

// Reuses a released source if there is one and generates a new one only when the free list is
// empty. made_ counts the sources generated, not those in use, so it does not drop on release and
// caps the total at MaxSources.
bool AlOutput::AcquireSource(unsigned& source) {
    if (!context_)
        return false;
    if (free_.empty()) {
        if (made_ >= MaxSources)
            return false;
        ALuint made = 0;
        alGenSources(1, &made);
        if (alGetError() != AL_NO_ERROR)
            return false;
        ++made_;
        free_.push_back(made);
    }
    source = free_.back();
    free_.pop_back();
    return true;
}

void AlOutput::ReleaseSource(unsigned source) {
    if (!context_)
        return;
    alSourceStop(source);
    // Detaches the buffer, because OpenAL refuses to delete a buffer that a source still holds.
    alSourcei(source, AL_BUFFER, 0);
    free_.push_back(source);
}

// Expects a source from AcquireSource. Sources are recycled with their old settings, so looping,
// send and offset are all set again before playback starts.
void AlOutput::Play(unsigned source, unsigned buffer, bool loop, float offsetSeconds, bool reverbSend) {
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Makes the position given to Set count from the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // The null slot is attached explicitly when no reverb is wanted, otherwise a recycled source
    // would keep the send of its previous sound.
    if (slot_)
        alSource3i(source, AL_AUXILIARY_SEND_FILTER,
                   reverbSend ? static_cast<ALint>(slot_) : AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    alSourcef(source, AL_SEC_OFFSET, offsetSeconds);
    alSourcePlay(source);
}

// With the distance model off, the position only steers the direction of the sound; any fading
// with distance must already be in gain.
void AlOutput::Set(unsigned source, float gain, float pitch, Vector3 position) {
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    alSource3f(source, AL_POSITION, position.x, position.y, position.z);
}

void AlOutput::SetPaused(unsigned source, bool paused) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Acts only on a matching state. Resuming a source that has stopped by itself would otherwise
    // play it again from the start.
    if (paused && state == AL_PLAYING)
        alSourcePause(source);
    else if (!paused && state == AL_PAUSED)
        alSourcePlay(source);
}

void AlOutput::SetReverb(const AudioReverbDescription* reverb, float level) {
    if (!slot_)
        return;
    // Parameters are uploaded only when the pointer differs from the last one. The clamps are the
    // ranges the effect accepts; a value outside would be refused with an error.
    if (reverb && reverb != reverb_) {
        // A slot copies its effect when the effect is attached, so attach again after each change.
        efx.Effectf(effect_, AL_REVERB_DENSITY, std::clamp(reverb->Density, 0.0f, 1.0f));
        efx.Effectf(effect_, AL_REVERB_DIFFUSION, std::clamp(reverb->Diffusion, 0.0f, 1.0f));
        efx.Effectf(effect_, AL_REVERB_GAIN, std::clamp(reverb->Gain, 0.0f, 1.0f));
        efx.Effectf(effect_, AL_REVERB_GAINHF, std::clamp(reverb->GainHF, 0.0f, 1.0f));
        efx.Effectf(effect_, AL_REVERB_DECAY_TIME, std::clamp(reverb->DecayTime, 0.1f, 20.0f));
        efx.Effectf(effect_, AL_REVERB_REFLECTIONS_GAIN, std::clamp(reverb->ReflectionsGain, 0.0f, 3.16f));
        efx.Effectf(effect_, AL_REVERB_REFLECTIONS_DELAY, std::clamp(reverb->ReflectionsDelay, 0.0f, 0.3f));
        efx.Effectf(effect_, AL_REVERB_LATE_REVERB_GAIN, std::clamp(reverb->LateReverbGain, 0.0f, 10.0f));
        efx.Effectf(effect_, AL_REVERB_LATE_REVERB_DELAY, std::clamp(reverb->LateReverbDelay, 0.0f, 0.1f));
        efx.Sloti(slot_, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(effect_));
        // Kept only for the comparison above and not read through later.
        reverb_ = reverb;
    }
    // Set on every call, so level can fade without attaching the effect again. With no reverb the
    // gain drops to 0 while the effect stays loaded, ready for the same description to return.
    efx.Slotf(slot_, AL_EFFECTSLOT_GAIN, reverb ? std::clamp(level, 0.0f, 1.0f) : 0.0f);
}

void AlOutput::Render(int frames, std::vector<float>& out) {
    if (!loopback_ || frames <= 0 || !renderSamples)
        return;
    // The old size is where the new frames begin: with 100 floats in out and 480 frames, out grows
    // to 1060 and mixing writes from index 100.
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(frames) * 2);
    renderSamples(static_cast<ALCdevice*>(device_), out.data() + at, frames);
}

}  // namespace Engine::Detail
