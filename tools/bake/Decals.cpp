#include "tools/bake/Decals.h"

#include "tools/bake/Image.h"
#include "tools/bake/Source.h"

#include <functional>

namespace Bake {

namespace {

constexpr int kSize = 512;

// Where a pixel lies on the car: `plan` tells which half, then (x, z) from above or (z, y) from the side.
struct Place {
    bool plan;
    float a, b;
};

Place PlaceOf(float u, float v) {
    if (v < 0.5f)
        return {true, (u - 0.5f) * 2.6f, (0.25f - v) * 10.4f};
    return {false, (u - 0.5f) * 5.2f, 0.1f + (1 - v) * 2};
}

// Seven-segment digits, so that numbers need no font.
bool Digit(int d, float x, float y) {  // x, y in 0..1 of the digit's box, y up
    static const int segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const float t = 0.17f;
    const int s = segments[d % 10];
    auto h = [&](float cy) { return std::abs(y - cy) < t * 0.5f && x > t * 0.5f && x < 1 - t * 0.5f; };
    auto vert = [&](float cx, float y0, float y1) { return std::abs(x - cx) < t * 0.5f && y > y0 && y < y1; };
    return ((s & 0x01) && h(1 - t * 0.5f)) || ((s & 0x02) && vert(1 - t * 0.5f, 0.5f, 1)) ||
           ((s & 0x04) && vert(1 - t * 0.5f, 0, 0.5f)) || ((s & 0x08) && h(t * 0.5f)) ||
           ((s & 0x10) && vert(t * 0.5f, 0, 0.5f)) || ((s & 0x20) && vert(t * 0.5f, 0.5f, 1)) ||
           ((s & 0x40) && h(0.5f));
}

using Shape = std::function<float(const Place&)>;  // coverage 0..1 at a place

Shape ReadShape(const Source& s) {
    const std::string kind = s.Text("kind", "");
    if (kind == "stripes") {  // along the car from above: pairs of [x centre, half width]
        const auto w = s.Numbers("lines");
        if (w.size() % 2 != 0)
            s.Fail("lines", "expected [x, half width] pairs");
        const bool sides = s.Flag("sides", false);
        return [w, sides](const Place& p) {
            for (size_t i = 0; i + 1 < w.size(); i += 2) {
                if (p.plan && std::abs(p.a - w[i]) < w[i + 1])
                    return 1.0f;
            }
            return (!p.plan && sides && p.b > 0.7f) ? 1.0f : 0.0f;
        };
    }
    if (kind == "sideLine") {  // a band along the side from rear to front: y at the rear and the front
        const Vec2 y = s.Pair("y");
        const float width = s.Number("width");
        return [y, width](const Place& p) {
            if (p.plan)
                return 0.0f;
            const float at = Lerp(y.x, y.y, Clamp01((p.a + 2.2f) / 4.4f));
            return std::abs(p.b - at) < width * 0.5f ? 1.0f : 0.0f;
        };
    }
    if (kind == "below") {  // everything on the side below a line, optionally sloped
        const Vec2 y = s.Pair("y");
        return [y](const Place& p) {
            if (p.plan)
                return 0.0f;
            return p.b < Lerp(y.x, y.y, Clamp01((p.a + 2.2f) / 4.4f)) ? 1.0f : 0.0f;
        };
    }
    if (kind == "flames") {  // tongues licking back from the front wheel, and over the bonnet
        const float reach = s.Number("reach");
        const auto seed = static_cast<std::uint32_t>(s.Integer("seed", 1));
        return [reach, seed](const Place& p) {
            const float along = p.plan ? 2.2f - p.b : 2.0f - p.a;  // metres back from the nose
            const float across = p.plan ? p.a * 1.6f : (p.b - 0.5f) * 2.2f;
            if (along < 0)
                return 0.0f;
            const float tongue = 0.5f + 0.5f * std::sin(across * 9 + Fractal(across * 3, 0, seed, 2) * 4);
            const float length = reach * (0.45f + 0.55f * tongue);
            const float edge = std::abs(across) < 0.8f ? length * (1 - std::abs(across) * 0.5f) : 0.0f;
            return along < edge ? 1.0f : 0.0f;
        };
    }
    if (kind == "number") {  // a roundel with a two-digit number on both doors and the bonnet
        const int number = s.Integer("number", 7);
        const float radius = s.Number("radius", 0.24f);
        return [number, radius](const Place& p) {
            const float cx = p.plan ? 0.0f : 0.1f, cy = p.plan ? 1.5f : 0.55f;
            const float dx = (p.plan ? p.a : p.a) - cx, dy = (p.plan ? p.b : p.b) - cy;
            if (dx * dx + dy * dy > radius * radius)
                return 0.0f;
            // The digits are cut out of the disc, so they show the paint.
            const float h = radius * 1.1f, w = h * 0.5f;
            const float gx = (p.plan ? dx : dx) / w + 1.05f, gy = (p.plan ? -dy : dy) / h + 0.5f;
            if (gy > 0 && gy < 1) {
                if (gx > 0 && gx < 1 && Digit(number / 10, gx, gy))
                    return 0.0f;
                if (gx > 1.1f && gx < 2.1f && Digit(number % 10, gx - 1.1f, gy))
                    return 0.0f;
            }
            return 1.0f;
        };
    }
    if (kind == "camo") {
        const auto seed = static_cast<std::uint32_t>(s.Integer("seed", 1));
        const float scale = s.Number("scale", 1.5f);
        return [seed, scale](const Place& p) {
            return Fractal(p.a * scale, p.b * scale + (p.plan ? 40.0f : 0.0f), seed, 3) > 0.52f ? 1.0f : 0.0f;
        };
    }
    if (kind == "pixels") {  // squares thinning out towards the front
        const float cell = s.Number("cell", 0.08f);
        const auto seed = static_cast<std::uint32_t>(s.Integer("seed", 1));
        return [cell, seed](const Place& p) {
            if (p.plan)
                return 0.0f;
            const int cx = static_cast<int>(std::floor(p.a / cell)),
                      cy = static_cast<int>(std::floor(p.b / cell));
            const float fx = p.a / cell - static_cast<float>(cx), fy = p.b / cell - static_cast<float>(cy);
            const float chance = Clamp01(0.9f - (p.a + 2.2f) / 4.4f) * Clamp01((0.9f - p.b) * 3);
            return (Hash01(cx, cy, seed) < chance && fx > 0.08f && fy > 0.08f) ? 1.0f : 0.0f;
        };
    }
    s.Fail("kind", "expected stripes, sideLine, below, flames, number, camo or pixels");
}

}  // namespace

int BakeDecals(const std::string& sourceFile, const std::string& shownName, const std::string& output) {
    const nlohmann::json json = ReadJsonFile(sourceFile, shownName);
    const Source top(json, shownName);
    const Source decals = top.Child("decals");
    int count = 0;
    for (const std::string& name : decals.Keys()) {
        const Source d = decals.Child(name);
        std::vector<std::pair<Shape, Color>> layers;
        if (d.Has("layers")) {
            for (const Source& l : d.Children("layers"))
                layers.emplace_back(ReadShape(l), l.Colour("color", {1, 1, 1, 1}));
        }
        Image image(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                for (const auto& [shape, color] : layers) {
                    // Four samples a pixel for soft edges.
                    float cover = 0;
                    for (int k = 0; k < 4; ++k) {
                        const float u =
                            (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(k % 2)) / kSize;
                        const float v =
                            (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(k / 2)) / kSize;
                        cover += shape(PlaceOf(u, v)) * 0.25f;
                    }
                    image.Blend(x, y, color, cover);
                }
            }
        }
        image.WritePng(output + "/Textures/Decals/" + name + ".png");
        ++count;
    }
    top.CheckAllRead();
    return count;
}

}  // namespace Bake
