#include "engine/math/Random.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {
namespace {

// A 32-bit permuted congruential generator: 64 bits of state, an xorshift and a data-dependent rotation on
// output. Written out here (rather than std:: engines and distributions, whose output differs between
// standard libraries) so that a seed gives the same race everywhere.
class Pcg32 {
public:
    void Seed(std::uint64_t seed) {
        state_ = 0;
        Next();
        state_ += seed;
        Next();
    }
    std::uint32_t Next() {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
    }

private:
    static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
    std::uint64_t state_ = 0x853c49e6748fea9bULL;
};

struct Generator {
    Generator() { pcg.Seed(0); }
    Pcg32 pcg;
    std::uint64_t draws = 0;
    std::uint32_t Next() {
        draws++;
        return pcg.Next();
    }
};

Generator& TheGenerator() {
    static Generator generator;
    return generator;
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    Generator& g = TheGenerator();
    g.pcg.Seed(seed);
    g.draws = 0;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejects the few lowest outputs that would make some values more likely than others.
    const std::uint32_t threshold = (0u - span) % span;
    for (;;) {
        const std::uint32_t r = TheGenerator().Next();
        if (r >= threshold)
            return static_cast<int>(static_cast<std::int64_t>(minInclusive) + r % span);
    }
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps: both 0 and 1 are reachable and every value is exact in a float.
    return static_cast<float>(TheGenerator().Next() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    const float v = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding may step a hair past an end; the ends themselves must stay reachable.
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    if (t == 1.0f)
        return maxInclusive;
    return std::clamp(v, lo, hi);
}

std::uint64_t Random::Draws() {
    return TheGenerator().draws;
}

namespace {

// Lattice permutation for the noise, shuffled once from a fixed seed so it is the same on every machine.
const std::array<std::uint8_t, 512>& Permutation() {
    static const std::array<std::uint8_t, 512> table = [] {
        std::array<std::uint8_t, 256> p{};
        for (int i = 0; i < 256; i++)
            p[i] = static_cast<std::uint8_t>(i);
        Pcg32 pcg;
        pcg.Seed(0x5eed);
        for (int i = 255; i > 0; i--) {
            const auto j = static_cast<int>(pcg.Next() % static_cast<std::uint32_t>(i + 1));
            std::swap(p[i], p[j]);
        }
        std::array<std::uint8_t, 512> doubled{};
        for (int i = 0; i < 512; i++)
            doubled[i] = p[i & 255];
        return doubled;
    }();
    return table;
}

// The cell index modulo 256, also for coordinates too large for an int.
int LatticeIndex(float cell) {
    float m = std::fmod(cell, 256.0f);
    if (m < 0)
        m += 256.0f;
    return static_cast<int>(m) & 255;
}

float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// Eight gradient directions: the axes and the diagonals.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return 0.5f;
    const auto& p = Permutation();
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = LatticeIndex(fx);
    const int yi = LatticeIndex(fy);
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);
    const int aa = p[p[xi] + yi];
    const int ab = p[p[xi] + yi + 1];
    const int ba = p[p[xi + 1] + yi];
    const int bb = p[p[xi + 1] + yi + 1];
    const float x1 = Gradient(aa, dx, dy) + (Gradient(ba, dx - 1, dy) - Gradient(aa, dx, dy)) * u;
    const float x2 = Gradient(ab, dx, dy - 1) + (Gradient(bb, dx - 1, dy - 1) - Gradient(ab, dx, dy - 1)) * u;
    const float n = x1 + (x2 - x1) * v;  // about -1..1
    return std::clamp(n * 0.5f + 0.5f, 0.0f, 1.0f);
}

}  // namespace Engine
