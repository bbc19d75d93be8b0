// Synthesised sounds: every shipped sound stays below full scale, loops join without a step, one-shots start
// and end at silence, and an engine's pulses come at its firing rate.

#include "tools/bake/Sound.h"
#include "tools/bake/Source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>

namespace {

float MeanStep(const std::vector<float>& s, int channels) {
    double sum = 0;
    for (std::size_t i = channels; i < s.size(); ++i)
        sum += std::abs(s[i] - s[i - channels]);
    return static_cast<float>(sum / std::max<std::size_t>(1, s.size() - channels));
}

TEST(BakedSoundsTest, ShippedSoundsStayBelowFullScaleAndJoinCleanly) {
    namespace fs = std::filesystem;
    int checked = 0;
    for (const auto& file :
         fs::directory_iterator(std::filesystem::path(VELMORA_SOURCE_DIR) / "content" / "Bake")) {
        const std::string name = file.path().filename().string();
        if (!name.starts_with("Sound") || file.path().extension() != ".json")
            continue;
        const nlohmann::json json = Bake::ReadJsonFile(file.path().string(), name);
        const Bake::Source top(json, name);
        for (const Bake::Source& entry : top.Children("sounds")) {
            const std::string sound = entry.Text("name", "");
            const Bake::SynthSound s = Bake::SynthesiseSound(entry);
            SCOPED_TRACE(sound);
            ASSERT_FALSE(s.samples.empty());
            float peak = 0;
            for (float v : s.samples)
                peak = std::max(peak, std::abs(v));
            EXPECT_LE(peak, 0.9f);
            EXPECT_GT(peak, 0.3f);
            const int c = s.channels;
            const std::size_t frames = s.samples.size() / c;
            const std::string kind = entry.Text("kind", "");
            const bool loop = kind == "engine" || kind == "squeal" || entry.Flag("loop", false);
            for (int ch = 0; ch < c; ++ch) {
                const float first = s.samples[ch];
                const float last = s.samples[(frames - 1) * c + ch];
                if (loop) {
                    // The step from the last sample back to the first is an ordinary one.
                    EXPECT_LE(std::abs(first - last), 4 * MeanStep(s.samples, c) + 1e-3f);
                } else {
                    EXPECT_LE(std::abs(first), 1e-3f);
                    EXPECT_LE(std::abs(last), 1e-3f);
                }
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 30);
}

TEST(BakedSoundsTest, EnginePulsesComeAtTheFiringRate) {
    // 3000 rpm, four cylinders, four strokes: 100 firings a second.
    const nlohmann::json json = nlohmann::json::parse(
        R"({"name": "E", "kind": "engine", "cylinders": 4, "rpm": 3000, "load": "on", "cycles": 12})");
    const Bake::Source entry(json, "test");
    const Bake::SynthSound s = Bake::SynthesiseSound(entry);
    EXPECT_EQ(s.samples.size(), 48u * 480u);  // 48 firings of 10 ms
    // The envelope repeats each firing: its autocorrelation peaks at a lag of 480 samples.
    std::vector<float> energy(s.samples.size());
    std::transform(s.samples.begin(), s.samples.end(), energy.begin(), [](float v) { return v * v; });
    int bestLag = 0;
    double best = -1;
    for (int lag = 240; lag <= 720; ++lag) {
        double sum = 0;
        for (std::size_t i = 0; i < energy.size(); ++i)
            sum += energy[i] * energy[(i + static_cast<std::size_t>(lag)) % energy.size()];
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    EXPECT_NEAR(bestLag, 480, 6);
}

}  // namespace
