#include "tools/bake/Decals.h"

#include "tools/bake/Image.h"
#include "tools/bake/Source.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <functional>
#include <memory>

namespace Bake {

namespace {

constexpr int kSize = kDecalSize;
constexpr int kClearTexels = 8;  // the corner block kept clear for pieces without decals

// Where a pixel lies on the car: `plan` tells which half, then (x, z) from above or (z, y) from the side;
// `side` is +1 on the right flank, -1 on the left one (0 from above).
struct Place {
    bool plan;
    float a, b;
    float side = 0;
};

Place PlaceOf(float u, float v) {
    if (v < 0.5f)
        return {true, (u - 0.5f) * 2.6f, (0.25f - v) * 10.4f, 0};
    if (v < 0.75f)
        return {false, (u - 0.5f) * 5.2f, 0.1f + (0.75f - v) * 4, 1};
    return {false, (u - 0.5f) * 5.2f, 0.1f + (v - 0.75f) * 4, -1};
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

// A line of lettering drawn once into a coverage picture: rows from the top, the full line height (ascender
// to descender) `pixels` high.
struct Lettering {
    int width = 0, height = 0;
    std::vector<float> cover;

    float At(float x, float y) const {  // bilinear, 0 outside
        const float fx = x - 0.5f, fy = y - 0.5f;
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
        auto c = [&](int px, int py) {
            return px < 0 || py < 0 || px >= width || py >= height
                       ? 0.0f
                       : cover[static_cast<size_t>(py) * static_cast<size_t>(width) +
                               static_cast<size_t>(px)];
        };
        return Lerp(Lerp(c(x0, y0), c(x0 + 1, y0), tx), Lerp(c(x0, y0 + 1), c(x0 + 1, y0 + 1), tx), ty);
    }
};

Lettering Letter(const Source& s, const std::string& face, const std::string& text, int pixels) {
    const std::string file = (std::filesystem::path(VELMORA_DECAL_FONTS) / (face + ".otf")).string();
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        s.Fail("text", "the font engine does not start");
    std::unique_ptr<FT_LibraryRec_, void (*)(FT_Library)> libraryOwner(
        library, [](FT_Library l) { FT_Done_FreeType(l); });
    FT_Face ft = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &ft) != 0)
        s.Fail("font", "no face " + face + " in the decal fonts");
    std::unique_ptr<FT_FaceRec_, void (*)(FT_Face)> faceOwner(ft, [](FT_Face f) { FT_Done_Face(f); });
    FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixels));
    const int ascender = static_cast<int>(ft->size->metrics.ascender >> 6);
    const int descender = static_cast<int>(ft->size->metrics.descender >> 6);
    // Two passes: the first finds the width, the second draws.
    Lettering out;
    out.height = ascender - descender;
    for (int pass = 0; pass < 2; ++pass) {
        long pen = 0;  // 26.6 fixed point
        FT_UInt previous = 0;
        int right = 0;
        for (unsigned char ch : text) {
            const FT_UInt glyph = FT_Get_Char_Index(ft, ch);
            if (previous && glyph && FT_HAS_KERNING(ft)) {
                FT_Vector kern;
                FT_Get_Kerning(ft, previous, glyph, FT_KERNING_DEFAULT, &kern);
                pen += kern.x;
            }
            if (FT_Load_Glyph(ft, glyph, FT_LOAD_RENDER) != 0)
                s.Fail("text", "a letter cannot be drawn");
            const FT_GlyphSlot g = ft->glyph;
            const int left = static_cast<int>(pen >> 6) + g->bitmap_left;
            right = std::max(right, left + static_cast<int>(g->bitmap.width));
            if (pass == 1) {
                for (unsigned row = 0; row < g->bitmap.rows; ++row) {
                    const int y = ascender - g->bitmap_top + static_cast<int>(row);
                    for (unsigned col = 0; col < g->bitmap.width; ++col) {
                        const int x = left + static_cast<int>(col);
                        if (x < 0 || y < 0 || x >= out.width || y >= out.height)
                            continue;
                        float& c = out.cover[static_cast<size_t>(y) * static_cast<size_t>(out.width) +
                                             static_cast<size_t>(x)];
                        c = std::max(
                            c, g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col] / 255.0f);
                    }
                }
            }
            pen += g->advance.x;
            previous = glyph;
        }
        if (pass == 0) {
            out.width = std::max(1, std::max(right, static_cast<int>(pen >> 6)));
            out.cover.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0.0f);
        }
    }
    return out;
}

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
            const float dx = p.a - cx, dy = p.b - cy;
            if (dx * dx + dy * dy > radius * radius)
                return 0.0f;
            // The digits are cut out of the disc, so they show the paint. Seen from the left, the nose is
            // on the viewer's left, so the digits run towards the rear there. The bonnet's number is read
            // from in front of the car: its top towards the windscreen, the digits running towards the
            // car's left, which is the viewer's right there.
            const float h = radius * 1.1f, w = h * 0.5f;
            const float gx = (p.plan ? -dx : dx * p.side) / w + 1.05f, gy = (p.plan ? -dy : dy) / h + 0.5f;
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
    if (kind ==
        "text") {  // a sponsor's name, reading left to right on either flank, or on the bonnet from above
        const std::string text = s.Text("text", "");
        if (text.empty())
            s.Fail("text", "lettering needs a text");
        const std::string on = s.Text("on", "side");
        if (on != "side" && on != "top")
            s.Fail("on", "expected side or top");
        const bool plan = on == "top";
        const Vec2 at = s.Pair("at");
        const float height = s.Number("height");
        if (height <= 0)
            s.Fail("height", "must be above 0");
        const auto letters = std::make_shared<Lettering>(Letter(s, s.Text("font", "Inter-Bold"), text, 96));
        const float scale = static_cast<float>(letters->height) / height;  // pixels a metre
        const float halfWidth = static_cast<float>(letters->width) / scale * 0.5f;
        return [letters, plan, at, height, scale, halfWidth](const Place& p) {
            if (p.plan != plan)
                return 0.0f;
            // Along the letters: to the right from above, towards the nose on the right flank and towards the
            // tail on the left one, which is the viewer's right on both; b up the letters.
            const float along = p.plan ? p.a - at.x : (p.a - at.x) * p.side;
            const float x = (along + halfWidth) * scale, y = (at.y + height * 0.5f - p.b) * scale;
            return letters->At(x, y);
        };
    }
    s.Fail("kind", "expected stripes, sideLine, below, flames, number, camo, pixels or text");
}

// The layers of one decal, read from its source.
std::vector<std::pair<Shape, Color>> ReadLayers(const Source& d) {
    std::vector<std::pair<Shape, Color>> layers;
    if (d.Has("layers")) {
        for (const Source& l : d.Children("layers"))
            layers.emplace_back(ReadShape(l), l.Colour("color", {1, 1, 1, 1}));
    }
    return layers;
}

// Whether any layer puts something on the right flank.
bool MarksTheFlank(const std::vector<std::pair<Shape, Color>>& layers) {
    for (const auto& [shape, colour] : layers) {
        (void)colour;
        for (float z = -2.2f; z <= 2.2f; z += 0.05f) {
            for (float y = 0.2f; y <= 1.4f; y += 0.05f) {
                if (shape({false, z, y, 1}) > 0)
                    return true;
            }
        }
    }
    return false;
}

// A decal's icon: a plain car seen from its right with the decal's flank drawn on it, or from above, nose
// to the right, for a decal that lies on bonnet and roof only. A kind's icon draws it in the accent colour
// on light paint; a decal's own icon in its own colours on dark paint.
void BakeIcon(const std::vector<std::pair<Shape, Color>>& layers, const std::string& path, bool ownColours) {
    constexpr int width = 256, height = 128;
    constexpr float metres = 5.0f / width;  // 5 m across, 2.5 m high, the ground 0.2 m above the bottom
    const Color body = ownColours ? Color{0.2f, 0.32f, 0.55f, 1} : Color{0.8f, 0.82f, 0.86f, 1},
                glass{0.22f, 0.26f, 0.33f, 1}, tyre{0.1f, 0.1f, 0.12f, 1}, accent{1.0f, 0.64f, 0.12f, 1};
    struct Wheel {
        float z, y, r;
    };
    const Wheel wheels[2] = {{-1.35f, 0.34f, 0.34f}, {1.38f, 0.34f, 0.34f}};
    // What lies at a side place: 0 nothing, 1 paint, 2 glass, 3 tyre.
    auto what = [&](float z, float y) {
        for (const Wheel& w : wheels) {
            const float dz = z - w.z, dy = y - w.y;
            if (dz * dz + dy * dy < w.r * w.r)
                return 3;
        }
        const float t = Clamp01((z + 2.2f) / 4.4f);  // rear to nose
        const float sill = 0.22f, belt = Lerp(0.98f, 0.82f, t);
        const bool inBody = std::abs(z) < 2.2f && y > sill && y < belt;
        if (inBody) {
            for (const Wheel& w : wheels) {  // the arches
                const float dz = z - w.z, dy = y - w.y;
                if (dz * dz + dy * dy < (w.r + 0.06f) * (w.r + 0.06f))
                    return 0;
            }
            return 1;
        }
        // The cabin: pillars leaning in from the belt line up to the roof.
        const float roof = 1.38f;
        if (y >= belt && y < roof) {
            const float h = (y - belt) / (roof - belt);
            const float rear = Lerp(-1.55f, -0.95f, h), front = Lerp(0.75f, 0.05f, h);
            if (z > rear && z < front)
                return (y < roof - 0.07f && z > rear + 0.08f && z < front - 0.08f) ? 2 : 1;
        }
        return 0;
    };
    // What lies at a place seen from above (x across, to the car's right at the bottom): 0 nothing, 1 paint,
    // 2 glass, 3 tyre.
    auto fromAbove = [&](float z, float x) {
        for (const Wheel& w : wheels) {
            if (std::abs(z - w.z) < w.r * 0.9f && std::abs(x) > 0.8f && std::abs(x) < 0.92f)
                return 3;
        }
        // A rounded outline: narrower towards the nose and the tail.
        const float end = std::max(std::abs(z) - 1.85f, 0.0f);
        const float half = 0.86f - end * end * 2.2f;
        if (std::abs(z) >= 2.2f || std::abs(x) >= half)
            return 0;
        const bool windscreen = z > 0.3f && z < 0.78f && std::abs(x) < 0.68f - (z - 0.3f) * 0.25f;
        const bool rearWindow = z > -1.5f && z < -1.05f && std::abs(x) < 0.62f;
        return windscreen || rearWindow ? 2 : 1;
    };
    const bool plan = !layers.empty() && !MarksTheFlank(layers);
    Image image(width, height);
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            Color sum{0, 0, 0, 0};
            for (int k = 0; k < 16; ++k) {
                const float z =
                    ((static_cast<float>(px) + (static_cast<float>(k % 4) + 0.5f) / 4) - width * 0.5f) *
                    metres;
                const float y =
                    (height - (static_cast<float>(py) + (static_cast<float>(k / 4) + 0.5f) / 4)) * metres -
                    0.2f;
                // From above, y runs across the car from the middle of the picture: the car's right below.
                const float x = (static_cast<float>(height) * 0.5f -
                                 (static_cast<float>(py) + (static_cast<float>(k / 4) + 0.5f) / 4)) *
                                metres;
                const int kind = plan ? fromAbove(z, -x) : what(z, y);
                if (kind == 0)
                    continue;
                Color c = kind == 1 ? body : kind == 2 ? glass : tyre;
                if (kind == 1) {
                    const Place place = plan ? Place{true, -x, z, 0} : Place{false, z, y, 1};
                    for (const auto& [shape, colour] : layers)
                        c = Mix(c, ownColours ? colour : accent, shape(place));
                }
                sum.r += c.r / 16;
                sum.g += c.g / 16;
                sum.b += c.b / 16;
                sum.a += 1.0f / 16;
            }
            if (sum.a > 0)
                image.Set(px, py, {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a});
        }
    }
    image.WritePng(path);
}

}  // namespace

int BakeDecals(const std::string& sourceFile, const std::string& shownName, const std::string& output) {
    const nlohmann::json json = ReadJsonFile(sourceFile, shownName);
    const Source top(json, shownName);
    const Source decals = top.Child("decals");
    int count = 0;
    for (const std::string& name : decals.Keys()) {
        const Source d = decals.Child(name);
        const std::vector<std::pair<Shape, Color>> layers = ReadLayers(d);
        Image image(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (x < kClearTexels && y < kClearTexels)
                    continue;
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
        // The decal's own tile in the garage.
        BakeIcon(layers, output + "/Textures/Decals/Icons/" + name + ".png", true);
        count += 2;
    }
    // The icons of the decal kinds, each drawn from one decal of its kind.
    if (top.Has("icons")) {
        const Source icons = top.Child("icons");
        for (const std::string& name : icons.Keys()) {
            const Source icon = icons.Child(name);
            const std::string decal = icon.Text("decal", "");
            if (!decal.empty() && !decals.Has(decal))
                icon.Fail("decal", "no decal " + decal);
            BakeIcon(decal.empty() ? std::vector<std::pair<Shape, Color>>{} : ReadLayers(decals.Child(decal)),
                     output + "/Textures/Decals/Icons/" + name + ".png", false);
            ++count;
        }
    }
    top.CheckAllRead();
    return count;
}

}  // namespace Bake
