#include "tools/bake/Hud.h"

#include "tools/bake/Glyphs.h"
#include "tools/bake/Image.h"
#include "tools/bake/Source.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace Bake {

namespace {

// Coverage of a shape at a point of the picture, x right and y up, both -1..1 across the square picture.
using Shape = std::function<float(float x, float y)>;

// Draws `shape` in `colour` over the picture, 4 x 4 samples a pixel.
void Fill(Image& image, const Shape& shape, Color colour) {
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    const float scale = std::max(w, h);
    for (int py = 0; py < image.height; ++py) {
        for (int px = 0; px < image.width; ++px) {
            float cover = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const float x = ((static_cast<float>(px) + (sx + 0.5f) / 4) * 2 - w) / scale;
                    const float y = (h - (static_cast<float>(py) + (sy + 0.5f) / 4) * 2) / scale;
                    cover += std::clamp(shape(x, y), 0.0f, 1.0f);
                }
            }
            if (cover > 0)
                image.Blend(px, py, colour, cover / 16);
        }
    }
}

float Inside(bool in) {
    return in ? 1.0f : 0.0f;
}

// The angle of a point clockwise from straight up, in degrees 0..360.
float CompassAngle(float x, float y) {
    float a = std::atan2(x, y) * 180 / Pi;
    return a < 0 ? a + 360 : a;
}

// A ring band between two radii, optionally only where the compass angle lies in [from, to] (degrees, from
// may be negative: it wraps).
Shape Ring(float inner, float outer, float from = 0, float to = 360) {
    return [=](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        if (r < inner || r > outer)
            return 0.0f;
        if (to - from >= 360)
            return 1.0f;
        float a = CompassAngle(x, y);
        if (from < 0 && a > 180)
            a -= 360;
        return Inside(a >= from && a <= to);
    };
}

Shape Disc(float cx, float cy, float radius) {
    return [=](float x, float y) {
        return Inside((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius);
    };
}

// A rectangle with rounded corners.
Shape RoundBox(float cx, float cy, float halfW, float halfH, float radius) {
    return [=](float x, float y) {
        const float qx = std::max(std::fabs(x - cx) - (halfW - radius), 0.0f);
        const float qy = std::max(std::fabs(y - cy) - (halfH - radius), 0.0f);
        return Inside(qx * qx + qy * qy <= radius * radius);
    };
}

// A thick line from a to b.
Shape Segment(float ax, float ay, float bx, float by, float halfWidth) {
    return [=](float x, float y) {
        const float dx = bx - ax, dy = by - ay;
        const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        const float ex = x - (ax + dx * t), ey = y - (ay + dy * t);
        return Inside(ex * ex + ey * ey <= halfWidth * halfWidth);
    };
}

// A polygon given by its corners in order (either turn), by the even-odd rule.
Shape Polygon(std::vector<std::pair<float, float>> corners) {
    return [corners = std::move(corners)](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const auto [xi, yi] = corners[i];
            const auto [xj, yj] = corners[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                in = !in;
        }
        return Inside(in);
    };
}

// Ticks around a dial: `count` + 1 marks from compass angle `from` to `to`, every `major`-th one longer.
Shape Ticks(float from, float to, int count, int major, float outer) {
    return [=](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        float a = CompassAngle(x, y);
        if (from < 0 && a > 180)
            a -= 360;
        const float step = (to - from) / static_cast<float>(count);
        const float k = std::round((a - from) / step);
        if (k < 0 || k > static_cast<float>(count))
            return 0.0f;
        const bool big = static_cast<int>(k) % major == 0;
        const float inner = outer - (big ? 0.14f : 0.07f);
        const float arc = std::fabs(a - (from + k * step)) * Pi / 180 * r;
        return Inside(r >= inner && r <= outer && arc <= (big ? 0.018f : 0.01f));
    };
}

// Text in the display font, centred on (cx, cy) with the given cap height, as coverage.
class Lettering {
public:
    Lettering(const std::string& text, float cx, float cy, float height, int pixels) : cx_(cx), cy_(cy) {
        const GlyphRun run = RenderGlyphs(text, static_cast<unsigned>(pixels));
        const int cap = run.cap;
        width_ = std::max(1, run.advance);
        height_ = cap;
        cover_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0.0f);
        for (const Glyph& g : run.glyphs)
            for (int row = 0; row < g.rows; ++row)
                for (int col = 0; col < g.width; ++col) {
                    const int x = g.left + col, y = cap - g.top + row;
                    if (x >= 0 && y >= 0 && x < width_ && y < height_)
                        cover_[static_cast<size_t>(y * width_ + x)] =
                            std::max(cover_[static_cast<size_t>(y * width_ + x)],
                                     g.cover[static_cast<size_t>(row * g.width + col)]);
                }
        unit_ = height / static_cast<float>(height_);
    }

    float operator()(float x, float y) const {
        const float u = (x - cx_) / unit_ + static_cast<float>(width_) / 2;
        const float v = (cy_ - y) / unit_ + static_cast<float>(height_) / 2;
        const int px = static_cast<int>(std::floor(u)), py = static_cast<int>(std::floor(v));
        if (px < 0 || py < 0 || px >= width_ || py >= height_)
            return 0;
        return cover_[static_cast<size_t>(py * width_ + px)];
    }

private:
    float cx_, cy_, unit_ = 1;
    int width_ = 1, height_ = 1;
    std::vector<float> cover_;
};

Shape Text(const std::string& text, float cx, float cy, float height) {
    auto letters = std::make_shared<Lettering>(text, cx, cy, height, 160);
    return [letters](float x, float y) { return (*letters)(x, y); };
}

// The needle: a tapering pointer in the outer half above the picture's centre (so that it never crosses
// the numbers in the middle of the dial), smeared sideways by `blur` (0: sharp).
Image Needle(float blur) {
    Image image(64, 256);
    // In picture units (the width spans -0.25..0.25, the height -1..1).
    const Shape blade = [](float x, float y) {
        if (y < 0.5f || y > 0.93f)
            return 0.0f;
        const float half = 0.045f - 0.03f * (y - 0.5f) / 0.43f;
        return Inside(std::fabs(x) <= half);
    };
    const int taps = blur > 0 ? 9 : 1;
    for (int i = 0; i < taps; ++i) {
        const float shift = taps == 1 ? 0 : (static_cast<float>(i) / (taps - 1) - 0.5f) * blur;
        const float weight = taps == 1 ? 1.0f : 1.6f / static_cast<float>(taps);
        Fill(image, [&](float x, float y) { return blade(x - shift * y, y) * weight; }, {1, 1, 1, 1});
    }
    return image;
}

}  // namespace

int BakeHud(const std::string& sourceFile, const std::string& shownName, const std::string& output) {
    const nlohmann::json json = ReadJsonFile(sourceFile, shownName);
    const Source top(json, shownName);
    const Color panel = top.Colour("panel", {0.075f, 0.09f, 0.125f, 0.94f});
    const Color marks = top.Colour("marks", {0.96f, 0.97f, 0.98f, 1});
    const Color red = top.Colour("redline", {0.95f, 0.25f, 0.2f, 1});
    const float sweep = top.Number("sweep", 135);
    top.CheckAllRead();
    const std::string folder = output + "/Textures/Hud/";
    int pictures = 0;
    auto write = [&](const Image& image, const std::string& name) {
        image.WritePng(folder + name + ".png");
        ++pictures;
    };

    // The rev dial: a dark face, a thin outer arc, ticks over the sweep and a red last stretch.
    {
        Image dial(512, 512);
        Fill(dial, Disc(0, 0, 0.98f), panel);
        Fill(dial, Ring(0.93f, 0.96f, -sweep, sweep), marks);
        Fill(dial, Ring(0.8f, 0.93f, sweep - 30, sweep), red);
        Fill(dial, Ticks(-sweep, sweep, 40, 5, 0.9f), marks);
        write(dial, "Dial");
    }
    // The arc behind the ticks, filled radially by the display as the engine speeds up.
    {
        Image arc(512, 512);
        Fill(arc, Ring(0.66f, 0.78f), {1, 1, 1, 1});
        write(arc, "DialArc");
    }
    write(Needle(0), "Needle");
    write(Needle(0.08f), "NeedleBlur1");
    write(Needle(0.2f), "NeedleBlur2");
    {
        Image ring(256, 256);
        Fill(ring, Ring(0.82f, 0.96f), {1, 1, 1, 1});
        write(ring, "GearRing");
    }
    // The turbo dial: a quarter sweep from up to right.
    {
        Image dial(256, 256);
        Fill(dial, Disc(0, 0, 0.98f), panel);
        Fill(dial, Ring(0.86f, 0.92f, 0, 90), marks);
        Fill(dial, Ticks(0, 90, 6, 3, 0.84f), marks);
        write(dial, "TurboDial");
    }
    // A turbine: hub and curved blades in a ring.
    {
        Image turbo(128, 128);
        Fill(turbo, Ring(0.78f, 0.94f), {1, 1, 1, 1});
        Fill(turbo, Disc(0, 0, 0.2f), {1, 1, 1, 1});
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * Pi / 3;
            const float b = a + 0.6f;
            Fill(turbo,
                 Segment(0.18f * std::sin(a), 0.18f * std::cos(a), 0.78f * std::sin(b), 0.78f * std::cos(b),
                         0.07f),
                 {1, 1, 1, 1});
        }
        write(turbo, "Turbo");
    }
    // Boost: two forward chevrons.
    {
        Image boost(128, 128);
        for (float dx : {-0.35f, 0.25f}) {
            Fill(boost, Segment(dx - 0.25f, 0.6f, dx + 0.25f, 0, 0.11f), {1, 1, 1, 1});
            Fill(boost, Segment(dx - 0.25f, -0.6f, dx + 0.25f, 0, 0.11f), {1, 1, 1, 1});
        }
        write(boost, "Boost");
    }
    // The lamps: a round badge with side arcs and the lamp's letters, as on a car's instrument panel.
    for (const auto& [name, letters, size] :
         {std::tuple{"LampHandbrake", "P", 0.62f}, std::tuple{"LampABS", "ABS", 0.36f},
          std::tuple{"LampTCS", "TCS", 0.36f}}) {
        Image lamp(128, 128);
        Fill(lamp, Ring(0.62f, 0.74f), {1, 1, 1, 1});
        Fill(lamp, Ring(0.84f, 0.95f, 215, 325), {1, 1, 1, 1});
        Fill(lamp, Ring(0.84f, 0.95f, 35, 145), {1, 1, 1, 1});
        Fill(lamp, Text(letters, 0, 0, size), {1, 1, 1, 1});
        write(lamp, name);
    }
    // The damage diagram: the car from above, a tyre and an engine block.
    {
        Image car(256, 512);
        const Shape body = RoundBox(0, 0, 0.36f, 0.92f, 0.3f);
        const Shape cut = RoundBox(0, 0, 0.31f, 0.87f, 0.26f);
        Fill(car, [&](float x, float y) { return body(x, y) * (1 - cut(x, y)); }, {1, 1, 1, 1});
        Fill(car,
             [&](float x, float y) {
                 return RoundBox(0, 0.18f, 0.26f, 0.14f, 0.06f)(x, y) *
                        (1 - RoundBox(0, 0.18f, 0.22f, 0.1f, 0.04f)(x, y));
             },
             {1, 1, 1, 1});
        write(car, "CarOutline");
    }
    {
        Image wheel(64, 128);
        Fill(wheel, RoundBox(0, 0, 0.4f, 0.9f, 0.16f), {1, 1, 1, 1});
        for (int i = -3; i <= 3; ++i)
            Fill(wheel,
                 Segment(-0.28f, 0.22f * static_cast<float>(i), 0.28f, 0.22f * static_cast<float>(i), 0.035f),
                 {0.55f, 0.55f, 0.55f, 1});
        write(wheel, "Wheel");
    }
    {
        Image engine(128, 128);
        Fill(engine, RoundBox(0, -0.05f, 0.55f, 0.45f, 0.1f), {1, 1, 1, 1});
        Fill(engine, RoundBox(0, 0.52f, 0.3f, 0.1f, 0.04f), {1, 1, 1, 1});
        Fill(engine, RoundBox(-0.72f, -0.05f, 0.14f, 0.22f, 0.04f), {1, 1, 1, 1});
        Fill(engine, RoundBox(0.72f, -0.05f, 0.14f, 0.22f, 0.04f), {1, 1, 1, 1});
        for (int i = -1; i <= 1; ++i)
            Fill(engine, RoundBox(0.3f * static_cast<float>(i), -0.05f, 0.07f, 0.28f, 0.03f),
                 {0.35f, 0.35f, 0.35f, 1});
        write(engine, "Engine");
    }
    // The minimap's frame: a rounded panel with a light rim; the map lies inside the rim.
    {
        Image frame(256, 256);
        const Shape outer = RoundBox(0, 0, 0.99f, 0.99f, 0.17f);
        const Shape inner = RoundBox(0, 0, 0.955f, 0.955f, 0.14f);
        Fill(frame, inner, panel);
        Fill(frame, [&](float x, float y) { return outer(x, y) * (1 - inner(x, y)); },
             {marks.r, marks.g, marks.b, 0.55f});
        write(frame, "MinimapFrame");
    }
    // A car's marker on the minimap, pointing up the picture (the car's forward): a white arrowhead, tinted
    // per kind of car, inside a dark edge that keeps it readable over the road.
    {
        Image arrow(128, 128);
        const auto head = [](float scale) {
            const float cy = -0.05f;
            std::vector<std::pair<float, float>> corners;
            for (const auto& [x, y] : {std::pair{0.0f, 0.95f}, std::pair{0.72f, -0.85f},
                                       std::pair{0.0f, -0.42f}, std::pair{-0.72f, -0.85f}})
                corners.emplace_back(x * scale, cy + (y - cy) * scale);
            return Polygon(std::move(corners));
        };
        Fill(arrow, head(1.0f), {0.03f, 0.04f, 0.06f, 1});
        Fill(arrow, head(0.72f), {1, 1, 1, 1});
        write(arrow, "MinimapArrow");
    }
    // The phone's touch controls: a round button face with a rim, its symbols, and a steering wheel.
    {
        Image face(256, 256);
        Fill(face, Disc(0, 0, 0.96f), {panel.r, panel.g, panel.b, 0.55f});
        Fill(face, Ring(0.86f, 0.96f), {marks.r, marks.g, marks.b, 0.8f});
        write(face, "TouchButton");
    }
    {
        Image arrow(128, 128);
        Fill(arrow, Polygon({{-0.45f, 0.7f}, {0.65f, 0}, {-0.45f, -0.7f}}), {1, 1, 1, 1});
        write(arrow, "TouchArrow");
    }
    {
        Image pedal(128, 256);
        Fill(pedal, RoundBox(0, 0, 0.9f, 0.95f, 0.25f), {panel.r, panel.g, panel.b, 0.55f});
        Fill(pedal,
             [&](float x, float y) {
                 return RoundBox(0, 0, 0.9f, 0.95f, 0.25f)(x, y) *
                        (1 - RoundBox(0, 0, 0.78f, 0.89f, 0.2f)(x, y));
             },
             {marks.r, marks.g, marks.b, 0.8f});
        for (int i = -3; i <= 3; ++i)
            Fill(pedal,
                 Segment(-0.5f, 0.2f * static_cast<float>(i), 0.5f, 0.2f * static_cast<float>(i), 0.03f),
                 {marks.r, marks.g, marks.b, 0.6f});
        write(pedal, "TouchPedal");
    }
    {
        Image wheel(512, 512);
        Fill(wheel, Ring(0.78f, 0.96f), {marks.r, marks.g, marks.b, 0.85f});
        Fill(wheel, Disc(0, 0, 0.2f), {marks.r, marks.g, marks.b, 0.85f});
        Fill(wheel, Segment(-0.8f, 0, 0.8f, 0, 0.07f), {marks.r, marks.g, marks.b, 0.85f});
        Fill(wheel, Segment(0, 0, 0, -0.8f, 0.07f), {marks.r, marks.g, marks.b, 0.85f});
        Fill(wheel, Ring(0.78f, 0.96f, -8, 8), red);  // the top mark shows the turn
        write(wheel, "TouchWheel");
    }
    return pictures;
}

}  // namespace Bake
