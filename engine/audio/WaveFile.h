#pragma once
// WAV files of 16-bit or 32-bit float PCM: reading the baked sounds, writing rendered output.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

struct WaveData {
    int SampleRate = 0;
    int Channels = 0;
    std::vector<float> Samples;  // interleaved, -1..1

    std::int64_t Frames() const {
        return Channels > 0 ? static_cast<std::int64_t>(Samples.size()) / Channels : 0;
    }
    double Seconds() const { return SampleRate > 0 ? static_cast<double>(Frames()) / SampleRate : 0.0; }
};

// What a WAV file holds, without its samples.
struct WaveInfo {
    int SampleRate = 0;
    int Channels = 0;
    std::int64_t Frames = 0;

    double Seconds() const { return SampleRate > 0 ? static_cast<double>(Frames) / SampleRate : 0.0; }
};

// False with `error` naming the file when it cannot be read or is not a PCM WAV of 1 or 2 channels.
bool ReadWave(const std::filesystem::path& file, WaveData& wave, std::string& error);
// The same checks as ReadWave, reading only the chunk headers and the format.
bool ReadWaveInfo(const std::filesystem::path& file, WaveInfo& info, std::string& error);
// 16-bit PCM, values clamped to ±1; written atomically.
bool WriteWave(const std::filesystem::path& file, const WaveData& wave, std::string& error);

}  // namespace Engine
