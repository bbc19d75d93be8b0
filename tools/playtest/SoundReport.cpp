/*
 * Writes a recorded race as a WAV file, then measures it and paints its spectrogram in one pass
 * over columns of 20 ms. Each column gets one windowed FFT, whose bins feed the pitch check, the
 * squeal level and the pixels. The track's per-column lists share the column index and may be
 * shorter than the sound; missing entries count as 0. Several figures are added to or raised from
 * their present value, so the caller passes a fresh SoundFigures. The WAV comes first and remains
 * even if the picture fails.
 */
#include "tools/playtest/SoundReport.h"

#include "engine/audio/WaveFile.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace Playtest {

namespace {

constexpr int FftSize = 4096;
constexpr float TopHz = 4000;  // the picture shows 0..TopHz
constexpr int Rows = 400;
constexpr int StripRows = 24;

// Forward transform in place, without scaling. The size must be a power of two, as FftSize is.
void Fft(std::vector<std::complex<float>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        // Counts j upwards with its bits reversed: for n = 8, i = 1, 2, 3 gives j = 4, 2, 6.
        // Swapping only when i < j exchanges each pair once; a second swap would undo it.
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of half the length into one of len, until a single one spans
    // the array. Both inputs are read before either is overwritten.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const float angle = -2 * std::numbers::pi_v<float> / static_cast<float>(len);
        const std::complex<float> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<float> w(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

}  // namespace

bool WriteSoundReport(const std::filesystem::path& wav, const SoundTrack& track, SoundFigures& figures,
                      std::string& error) {
    const std::size_t frames = track.stereo.size() / 2;
    figures.seconds = static_cast<double>(frames) / track.sampleRate;
    for (float s : track.stereo) {
        figures.peak = std::max(figures.peak, std::abs(s));
        if (std::abs(s) > 1.0f)
            ++figures.clippedSamples;
    }
    Engine::WaveData wave;
    wave.SampleRate = track.sampleRate;
    wave.Channels = 2;
    wave.Samples = track.stereo;
    if (!Engine::WriteWave(wav, wave, error))
        return false;

    // One column per 20 ms, a Hann window of FftSize mono samples centred on it.
    const std::size_t hop = static_cast<std::size_t>(track.sampleRate) / 50;
    const int columns = static_cast<int>(frames / hop);
    const int height = Rows + StripRows;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(std::max(columns, 1)) * height * 3, 0);
    std::vector<std::complex<float>> buffer(FftSize);
    const float binHz = static_cast<float>(track.sampleRate) / FftSize;
    int matched = 0;
    double slidingPower = 0, grippingPower = 0;
    int sliding = 0, gripping = 0;
    for (int c = 0; c < columns; ++c) {
        const auto centre = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(c) * hop);
        for (int i = 0; i < FftSize; ++i) {
            const std::ptrdiff_t at = centre - FftSize / 2 + i;
            float v = 0;
            // Places before the start or past the end read as silence; in column 0 that is the
            // first half of the window.
            if (at >= 0 && static_cast<std::size_t>(at) < frames)
                v = 0.5f * (track.stereo[static_cast<std::size_t>(at) * 2] +
                            track.stereo[static_cast<std::size_t>(at) * 2 + 1]);
            const float hann = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * i / (FftSize - 1));
            buffer[static_cast<std::size_t>(i)] = {v * hann, 0};
        }
        Fft(buffer);
        const auto magnitude = [&](float hz) {
            // Rounds down to a bin and stops at the highest useful one, FftSize / 2. At 48000 Hz,
            // 1500 Hz is bin 128.
            return std::abs(buffer[std::min<std::size_t>(static_cast<std::size_t>(hz / binHz), FftSize / 2)]);
        };
        // The engine's pitch: the loudest bin within a fifth of the expected firing frequency.
        const float expected = static_cast<std::size_t>(c) < track.firingHz.size()
                                   ? track.firingHz[static_cast<std::size_t>(c)]
                                   : 0;
        // Without a pause both bounds are -1, so no column is left out.
        if (expected > 30 && !(c >= track.pauseFrom && c <= track.pauseTo)) {
            float bestHz = 0, best = 0;
            // Half-bin steps make sure that no bin in the range is skipped. An expected 100 Hz
            // searches 80 to 125 Hz, which is bins 6 to 10 at 48000 Hz.
            for (float hz = expected * 0.8f; hz <= expected * 1.25f; hz += binHz * 0.5f) {
                if (magnitude(hz) > best) {
                    best = magnitude(hz);
                    bestHz = hz;
                }
            }
            // A full-scale sine under a Hann window peaks at FftSize / 4, which makes it 0 dB
            // here. The small addend keeps the logarithm finite in silence. Columns at -70 dB or
            // below count neither for nor against the match.
            if (20 * std::log10(best / (FftSize / 4.0f) + 1e-7f) > -70) {
                ++figures.pitchColumns;
                // bestHz is the step that first hit the bin, not the bin's centre, so one bin
                // width is added to the tolerance.
                if (std::abs(bestHz - expected) <= expected * 0.06f + binHz)
                    ++matched;
            }
        }
        double squeal = 0;
        // Whole-bin steps add each bin's power once, bins 128 to 341 at 48000 Hz.
        for (float hz = 1500; hz < 4000; hz += binHz)
            squeal += static_cast<double>(magnitude(hz)) * magnitude(hz);
        const float columnSlip =
            static_cast<std::size_t>(c) < track.slip.size() ? track.slip[static_cast<std::size_t>(c)] : 0;
        if (columnSlip > 1.0f) {
            slidingPower += squeal;
            ++sliding;
        } else if (!(c >= track.pauseFrom && c <= track.pauseTo)) {
            grippingPower += squeal;
            ++gripping;
        }
        if (static_cast<std::size_t>(c) < track.reverb.size() &&
            track.reverb[static_cast<std::size_t>(c)] > 0.01f)
            figures.reverbSeconds += 1.0f / 50;
        for (int r = 0; r < Rows; ++r) {
            // Row 0 is the top, at 3990 Hz, and the last row is 0 Hz. Rows are 10 Hz apart, so at
            // 48000 Hz neighbours can show the same bin.
            const float hz = TopHz * static_cast<float>(Rows - 1 - r) / Rows;
            const auto bin = std::min<std::size_t>(static_cast<std::size_t>(hz / binHz), FftSize / 2);
            const float db = 20 * std::log10(std::abs(buffer[bin]) / (FftSize / 4.0f) + 1e-7f);
            // -50 dB gives level 0.5, which the lines below turn into about 0.4 red, 0.1 green and
            // 0.56 blue.
            const float level = std::clamp((db + 90) / 80, 0.0f, 1.0f);  // -90..-10 dB
            unsigned char* p = &pixels[(static_cast<std::size_t>(r) * columns + c) * 3];
            p[0] = static_cast<unsigned char>(255 * std::clamp(level * 2 - 0.6f, 0.0f, 1.0f));
            p[1] = static_cast<unsigned char>(255 * std::clamp(level * 1.6f - 0.7f, 0.0f, 1.0f));
            p[2] =
                static_cast<unsigned char>(255 * std::clamp(level * 1.5f, 0.0f, 1.0f) * (1 - level * 0.5f));
        }
        // The expected firing frequency, and its second harmonic, as dots.
        if (static_cast<std::size_t>(c) < track.firingHz.size() && c % 3 == 0) {
            for (float harmonic : {1.0f, 2.0f}) {
                const float hz = track.firingHz[static_cast<std::size_t>(c)] * harmonic;
                // 1000 Hz lands on row 299. Frequencies above the picture give a negative row,
                // such as -101 for 5000 Hz, and are skipped.
                const int r = Rows - 1 - static_cast<int>(hz / TopHz * Rows);
                if (r >= 0 && r < Rows) {
                    unsigned char* p = &pixels[(static_cast<std::size_t>(r) * columns + c) * 3];
                    p[0] = p[1] = p[2] = 255;
                }
            }
        }
        // The slip strip: grey while gripping, red past the grip peak.
        const float slip =
            static_cast<std::size_t>(c) < track.slip.size() ? track.slip[static_cast<std::size_t>(c)] : 0;
        for (int r = Rows; r < height; ++r) {
            unsigned char* p = &pixels[(static_cast<std::size_t>(r) * columns + c) * 3];
            const bool sliding = slip > 1.0f;
            p[0] = static_cast<unsigned char>(sliding ? 230 : 60 + 100 * std::clamp(slip, 0.0f, 1.0f));
            p[1] = static_cast<unsigned char>(sliding ? 40 : 60);
            p[2] = static_cast<unsigned char>(sliding ? 40 : 60);
        }
    }
    figures.pitchMatch = figures.pitchColumns > 0 ? static_cast<float>(matched) / figures.pitchColumns : 0;
    // Averages the power over the columns. It is already squared, hence 10 rather than 20 before
    // the logarithm. No columns give -120, the same floor that the addend sets for silence.
    const auto level = [](double power, int count) {
        return count > 0 ? static_cast<float>(
                               10 * std::log10(power / count / (FftSize / 4.0) / (FftSize / 4.0) + 1e-12))
                         : -120.0f;
    };
    figures.slidingLevelDb = level(slidingPower, sliding);
    figures.grippingLevelDb = level(grippingPower, gripping);
    if (track.pauseFrom >= 0) {
        // Skips the first 10 columns, 0.2 s, and doubles for the two channels: a pause from column
        // 100 starts at sample 211200 at 48000 Hz. The end takes in the whole last column but
        // stops at the recording's end.
        const std::size_t from = (static_cast<std::size_t>(track.pauseFrom) + 10) * hop * 2;
        const std::size_t to =
            std::min(track.stereo.size(), (static_cast<std::size_t>(track.pauseTo) + 1) * hop * 2);
        for (std::size_t i = from; i < to; ++i)
            figures.pausePeak = std::max(figures.pausePeak, std::abs(track.stereo[i]));
    }
    std::filesystem::path png = wav;
    png.replace_extension(".png");
    // A recording shorter than one column has no picture and ends here as an error, before the
    // writer is called with a width of 0.
    if (columns <= 0 ||
        !stbi_write_png(png.string().c_str(), columns, height, 3, pixels.data(), columns * 3)) {
        error = png.string() + ": the spectrogram cannot be written";
        return false;
    }
    return true;
}

}  // namespace Playtest
