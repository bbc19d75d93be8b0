#include "engine/audio/WaveFile.h"

#include "engine/storage/Files.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>

namespace Engine {

namespace {

std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

bool ReadWave(const std::filesystem::path& file, WaveData& wave, std::string& error) {
    const std::optional<std::string> whole = Files::ReadAll(file);
    if (!whole) {
        error = file.string() + ": cannot be read";
        return false;
    }
    const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(whole->data()),
                                               whole->size());
    const auto fail = [&](const char* what) {
        error = file.string() + ": " + what;
        return false;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a WAV file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::size_t size = U32(&bytes[at + 4]);
        const std::size_t body = at + 8;
        if (body + size > bytes.size())
            return fail("a chunk runs past the end");
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
            format = U16(&bytes[body]);
            channels = U16(&bytes[body + 2]);
            rate = static_cast<int>(U32(&bytes[body + 4]));
            bits = U16(&bytes[body + 14]);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            data = &bytes[body];
            dataSize = size;
        }
        at = body + size + (size & 1);
    }
    const bool pcm16 = format == 1 && bits == 16;
    const bool float32 = format == 3 && bits == 32;
    if (!pcm16 && !float32)
        return fail("only 16-bit PCM and 32-bit float WAV files are read");
    if (channels < 1 || channels > 2 || rate <= 0)
        return fail("one or two channels at a positive rate are needed");
    if (!data)
        return fail("no data chunk");
    wave.SampleRate = rate;
    wave.Channels = channels;
    const std::size_t width = pcm16 ? 2 : 4;
    const std::size_t count = dataSize / width / channels * channels;
    wave.Samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = data + i * width;
        if (pcm16) {
            wave.Samples[i] = static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
        } else {
            const std::uint32_t bitsValue = U32(p);
            float v = 0;
            std::memcpy(&v, &bitsValue, 4);
            wave.Samples[i] = v;
        }
    }
    return true;
}

bool WriteWave(const std::filesystem::path& file, const WaveData& wave, std::string& error) {
    if (wave.Channels < 1 || wave.SampleRate <= 0) {
        error = file.string() + ": nothing to write";
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(wave.Samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(wave.Channels));
    Put32(out, static_cast<std::uint32_t>(wave.SampleRate));
    Put32(out, static_cast<std::uint32_t>(wave.SampleRate * wave.Channels * 2));
    Put16(out, static_cast<std::uint16_t>(wave.Channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float s : wave.Samples) {
        const float clamped = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
    return Files::WriteAtomic(file, out, &error);
}

}  // namespace Engine
