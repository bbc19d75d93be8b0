#pragma once
// A race heard through the loopback output: the mix as a WAV file and its spectrogram as a picture, with the
// player's expected firing frequency drawn over it and a strip below that shows when the tyres slide.

#include <filesystem>
#include <string>
#include <vector>

namespace Playtest {

struct SoundTrack {
    std::vector<float> stereo;  // interleaved, unlimited floats
    int sampleRate = 48000;
    std::vector<float> firingHz;       // per column of 20 ms: the player's engine firing frequency
    std::vector<float> slip;           // per column: the player's largest normalised tyre slip
    std::vector<float> reverb;         // per column: the level of the room effect
    int pauseFrom = -1, pauseTo = -1;  // columns of a pause, if any
};

struct SoundFigures {
    double seconds = 0;
    float peak = 0;           // largest absolute sample
    long clippedSamples = 0;  // samples beyond full scale
    // Columns where the engine fires: the share whose loudest bin near the firing frequency lies within
    // 6 % of it (the sound's pitch follows the rpm), of those heard.
    int pitchColumns = 0;
    float pitchMatch = 0;
    float slidingLevelDb = 0, grippingLevelDb = 0;  // 1.5..4 kHz (tyre squeal) while sliding and not
    float reverbSeconds = 0;                        // with the room effect on
    float pausePeak = 0;                            // largest sample from 0.2 s into a pause to its end
};

// Writes FILE.wav and FILE.png (the spectrogram); false with `error` when a file cannot be written.
bool WriteSoundReport(const std::filesystem::path& wav, const SoundTrack& track, SoundFigures& figures,
                      std::string& error);

}  // namespace Playtest
