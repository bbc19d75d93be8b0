#pragma once
// RGBA pictures drawn by the generators, rows from the top, and the noise they are made of.

#include "tools/bake/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Bake {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int w, int h, Color fill = {0, 0, 0, 0});
    Color At(int x, int y) const;
    void Set(int x, int y, Color c);
    // Lays `c` over the pixel, covering `coverage` (0..1) of it.
    void Blend(int x, int y, Color c, float coverage);
    std::vector<std::uint8_t> EncodePng() const;
    // Writes a PNG file, making its folder; throws BakeError naming the file when it cannot.
    void WritePng(const std::string& path) const;
};

// Smooth value noise in 0..1, repeating every `period` cells (0: never).
float ValueNoise(float x, float y, std::uint32_t seed, int period = 0);
// Several octaves of it, each half as strong and twice as fine.
float Fractal(float x, float y, std::uint32_t seed, int octaves, int period = 0);
// A hash of a cell in 0..1.
float Hash01(int x, int y, std::uint32_t seed);

}  // namespace Bake
