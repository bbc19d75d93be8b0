#pragma once
// Sound events as content describes them. A bank is a JSON asset listing events by path ("event:/UI/Click");
// each event has named parameters and layers of baked WAV files. A layer plays with the event (looping or
// once) or fires once whenever a trigger parameter rises above 0; curves over parameters scale its volume and
// pitch. An event with a reverb block is a reverb zone while it plays.
//     {"type": "AudioBank", "Events": [{"Path": "event:/Env/Wind", "Parameters": [{"Name": "Speed", "Max":
//     90}],
//       "Layers": [{"Sound": "Sounds/Wind.wav", "Loop": true, "VolumeBy": [{"Parameter": "Speed",
//                   "Curve": [[0, 0], [60, 1]]}]}]}]}

#include "engine/assets/Asset.h"
#include "engine/math/AnimationCurve.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A parameter by name, the same in every event that has a parameter of that name. All zeros: none.
struct ParameterId {
    std::uint32_t Data = 0;

    static ParameterId FromName(std::string_view name);
    bool IsValid() const { return Data != 0; }
    bool operator==(const ParameterId&) const = default;
};

struct AudioParameterDescription {
    std::string Name;
    float Min = 0;
    float Max = 1;
    float Default = 0;

    template <class F>
    void Fields(F& f) {
        f("Name", Name);
        f("Min", Min);
        f("Max", Max);
        f("Default", Default);
    }
};

// A factor taken from a curve over one parameter's value.
struct AudioModulation {
    std::string Parameter;
    AnimationCurve Curve;

    template <class F>
    void Fields(F& f) {
        f("Parameter", Parameter);
        f("Curve", Curve);
    }
};

struct AudioLayerDescription {
    std::string Sound;  // WAV address below the content folder
    bool Loop = false;
    float Volume = 1;
    float Pitch = 1;
    // Empty: the layer starts with the event. Otherwise it plays once each time this parameter rises from
    // 0 or less to above 0 while the event plays.
    std::string Trigger;
    std::vector<AudioModulation> VolumeBy;  // factors multiplied into Volume
    std::vector<AudioModulation> PitchBy;   // factors multiplied into Pitch

    template <class F>
    void Fields(F& f) {
        f("Sound", Sound);
        f("Loop", Loop);
        f("Volume", Volume);
        f("Pitch", Pitch);
        f("Trigger", Trigger);
        f("VolumeBy", VolumeBy);
        f("PitchBy", PitchBy);
    }
};

// Room sound applied to the 3D game sounds while the event plays near a listener (EFX when present).
struct AudioReverbDescription {
    float DecayTime = 1.5f;  // s
    float Density = 1;
    float Diffusion = 1;
    float Gain = 0.32f;
    float GainHF = 0.89f;
    float ReflectionsGain = 0.05f;
    float ReflectionsDelay = 0.007f;  // s
    float LateReverbGain = 1.26f;
    float LateReverbDelay = 0.011f;  // s

    template <class F>
    void Fields(F& f) {
        f("DecayTime", DecayTime);
        f("Density", Density);
        f("Diffusion", Diffusion);
        f("Gain", Gain);
        f("GainHF", GainHF);
        f("ReflectionsGain", ReflectionsGain);
        f("ReflectionsDelay", ReflectionsDelay);
        f("LateReverbGain", LateReverbGain);
        f("LateReverbDelay", LateReverbDelay);
    }
};

struct AudioEventDescription {
    std::string Path;
    std::string Bus = "bus:/Game";
    bool Is3D = true;        // placed in the world; otherwise heard at the listener (music, interface)
    float MinDistance = 2;   // m: full volume up to here
    float MaxDistance = 80;  // m: silent from here
    float Volume = 1;
    std::vector<AudioParameterDescription> Parameters;
    std::vector<AudioLayerDescription> Layers;
    std::optional<AudioReverbDescription> Reverb;

    // Plays until stopped: some layer that starts with the event loops (or the event is a reverb zone).
    bool IsLooping() const;
    // Index in Parameters, or -1.
    int ParameterIndex(ParameterId id) const;

    template <class F>
    void Fields(F& f) {
        f("Path", Path);
        f("Bus", Bus);
        f("Is3D", Is3D);
        f("MinDistance", MinDistance);
        f("MaxDistance", MaxDistance);
        f("Volume", Volume);
        f("Parameters", Parameters);
        f("Layers", Layers);
        f("Reverb", Reverb);
    }
};

class AudioBank final : public Asset {
    ENGINE_ASSET(AudioBank)
public:
    std::vector<AudioEventDescription> Events;

    template <class F>
    void Fields(F& f) {
        f("Events", Events);
    }
};

}  // namespace Engine
