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

namespace {

// The layout of a WAV file: its format and where its samples lie. Chunks are walked by their headers, so
// the samples themselves need not be in memory.
struct WaveLayout {
    int format = 0, channels = 0, rate = 0, bits = 0;
    bool hasData = false;
    std::size_t dataOffset = 0, dataSize = 0;
};

// `read(offset, count, out)` gives `count` bytes at `offset`, false past the end of the file.
template <class Read>
bool ScanWave(std::size_t fileSize, Read read, WaveLayout& layout, const char*& problem) {
    unsigned char head[12];
    if (fileSize < 12 || !read(0, 12, head) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0) {
        problem = "not a WAV file";
        return false;
    }
    for (std::size_t at = 12; at + 8 <= fileSize;) {
        unsigned char chunk[8];
        if (!read(at, 8, chunk)) {
            problem = "cannot be read";
            return false;
        }
        const std::size_t size = U32(chunk + 4);
        const std::size_t body = at + 8;
        if (body + size > fileSize) {
            problem = "a chunk runs past the end";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (!read(body, 16, fmt)) {
                problem = "cannot be read";
                return false;
            }
            layout.format = U16(fmt);
            layout.channels = U16(fmt + 2);
            layout.rate = static_cast<int>(U32(fmt + 4));
            layout.bits = U16(fmt + 14);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            layout.hasData = true;
            layout.dataOffset = body;
            layout.dataSize = size;
        }
        at = body + size + (size & 1);
    }
    const bool pcm16 = layout.format == 1 && layout.bits == 16;
    const bool float32 = layout.format == 3 && layout.bits == 32;
    if (!pcm16 && !float32) {
        problem = "only 16-bit PCM and 32-bit float WAV files are read";
        return false;
    }
    if (layout.channels < 1 || layout.channels > 2 || layout.rate <= 0) {
        problem = "one or two channels at a positive rate are needed";
        return false;
    }
    if (!layout.hasData) {
        problem = "no data chunk";
        return false;
    }
    return true;
}

std::size_t SampleWidth(const WaveLayout& layout) {
    return layout.format == 1 ? 2 : 4;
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
    const auto read = [&](std::size_t offset, std::size_t count, unsigned char* out) {
        if (offset + count > bytes.size())
            return false;
        std::memcpy(out, bytes.data() + offset, count);
        return true;
    };
    WaveLayout layout;
    const char* problem = "";
    if (!ScanWave(bytes.size(), read, layout, problem)) {
        error = file.string() + ": " + problem;
        return false;
    }
    wave.SampleRate = layout.rate;
    wave.Channels = layout.channels;
    const bool pcm16 = layout.format == 1;
    const std::size_t width = SampleWidth(layout);
    const std::size_t count = layout.dataSize / width / static_cast<std::size_t>(layout.channels) *
                              static_cast<std::size_t>(layout.channels);
    const unsigned char* data = bytes.data() + layout.dataOffset;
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

bool ReadWaveInfo(const std::filesystem::path& file, WaveInfo& info, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!in || ec) {
        error = file.string() + ": cannot be read";
        return false;
    }
    const auto read = [&](std::size_t offset, std::size_t count, unsigned char* out) {
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
        return static_cast<std::size_t>(in.gcount()) == count;
    };
    WaveLayout layout;
    const char* problem = "";
    if (!ScanWave(static_cast<std::size_t>(size), read, layout, problem)) {
        error = file.string() + ": " + problem;
        return false;
    }
    info.SampleRate = layout.rate;
    info.Channels = layout.channels;
    info.Frames = static_cast<std::int64_t>(layout.dataSize / SampleWidth(layout) /
                                            static_cast<std::size_t>(layout.channels));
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
