/*
 * Pixels sit in one byte array, four channels each, while At and Set speak in floats from 0 to 1.
 * Blend reads and writes through those two, EncodePng turns the array into a PNG in memory, and
 * WritePng saves that to disk. The noise functions keep no state: Fractal sums octaves of
 * ValueNoise, which smooths between the cell hashes of Hash01, so equal arguments give equal
 * pictures.
 */
#include "tools/bake/Image.h"

#include "tools/bake/Source.h"

#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

namespace Bake {

namespace {
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}
}  // namespace

Image::Image(int w, int h, Color fill) : width(w), height(h), rgba(static_cast<size_t>(w * h) * 4) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            Set(x, y, fill);
    }
}

// Does no range check, unlike Set and Blend, so the caller must pass a pixel inside the picture.
Color Image::At(int x, int y) const {
    const std::uint8_t* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    std::uint8_t* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
}

void Image::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0)
        return;
    const Color old = At(x, y);
    // Half-covering opaque black with opaque white gives a = 0.5 and outA = 1, so each channel
    // becomes 0.5. Over a fully transparent pixel the old colour drops out and the coverage shows
    // in the alpha alone.
    const float a = Clamp01(coverage) * c.a;
    const float outA = a + old.a * (1 - a);
    if (outA <= 0)
        return;
    // Colour over colour with straight (not premultiplied) alpha.
    auto mix = [&](float src, float dst) { return (src * a + dst * old.a * (1 - a)) / outA; };
    Set(x, y, {mix(c.r, old.r), mix(c.g, old.g), mix(c.b, old.b), outA});
}

std::vector<std::uint8_t> Image::EncodePng() const {
    std::vector<std::uint8_t> out;
    // A plain function pointer cannot capture, so the vector travels as the context. It stays
    // empty when encoding fails, which WritePng tests for.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
            const auto* p = static_cast<const std::uint8_t*>(data);
            bytes->insert(bytes->end(), p, p + size);
        },
        &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

void Image::WritePng(const std::string& path) const {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const auto bytes = EncodePng();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out || bytes.empty())
        throw BakeError(path + ": cannot be written");
}

float Hash01(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, and both 0 and 1 can come out.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

float ValueNoise(float x, float y, std::uint32_t seed, int period) {
    const float fx = std::floor(x), fy = std::floor(y);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    int x1 = x0 + 1, y1 = y0 + 1;
    if (period > 0) {
        // The remainder of a negative number is negative, hence the second step: with period 8, -1
        // becomes 7. The far corner 8 becomes 0, so the last cell runs into the first without a
        // seam.
        auto wrap = [period](int v) { return ((v % period) + period) % period; };
        x0 = wrap(x0);
        x1 = wrap(x1);
        y0 = wrap(y0);
        y1 = wrap(y1);
    }
    const float tx = x - fx, ty = y - fy;
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = Lerp(Hash01(x0, y0, seed), Hash01(x1, y0, seed), sx);
    const float b = Lerp(Hash01(x0, y1, seed), Hash01(x1, y1, seed), sx);
    return Lerp(a, b, sy);
}

float Fractal(float x, float y, std::uint32_t seed, int octaves, int period) {
    float sum = 0, weight = 0, amplitude = 1, scale = 1;
    for (int i = 0; i < octaves; ++i) {
        // The period grows with the scale, so 4 cells become 8, then 16, and every octave repeats
        // over the same distance. Each octave gets its own seed to keep them from lining up.
        sum += ValueNoise(x * scale, y * scale, seed + static_cast<std::uint32_t>(i) * 101u,
                          period > 0 ? period * static_cast<int>(scale) : 0) *
               amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
        scale *= 2;
    }
    return sum / weight;
}

}  // namespace Bake
