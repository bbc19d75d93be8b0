#pragma once
// The one shared, seedable generator. Same seed and same calls give the same sequence on every machine.

#include <cstdint>

namespace Engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // Integers in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Floats in [minInclusive, maxInclusive], both ends reachable.
    static float Range(float minInclusive, float maxInclusive);
    static float Value();          // [0, 1]
    static std::uint64_t Draws();  // numbers drawn since the last InitState
};

// Two-dimensional Perlin noise with values in 0..1.
float PerlinNoise(float x, float y);

}  // namespace Engine
