/*
 * Draws a circuit from above into square RGBA pictures: a minimap to scale and a simpler route
 * shape. Both fit a world square round the barriers, then build the picture in layers on a Canvas.
 * Each layer runs BeginLayer, strokes, then EndLayer, and later layers cover earlier ones. Along
 * turns the layout's segments into strokes, first for the ground and then for the bridges, so a
 * bridge hides the road it crosses. Finish converts the result to bytes.
 */
#include "tools/trackgen/TrackPictures.h"

#include <algorithm>
#include <cmath>

namespace TrackGen {

using Engine::Color;
using Engine::Vector2;

namespace {

// A square canvas over a world square, with layers painted one over the other.
class Canvas {
public:
    // The canvas starts fully clear. `size` is in metres and divides the pixel count, so it must
    // not be zero; Bounds returns at least 1.
    Canvas(int pixels, Vector2 centre, float size)
        : pixels_(pixels),
          centre_(centre),
          scale_(static_cast<float>(pixels) / size),
          color_(static_cast<size_t>(pixels) * static_cast<size_t>(pixels), Color{0, 0, 0, 0}) {}

    // World z grows northwards while pixel rows grow downwards, hence the minus on y. With 1024
    // pixels over 2048 m the scale is 0.5, so a point 100 m east and 100 m north of the centre
    // lands on (562, 462).
    Vector2 ToPixels(Vector2 world) const {
        const float half = 0.5f * static_cast<float>(pixels_);
        return {half + (world.x - centre_.x) * scale_, half - (world.y - centre_.y) * scale_};
    }
    float Scale() const { return scale_; }

    // One layer: every stroke's coverage, the largest where strokes overlap.
    void BeginLayer() { coverage_.assign(color_.size(), 0.0f); }
    // A stroke from a to b, `width` pixels wide, with round ends.
    void Stroke(Vector2 a, Vector2 b, float width) {
        // The coverage below reaches r + 0.5 pixels from the line, so a box grown by r + 1 holds
        // the whole stroke. Clipping to the canvas leaves an empty loop for a stroke wholly
        // outside.
        const float r = 0.5f * width;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - r - 1)));
        const int x1 = std::min(pixels_ - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + r + 1)));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - r - 1)));
        const int y1 = std::min(pixels_ - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + r + 1)));
        const Vector2 ab = b - a;
        const float length2 = ab.x * ab.x + ab.y * ab.y;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const Vector2 ap = p - a;
                // The nearest point on the segment, as a fraction of its length. Clamping it makes
                // the ends round, and the zero-length case gives a dot instead of dividing by
                // zero.
                const float t =
                    length2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / length2, 0.0f, 1.0f) : 0.0f;
                const Vector2 d = ap - ab * t;
                // The edge fades over one pixel: a stroke 3 pixels wide covers fully up to 1 pixel
                // from its middle line and not at all from 2.
                const float cover = std::clamp(r + 0.5f - std::sqrt(d.x * d.x + d.y * d.y), 0.0f, 1.0f);
                float& c =
                    coverage_[static_cast<size_t>(y) * static_cast<size_t>(pixels_) + static_cast<size_t>(x)];
                // Taking the maximum keeps joints between segments even. Painted one by one at
                // alpha 0.35, two overlapping strokes would reach about 0.58 there.
                c = std::max(c, cover);
            }
        }
    }
    // Paints the layer in `color` (its alpha scaling the coverage) over what is there.
    void EndLayer(Color color) {
        for (size_t i = 0; i < color_.size(); ++i) {
            const float a = coverage_[i] * color.a;
            // Skipping uncovered pixels also keeps `out` above zero for the divisions below.
            if (a <= 0)
                continue;
            Color& d = color_[i];
            // Colours are stored without alpha multiplied in, so the blend is divided by the new
            // alpha. White at half coverage over a clear pixel stays white with alpha 0.5 instead
            // of turning grey.
            const float out = a + d.a * (1 - a);
            d.r = (color.r * a + d.r * d.a * (1 - a)) / out;
            d.g = (color.g * a + d.g * d.a * (1 - a)) / out;
            d.b = (color.b * a + d.b * d.a * (1 - a)) / out;
            d.a = out;
        }
    }

    Picture Finish(std::string name) const {
        Picture p;
        p.name = std::move(name);
        p.width = p.height = pixels_;
        p.rgba.resize(color_.size() * 4);
        for (size_t i = 0; i < color_.size(); ++i) {
            const Color& c = color_[i];
            const float v[4] = {c.r, c.g, c.b, c.a};
            for (int k = 0; k < 4; ++k)
                p.rgba[i * 4 + static_cast<size_t>(k)] =
                    static_cast<std::uint8_t>(std::clamp(v[k], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        return p;
    }

private:
    int pixels_;
    Vector2 centre_;
    float scale_;
    // Row by row from the top, the order Picture expects.
    std::vector<Color> color_;
    // The current layer only; it is empty until the first BeginLayer, so Stroke and EndLayer must
    // come after that.
    std::vector<float> coverage_;
};

// In metres on the ground plane; the centre's y holds world z.
struct Square {
    Vector2 centre;
    float size;
};

// The world square around everything the barriers reach, with a margin.
Square Bounds(const TrackLayout& layout, float margin) {
    float minX = 1e30f, minZ = 1e30f, maxX = -1e30f, maxZ = -1e30f;
    for (const LayoutSample& x : layout.samples) {
        for (int side = 0; side < 2; ++side) {
            const Engine::Vector3 p =
                x.At(LayoutSample::Sign(side) * (x.wall[side] + layout.settings.wallThickness));
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z);
            maxZ = std::max(maxZ, p.z);
        }
    }
    // The margin is a fraction added on both sides: an extent of 1000 by 600 m with 0.03 gives
    // 1060 m. The longer extent sets both axes, so the shape is not stretched.
    const float size = std::max(maxX - minX, maxZ - minZ) * (1 + 2 * margin);
    return {{0.5f * (minX + maxX), 0.5f * (minZ + maxZ)}, std::max(size, 1.0f)};
}

// Strokes along the road: `reach` gives the half width to each side in metres; the stroke runs midway
// between the two edges. `elevated` picks the bridges or the rest.
template <class Reach>
void Along(Canvas& canvas, const TrackLayout& layout, bool elevated, Reach reach, float minimumPixels) {
    for (size_t i = 0; i < layout.Segments(); ++i) {
        const LayoutSample& a = layout.samples[i];
        const LayoutSample& b = layout.samples[layout.Next(i)];
        // A segment counts as elevated only when both its ends are, so a ramp's first segment is
        // drawn with the ground. Each segment thus falls in exactly one of the two passes.
        if ((layout.Elevated(a) && layout.Elevated(b)) != elevated)
            continue;
        auto end = [&](const LayoutSample& x, float& width) {
            const float left = reach(x, 0), right = reach(x, 1);
            width = std::max(minimumPixels, (left + right) * canvas.Scale());
            // With 4 m on the left and 8 m on the right the stroke is 12 m wide and runs 2 m right
            // of the line, which puts its edges at -4 and 8.
            const Engine::Vector3 p = x.At(0.5f * (right - left));
            return canvas.ToPixels({p.x, p.z});
        };
        float wa = 0, wb = 0;
        const Vector2 pa = end(a, wa), pb = end(b, wb);
        canvas.Stroke(pa, pb, 0.5f * (wa + wb));
    }
}

}  // namespace

MapPicture DrawMinimap(const TrackLayout& layout, int pixels) {
    const Square square = Bounds(layout, 0.03f);
    Canvas canvas(pixels, square.centre, square.size);
    const float t = layout.settings.wallThickness;
    for (bool elevated : {false, true}) {
        // The white layer reaches 0.9 m further than the dark one on each side, and that rim forms
        // the edge lines. The pixel minimums of 3 and 1.5 keep a rim of 0.75 pixels when the scale
        // is small.
        canvas.BeginLayer();
        Along(
            canvas, layout, elevated, [&](const LayoutSample& x, int side) { return x.wall[side] + t; },
            2.0f);
        canvas.EndLayer({0.1f, 0.12f, 0.1f, elevated ? 0.9f : 0.35f});
        canvas.BeginLayer();
        Along(
            canvas, layout, elevated,
            [](const LayoutSample& x, int side) { return x.halfWidth[side] + 0.6f; }, 3.0f);
        canvas.EndLayer({0.95f, 0.95f, 0.95f, 1});
        canvas.BeginLayer();
        Along(
            canvas, layout, elevated,
            [](const LayoutSample& x, int side) { return x.halfWidth[side] - 0.3f; }, 1.5f);
        canvas.EndLayer({0.22f, 0.23f, 0.25f, 1});
    }
    // The start line across the road.
    const LayoutSample start = SampleAt(layout, 0);
    canvas.BeginLayer();
    const Engine::Vector3 l = start.At(-start.halfWidth[0]), r = start.At(start.halfWidth[1]);
    canvas.Stroke(canvas.ToPixels({l.x, l.z}), canvas.ToPixels({r.x, r.z}),
                  std::max(2.0f, canvas.Scale() * 2));
    canvas.EndLayer({0.9f, 0.1f, 0.08f, 1});
    MapPicture map;
    map.picture = canvas.Finish("Minimap");
    map.centre = square.centre;
    map.size = square.size;
    return map;
}

Picture DrawRoute(const TrackLayout& layout, int pixels) {
    // Strokes here are sized in pixels, so they need a wider margin: at 256 pixels it is at least
    // 17 on each side.
    const Square square = Bounds(layout, 0.08f);
    Canvas canvas(pixels, square.centre, square.size);
    // 6.4 pixels for a picture of 256; below 120 pixels the minimum of 3 takes over.
    const float line = std::max(3.0f, static_cast<float>(pixels) / 40.0f);
    for (bool elevated : {false, true}) {
        canvas.BeginLayer();
        // A reach of zero makes the minimum width decide, so the route keeps one thickness
        // whatever the circuit's size.
        Along(
            canvas, layout, elevated, [](const LayoutSample&, int) { return 0.0f; }, line * 1.8f);
        canvas.EndLayer({0.05f, 0.06f, 0.08f, 0.8f});
        canvas.BeginLayer();
        Along(
            canvas, layout, elevated, [](const LayoutSample&, int) { return 0.0f; }, line);
        canvas.EndLayer({1, 1, 1, 1});
    }
    // The start: a red bar across the line.
    const LayoutSample start = SampleAt(layout, 0);
    const Vector2 c = canvas.ToPixels({start.centre.x, start.centre.z});
    // Already in pixels, so z is negated here just as ToPixels does for points.
    const Vector2 across = Vector2{start.right.x, -start.right.z} * (line * 1.4f);
    canvas.BeginLayer();
    canvas.Stroke(c - across, c + across, line * 0.9f);
    canvas.EndLayer({0.9f, 0.12f, 0.08f, 1});
    return canvas.Finish("Route");
}

}  // namespace TrackGen
