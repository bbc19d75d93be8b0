/*
 * Draws the garage's pictures (cars from the side, rims from the front, part and drive pictograms)
 * and the program's icon, and writes them as PNG files. Each picture is a function from a point to
 * a colour, which Raster samples over the pixel grid. Inside such a function the shapes are tested
 * from the nearest to the farthest and the first hit returns, so the order of the tests is the
 * drawing order. SideView serves both the garage's car pictures and the program's icon. The Bake
 * functions at the end read the settings or take a car already read, choose paints and paths, and
 * leave the drawing to the helpers.
 */
#include "tools/bake/Icons.h"

#include "tools/bake/Image.h"
#include "tools/bake/Rim.h"
#include "tools/bake/Source.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace Bake {

namespace {

// Also means "nothing here": SideView's layers return it when a point misses them, and At tests
// the alpha to go on to the next layer.
constexpr Color Clear{0, 0, 0, 0};

// A picture from a function of the pixel's place, in units where the shorter side spans `span`, centred;
// y up. Each pixel averages 4 x 4 samples, premultiplied, so edges are smooth.
Image Raster(int width, int height, float span, const std::function<Color(float, float)>& at) {
    Image image(width, height);
    // The longer side shows more than `span`: at 512 x 256 with span 2.5 a unit is 2.5 / 256, so
    // the picture covers 5 across and 2.5 up.
    const float unit = span / static_cast<float>(std::min(width, height));
    constexpr int n = 4;
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < n; ++sy) {
                for (int sx = 0; sx < n; ++sx) {
                    const float x = (static_cast<float>(px) + (sx + 0.5f) / n - width * 0.5f) * unit;
                    const float y = (height * 0.5f - static_cast<float>(py) - (sy + 0.5f) / n) * unit;
                    const Color c = at(x, y);
                    // Weighting by alpha keeps the black of Clear samples out of the edge colour.
                    // With 8 white and 8 clear samples, r and a both sum to 8, so the pixel is
                    // pure white at alpha 0.5, not grey.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            // No sample hit anything, and the division by `a` below would be 0 / 0.
            if (a <= 0) {
                image.Set(px, py, Clear);
                continue;
            }
            image.Set(px, py, {r / a, g / a, b / a, a / (n * n)});
        }
    }
    return image;
}

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// The fraction of a turn of the angle of (x, y), 0..1.
float Turn(float x, float y) {
    // Counted counter-clockwise from the right: straight up is 0.25, left 0.5, straight down 0.75.
    const float a = std::atan2(y, x) / (2 * Pi);
    return a < 0 ? a + 1 : a;
}

// Angle difference wrapped into -pi..pi.
float Wrap(float a) {
    // One correction is not always enough. In Wheel the fifth spoke lies at 6.60, so an angle of
    // -3 gives -9.60, which becomes -3.31 and then 2.97.
    while (a > Pi)
        a -= 2 * Pi;
    while (a < -Pi)
        a += 2 * Pi;
    return a;
}

bool InBox(float x, float y, float cx, float cy, float hx, float hy, float round = 0) {
    // hx and hy are half sizes. The distance is taken to an inner box shrunk by `round`, which
    // rounds the corners; with round 0 this is the plain edge test.
    const float dx = std::max(std::abs(x - cx) - (hx - round), 0.0f);
    const float dy = std::max(std::abs(y - cy) - (hy - round), 0.0f);
    return dx * dx + dy * dy <= round * round && std::abs(x - cx) <= hx && std::abs(y - cy) <= hy;
}

bool InCircle(float x, float y, float cx, float cy, float r) {
    return Length(x - cx, y - cy) <= r;
}

bool InRing(float x, float y, float cx, float cy, float inner, float outer) {
    const float d = Length(x - cx, y - cy);
    return d >= inner && d <= outer;
}

bool NearSegment(float x, float y, float ax, float ay, float bx, float by, float half) {
    const float vx = bx - ax, vy = by - ay;
    // Clamping to the segment's ends gives the line round caps. The two ends must differ, as the
    // squared length is the divisor.
    const float t = Clamp01(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy));
    return Length(x - ax - vx * t, y - ay - vy * t) <= half;
}

bool InPolygon(float x, float y, const std::vector<Vec2>& points) {
    bool inside = false;
    // Even-odd rule: j trails i and starts at the last point, which closes the outline. The first
    // test passes only for edges that straddle y, so it also keeps level edges, whose height is 0,
    // out of the division.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[i], b = points[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// ---- a car from its left side, nose to the right

struct SideView {
    // Held by reference, so the car and the kit must outlive the view. Points are in metres, z
    // towards the nose and y up from the ground.
    const CarSource& car;
    const CarKit& kit;
    // Kept apart from the kit's own paint so that the same kit can be shown in another colour, as
    // the body-kit picture and the program's icon do.
    Color paint;

    Color Wheel(float dz, float dy) const {
        // Takes the offset from the wheel's centre and works in fractions of the radius, from the
        // outside in: tyre beyond 0.7, bright lip down to 0.63, hub below 0.2, and spokes in
        // between.
        const float r = car.wheelRadius;
        const float rho = Length(dz, dy) / r;
        if (rho > 0.7f)
            return rho > 0.76f ? Color{0.07f, 0.07f, 0.08f, 1} : Color{0.13f, 0.13f, 0.14f, 1};
        if (rho > 0.63f)
            return {0.82f, 0.83f, 0.85f, 1};
        if (rho < 0.2f)
            return rho < 0.07f ? Color{0.35f, 0.35f, 0.37f, 1} : Color{0.78f, 0.79f, 0.81f, 1};
        const float a = std::atan2(dy, dz);
        for (int k = 0; k < 5; ++k) {
            // The quarter turn added stands the first of the five spokes straight up.
            const float spoke = 2 * Pi * k / 5 + Pi / 2;
            // The spoke narrows from 0.16 at the hub (rho 0.2) to 0.09 at the lip (rho 0.63); 0.43
            // is the distance between the two.
            const float width = Lerp(0.16f, 0.09f, (rho - 0.2f) / 0.43f);
            // Angle times rho is an arc length, so the width stays in the same units at each
            // distance from the centre.
            if (std::abs(Wrap(a - spoke)) * rho < width * 0.5f)
                return {0.74f, 0.75f, 0.78f, 1};
        }
        return rho < 0.5f ? Color{0.3f, 0.3f, 0.32f, 1} : Color{0.06f, 0.06f, 0.07f, 1};
    }

    // The rear wing seen from the side: the endplate standing above the deck, the blade's edge across it
    // and the posts down to the deck. Transparent outside it.
    Color WingAt(float z, float y) const {
        if (!kit.wing)
            return Clear;
        const Wing& w = *kit.wing;
        const float c = w.chord;
        // The wing's height counts from the deck right below it, so it follows the body's top
        // line.
        const float bladeY = kit.top.At(w.z) + w.height;
        const float tilt = w.angle * Pi / 180;
        // Half the height of the tilted blade plus a margin for its thickness, which is a fraction
        // of the chord. A chord of 0.3 at 10 degrees with thickness 0.1 gives 0.3 * (0.087 +
        // 0.06), about 0.044 m.
        const float reach = c * (0.5f * std::sin(tilt) + 0.6f * w.thickness);
        const float z0 = w.z - c * 0.62f, z1 = w.z + c * 0.58f;
        const float y0 = bladeY - reach - w.plate, y1 = bladeY + reach + 0.045f;
        const std::vector<Vec2> plate = {{z0, y0 + 0.05f}, {z0 + 0.03f, y1}, {z1 - 0.05f, y1},
                                         {z1, y1 - 0.05f}, {z1, y0 + 0.03f}, {z1 - 0.12f, y0}};
        const Color trim = kit.trim * 1.8f;
        const Color plateColour = w.paintedPlates ? paint : trim;
        if (InPolygon(z, y, plate)) {
            // The blade's section, trailing edge up, shows as a dark line across the plate.
            const float along = z - w.z;
            const float mid = bladeY - along * std::sin(tilt);
            // The blade's half thickness never falls below 12 mm, so that a thin blade still shows
            // as a line at the picture's scale.
            if (std::abs(along) < c * 0.5f && std::abs(y - mid) < std::max(0.012f, c * w.thickness * 0.35f))
                return w.paintedBlade ? paint * 0.7f : Color{0.05f, 0.05f, 0.06f, 1};
            // A darker rim keeps the plate apart from a body of the same paint.
            const bool rim = !InPolygon(z + 0.02f, y, plate) || !InPolygon(z - 0.02f, y, plate) ||
                             !InPolygon(z, y + 0.02f, plate) || !InPolygon(z, y - 0.02f, plate);
            // Alpha is set again afterwards because the shade factor is meant for the colour,
            // while the plate must stay opaque.
            Color out = rim ? plateColour * 0.55f : plateColour * 1.05f;
            out.a = 1;
            return out;
        }
        // The posts, from the blade down to the deck.
        const float postZ = w.z + c * 0.05f;
        // Tested after the plate, so a post shows only where the plate leaves it free. It starts 2
        // cm inside the body, which leaves no gap at the deck.
        if (y > kit.top.At(postZ) - 0.02f && y < bladeY && std::abs(z - postZ) < 0.025f)
            return trim;
        return Clear;
    }

    // The bumpers' add-ons: a splitter under the nose, skirts between the arches, a diffuser under the tail.
    Color AeroAt(float z, float y) const {
        const Color dark = kit.trim * 1.4f;
        if (kit.splitter > 0) {
            const float zs = kit.front - 0.2f;
            // The sill's height is taken 0.2 m behind the nose and held for the whole splitter,
            // which therefore stays a level strip. It runs from 0.4 m behind the nose to
            // `kit.splitter` ahead of it.
            const float ys = kit.sill.At(zs) - 0.012f;
            if (z > zs - 0.2f && z < kit.front + kit.splitter && std::abs(y - ys) < 0.018f)
                return Color{dark.r, dark.g, dark.b, 1};
        }
        if (kit.skirt > 0) {
            const float arch = car.wheelRadius + kit.archGap;
            // wheels[2] is used as the rear wheel and wheels[0] as the front one, as everywhere in
            // this view. The skirt ends 3 cm short of each arch.
            const float z0 = car.wheels[2].z + arch + 0.03f, z1 = car.wheels[0].z - arch - 0.03f;
            if (z > z0 && z < z1) {
                const float sill = kit.sill.At(z);
                // The skirt overlaps the body by 3 cm and hangs 3 cm plus 0.4 of its size below
                // the sill, following the sill's curve.
                if (y > sill - 0.03f - kit.skirt * 0.4f && y < sill + 0.03f)
                    return Color{dark.r, dark.g, dark.b, 1};
            }
        }
        if (kit.diffuser) {
            const Diffuser& d = *kit.diffuser;
            // The middle of the diffuser, placed so that its lower edge lies 2 cm above the sill
            // line at the tail.
            const float yd = kit.sill.At(kit.rear) + d.height * 0.5f + 0.02f;
            if (z > kit.rear - 0.07f && z < kit.rear + 0.25f && std::abs(y - yd) < d.height * 0.5f) {
                // Its fins stand out behind the tail.
                if (z < kit.rear && std::fmod(y - yd + d.height, d.height / 3) > d.height / 6)
                    return Clear;
                return Color{dark.r * 0.8f, dark.g * 0.8f, dark.b * 0.8f, 1};
            }
        }
        return Clear;
    }

    Color At(float z, float y) const {
        const float r = car.wheelRadius;
        // One wheel for each axle is enough, since the two sides coincide in this view.
        const Vec3 wheels[2] = {car.wheels[0], car.wheels[2]};
        for (const Vec3& w : wheels) {
            if (Length(z - w.z, y - w.y) <= r)
                return Wheel(z - w.z, y - w.y);
        }
        // The wing and the add-ons come before the body because they cover it where they overlap;
        // their alpha tells a hit from a miss.
        if (const Color wing = WingAt(z, y); wing.a > 0)
            return wing;
        if (const Color aero = AeroAt(z, y); aero.a > 0)
            return aero;
        // The kit's height curves are used for the body only between its tail and its nose; points
        // beyond fall through to the shadow.
        if (z >= kit.rear && z <= kit.front) {
            const float sill = kit.sill.At(z), top = kit.top.At(z), belt = kit.belt.At(z);
            if (y >= sill && y <= top)
                return Body(z, y, sill, belt, top);
        }
        // The contact shadow.
        const float mid = (kit.rear + kit.front) * 0.5f, half = (kit.front - kit.rear) * 0.5f + 0.15f;
        // An ellipse flat on the ground line y = 0, 5 cm high to each side and 15 cm longer than
        // the body at each end. The alpha fades from 0.45 in the middle to 0 at the edge.
        const float e = (z - mid) * (z - mid) / (half * half) + y * y / (0.05f * 0.05f);
        if (e < 1)
            return {0, 0, 0, 0.45f * (1 - e)};
        return Clear;
    }

    // Expects a point between sill and top, as At checks first. The wheels are already drawn by
    // then, so the arch circle shows only as a dark gap around them.
    Color Body(float z, float y, float sill, float belt, float top) const {
        for (const Vec3& w : {car.wheels[0], car.wheels[2]}) {
            if (Length(z - w.z, y - w.y) <= car.wheelRadius + kit.archGap)
                return {0.03f, 0.03f, 0.035f, 1};
        }
        const Color trim{0.08f, 0.085f, 0.1f, 1};
        // Above the belt and within the cabin everything returns from this block, so the lamps,
        // vents and flank shading below never reach the roof or the windows.
        if (y > belt + 0.015f && z > kit.cabinRear && z < kit.cabinFront) {
            if (y > top - 0.03f)
                return paint * 0.95f;
            for (float p : kit.pillars) {
                if (std::abs(z - p) < kit.pillarWidth * 0.5f)
                    return trim;
            }
            // Ahead of and behind the side windows a steep top line is taken as the edge of the
            // windscreen or rear window, and a flatter one as trim.
            if (z < kit.sideRear || z > kit.sideFront)
                return std::abs(kit.top.Slope(z)) > kit.glassSlope ? Color{0.1f, 0.13f, 0.18f, 1} : trim;
            // Side glass with a soft reflection band.
            const float band =
                SmoothStep(0.0f, 0.08f, std::abs((y - belt) - (z - kit.sideRear) * 0.25f - 0.05f));
            // The band follows a line that starts 5 cm above the belt at the rear end of the side
            // glass and climbs 0.25 m for each metre forward, so 1 m ahead it lies 0.3 m above the
            // belt.
            return Mix({0.42f, 0.5f, 0.6f, 1}, {0.12f, 0.16f, 0.22f, 1}, band);
        }
        if (y < sill + 0.04f)
            return trim;
        if (z > kit.front - 0.14f && std::abs(y - kit.headlamp.y) < kit.headlamp.height * 0.5f)
            return {1.0f, 0.96f, 0.84f, 1};
        if (z < kit.rear + 0.1f && std::abs(y - kit.taillamp.y) < kit.taillamp.height * 0.5f)
            return {0.85f, 0.1f, 0.08f, 1};
        // Slatted vents let into the flank.
        for (const Vent& v : kit.vents) {
            // Vents marked `top` do not belong to the flank. For the others `a` is the centre
            // along the car and `b` the centre's height.
            if (v.top || std::abs(z - v.a) > v.length * 0.5f || std::abs(y - v.b) > v.height * 0.5f)
                continue;
            // At least one slat, so that the pitch never divides by zero. A vent 0.12 high with 3
            // slats has a pitch of 0.04, of which the lower 0.022 is dark.
            const float slat = v.height / static_cast<float>(std::max(v.slats, 1));
            return std::fmod(y - (v.b - v.height * 0.5f), slat) < slat * 0.55f ? Color{0.04f, 0.04f, 0.05f, 1}
                                                                               : paint * 0.75f;
        }
        // Darker low down, a highlight just below the waist line.
        const float t = Clamp01((y - sill) / std::max(belt - sill, 0.05f));
        Color c = paint * (0.6f + 0.4f * t);
        if (y <= belt && belt - y < 0.05f)
            c = Mix(c, {1, 1, 1, 1}, 0.3f);
        // Reached by the parts above the belt outside the cabin, and by the thin strip between the
        // belt and the windows.
        if (y > belt)
            c = paint * 1.02f;
        c.a = 1;
        return c;
    }
};

Image CarPicture(const CarSource& car, const CarKit& kit, Color paint) {
    constexpr int width = 512, height = 256;
    float zMin = kit.rear, zMax = kit.front, yMax = 0;
    // The top line is a curve with no stored maximum here, so it is sampled every 2 cm.
    for (float z = kit.rear; z <= kit.front; z += 0.02f)
        yMax = std::max(yMax, kit.top.At(z));
    for (const Vec3& w : car.wheels) {
        zMin = std::min(zMin, w.z - car.wheelRadius);
        zMax = std::max(zMax, w.z + car.wheelRadius);
    }
    // The picture must hold whatever stands out beyond the body: wing, splitter and diffuser widen
    // the bounds before the scale is chosen.
    if (kit.wing)
        yMax = std::max(yMax, kit.top.At(kit.wing->z) + kit.wing->height + kit.wing->chord * 0.3f);
    zMax = std::max(zMax, kit.front + kit.splitter);
    zMin = std::min(zMin, kit.rear - (kit.diffuser ? 0.07f : 0.0f));
    // Metres per shorter side, so that the car fills the width or the height with a margin.
    const float span = std::max((zMax - zMin) * 1.1f * height / width, (yMax + 0.1f) * 1.15f);
    const float zMid = (zMin + zMax) * 0.5f;
    // Puts the picture's lower edge 8 cm below the ground whatever the scale, which leaves room
    // for the shadow.
    const float yMid = span * 0.5f - 0.08f;
    const SideView view{car, kit, paint};
    return Raster(width, height, span, [&](float x, float y) { return view.At(x + zMid, y + yMid); });
}

// ---- a rim from the front

Image RimPicture(const RimShape& s) {
    const Color tone = s.rimTone;
    // The tyre's outer edge has radius 1, so a span of 2.12 leaves a margin of 0.06 on each side.
    return Raster(256, 256, 2.12f, [&](float x, float y) -> Color {
        const float rho = Length(x, y);
        if (rho > 1)
            return Clear;
        // Light from the upper left: the factor runs from about 0.67 at the lower right of the
        // edge to about 1.03 at the upper left.
        const float light = 0.85f + 0.25f * (y * 0.6f - x * 0.4f);
        if (rho > s.rimRadius) {
            const float edge = rho > 0.95f ? 0.16f : 0.1f;
            return Color{edge, edge, edge + 0.01f, 1} * light;
        }
        if (rho > s.rimRadius - s.lipWidth) {
            if (s.beadlockBolts > 0) {
                // The bolts sit in the middle of the lip, evenly spaced, and are tested before the
                // lip's own colour.
                const float mid = s.rimRadius - s.lipWidth * 0.5f;
                for (int i = 0; i < s.beadlockBolts; ++i) {
                    const float a = 2 * Pi * i / s.beadlockBolts;
                    if (InCircle(x, y, mid * std::cos(a), mid * std::sin(a), 0.02f))
                        return {0.12f, 0.12f, 0.13f, 1};
                }
            }
            Color c = tone * (light * 1.1f);
            c.a = 1;
            return c;
        }
        if (rho < s.hubRadius) {
            for (int i = 0; i < s.lugs; ++i) {
                const float a = 2 * Pi * i / s.lugs + Pi / 2;
                // The lugs sit at 0.6 of the hub's radius, the first one straight up like the
                // first spoke.
                const float at = s.hubRadius * 0.6f;
                if (InCircle(x, y, at * std::cos(a), at * std::sin(a), 0.03f))
                    return {0.2f, 0.2f, 0.22f, 1};
            }
            // A cap darkens away from its centre and so looks domed; without one the hub is evenly
            // shaded.
            Color c = tone * (light * (s.hubCap ? 1.05f - 0.5f * rho : 0.9f));
            c.a = 1;
            return c;
        }
        // 0 at the hub's edge and 1 at the inner edge of the lip. The floor keeps the divisor
        // positive when the two nearly meet.
        const float t = (rho - s.hubRadius) / std::max(s.rimRadius - s.lipWidth - s.hubRadius, 0.01f);
        const float width = Lerp(s.spokeWidthHub, s.spokeWidthRim, t);
        const float a = std::atan2(y, x);
        const float twist = s.twist * Pi / 180 * t;
        // The gap is the full angle in degrees between the two spokes of a pair, so each side
        // takes half: 12 gives 6 degrees either way at the lip. It shrinks to nothing at the hub,
        // which makes each pair a V.
        const float gap = s.pairGap * Pi / 360 * t;
        for (int k = 0; k < s.spokes; ++k) {
            const float centre = 2 * Pi * k / s.spokes + Pi / 2;
            for (float side : {-1.0f, 1.0f}) {
                const float c = centre + twist + side * gap;
                // Paired spokes share the width between them. Without a gap both passes test the
                // same spoke at full width, which changes nothing.
                if (std::abs(Wrap(a - c)) * rho < width * 0.5f / (gap > 0 ? 2 : 1)) {
                    Color out = tone * light;
                    out.a = 1;
                    return out;
                }
                // The mirror image of the spoke's twist: with a twist of 20 one arm ends at +20
                // degrees and the other at -20. The darker tone tells the two apart.
                if (s.crossed && std::abs(Wrap(a - (centre - twist))) * rho < width * 0.5f) {
                    Color out = tone * (light * 0.85f);
                    out.a = 1;
                    return out;
                }
            }
        }
        return rho < 0.55f ? Color{0.32f, 0.32f, 0.34f, 1} : Color{0.05f, 0.05f, 0.06f, 1};
    });
}

// ---- pictograms, in units of -1..1

struct Inks {
    // `light` draws the main shapes of a pictogram and `accent` the part that stands out.
    Color light, accent;
};

using Pictogram = std::function<Color(float, float)>;

Pictogram PartPictogram(const std::string& tag, const Inks& ink) {
    // Copied into locals that the lambdas capture by value, since the returned function is called
    // after this one has ended.
    const Color w = ink.light, a = ink.accent;
    if (tag == "engine")
        return [=](float x, float y) -> Color {
            if (InRing(x, y, -0.62f, -0.25f, 0.08f, 0.18f))
                return a;
            for (float cx : {-0.3f, 0.0f, 0.3f}) {
                if (InBox(x, y, cx, 0.4f, 0.11f, 0.14f, 0.03f))
                    return w;
            }
            // The two slots are cut out of the block by the negated tests, so their points fall
            // through to transparent.
            if (InBox(x, y, 0, -0.1f, 0.55f, 0.4f, 0.08f) && !InBox(x, y, 0.05f, -0.05f, 0.35f, 0.04f) &&
                !InBox(x, y, 0.05f, -0.25f, 0.35f, 0.04f))
                return w;
            if (InBox(x, y, 0.7f, -0.1f, 0.16f, 0.08f))
                return w;
            return Clear;
        };
    if (tag == "ecu")
        return [=](float x, float y) -> Color {
            if (InBox(x, y, 0, 0, 0.18f, 0.18f, 0.03f))
                return a;
            if (InBox(x, y, 0, 0, 0.46f, 0.46f, 0.06f) && !InBox(x, y, 0, 0, 0.32f, 0.32f))
                return w;
            // Five pins on each side, 0.18 apart, reaching from -0.36 to 0.36 and so staying
            // within the case's half width of 0.46.
            for (int i = -2; i <= 2; ++i) {
                const float at = i * 0.18f;
                if (InBox(x, y, at, 0.6f, 0.045f, 0.12f) || InBox(x, y, at, -0.6f, 0.045f, 0.12f) ||
                    InBox(x, y, 0.6f, at, 0.12f, 0.045f) || InBox(x, y, -0.6f, at, 0.12f, 0.045f))
                    return w;
            }
            return Clear;
        };
    if (tag == "turbo")
        return [=](float x, float y) -> Color {
            if (InCircle(x, y, 0.05f, -0.05f, 0.2f))
                return a;
            // Eight blades, each filling half of its share of the turn. The rho * 2 term shifts
            // the pattern by 0.24 of a blade between radius 0.26 and 0.38, which slants them.
            const float rho = Length(x - 0.05f, y + 0.05f);
            if (rho > 0.26f && rho < 0.38f &&
                std::fmod(Turn(x - 0.05f, y + 0.05f) * 8 + rho * 2, 1.0f) < 0.5f)
                return w;
            if (InRing(x, y, 0.05f, -0.05f, 0.42f, 0.58f))
                return w;
            if (InBox(x, y, -0.42f, 0.45f, 0.34f, 0.12f, 0.04f))
                return w;
            return Clear;
        };
    if (tag == "boost")
        return [=](float x, float y) -> Color {
            // Static, so the corners are built once and not for each of the million or so samples
            // (256 x 256 x 16) of a picture.
            static const std::vector<Vec2> bolt{{0.18f, 0.88f},  {-0.46f, -0.06f}, {-0.04f, -0.06f},
                                                {-0.2f, -0.88f}, {0.48f, 0.16f},   {0.06f, 0.16f}};
            return InPolygon(x, y, bolt) ? a : Clear;
        };
    if (tag == "gearbox")
        return [=](float x, float y) -> Color {
            const float rho = Length(x, y);
            if (rho < 0.14f)
                return a;
            // Ten teeth, each half of its tenth of a turn: the wheel reaches 0.7 on a tooth and
            // 0.56 between them.
            const bool tooth = std::fmod(Turn(x, y) * 10, 1.0f) < 0.5f;
            if (rho > 0.26f && rho < (tooth ? 0.7f : 0.56f))
                return w;
            return Clear;
        };
    if (tag == "clutch")
        return [=](float x, float y) -> Color {
            for (int i = 0; i < 6; ++i) {
                const float t = 2 * Pi * i / 6;
                if (InCircle(x, y, 0.46f * std::cos(t), 0.46f * std::sin(t), 0.07f))
                    return a;
            }
            if (InRing(x, y, 0, 0, 0.62f, 0.74f) || InRing(x, y, 0, 0, 0.26f, 0.32f) ||
                InCircle(x, y, 0, 0, 0.13f))
                return w;
            return Clear;
        };
    if (tag == "mass")
        return [=](float x, float y) -> Color {
            if (InRing(x, y, 0, 0.5f, 0.12f, 0.22f))
                return w;
            if (y < 0.3f && y > -0.62f) {
                // A trapezoid, 0.44 to each side at the bottom (y -0.62) and 0.30 at the top (y
                // 0.3); 0.92 is its height.
                const float half = Lerp(0.42f, 0.28f, (y + 0.62f) / 0.92f) + 0.02f;
                if (std::abs(x) < half)
                    return y < -0.48f ? a : w;
            }
            return Clear;
        };
    if (tag == "suspension")
        return [=](float x, float y) -> Color {
            if (InBox(x, y, 0, 0.66f, 0.5f, 0.07f, 0.03f) || InBox(x, y, 0, -0.66f, 0.5f, 0.07f, 0.03f))
                return a;
            constexpr int turns = 6;
            for (int i = 0; i < turns; ++i) {
                const float y0 = -0.56f + 1.12f * i / turns, y1 = -0.56f + 1.12f * (i + 1) / turns;
                // Even strokes run from left to right and odd ones back, so each starts where the
                // last one ended. The first goes from (-0.34, -0.56) to (0.34, -0.37).
                const float x0 = i % 2 == 0 ? -0.34f : 0.34f;
                if (NearSegment(x, y, x0, y0, -x0, y1, 0.065f))
                    return w;
            }
            return Clear;
        };
    if (tag == "tires")
        return [=](float x, float y) -> Color {
            const float rho = Length(x, y);
            if (rho > 0.26f && rho < 0.36f)
                return a;
            if (rho > 0.44f && rho < 0.86f) {
                // Eighteen grooves cut into the outer rim only, each taking 0.3 of its share of
                // the turn.
                if (rho > 0.76f && std::fmod(Turn(x, y) * 18, 1.0f) < 0.3f)
                    return Clear;
                return w;
            }
            return Clear;
        };
    if (tag == "brakes")
        return [=](float x, float y) -> Color {
            const float rho = Length(x, y), turn = Turn(x, y);
            // The block over the disc's edge, from about 22 to 79 degrees above the right. It is
            // tested first because it overlaps the disc between 0.6 and 0.74.
            if (rho > 0.6f && rho < 0.9f && turn > 0.06f && turn < 0.22f)
                return a;
            if (rho > 0.22f && rho < 0.74f) {
                for (int i = 0; i < 10; ++i) {
                    const float t = 2 * Pi * i / 10;
                    if (InCircle(x, y, 0.5f * std::cos(t), 0.5f * std::sin(t), 0.05f))
                        return Clear;
                }
                return w;
            }
            return rho < 0.12f ? w : Clear;
        };
    // The drive types: both axles from above, nose up, the driven ones in the accent.
    const bool front = tag == "FWD" || tag == "AWD" || tag == "driveType";
    // "driveType" is the picture of the part as such and looks the same as "AWD". A tag that
    // matches no branch above also ends up in this drawing.
    const bool rear = tag == "RWD" || tag == "AWD" || tag == "driveType";
    return [=](float x, float y) -> Color {
        for (float side : {-1.0f, 1.0f}) {
            if (InBox(x, y, side * 0.5f, 0.5f, 0.12f, 0.24f, 0.05f))
                return front ? a : w;
            if (InBox(x, y, side * 0.5f, -0.5f, 0.12f, 0.24f, 0.05f))
                return rear ? a : w;
        }
        if (NearSegment(x, y, -0.45f, 0.5f, 0.45f, 0.5f, 0.05f))
            return front ? a : w;
        if (NearSegment(x, y, -0.45f, -0.5f, 0.45f, -0.5f, 0.05f))
            return rear ? a : w;
        if (NearSegment(x, y, 0, -0.5f, 0, 0.5f, 0.045f))
            return front && rear ? a : w;
        // The box sits on the front axle only when the front alone is driven, otherwise on the
        // rear one. Axle and shaft are tested before it, so it shows around them.
        if (InBox(x, y, 0, front && !rear ? 0.5f : -0.5f, 0.12f, 0.1f, 0.03f))
            return a;
        return Clear;
    };
}

}  // namespace

void BakeCarIcon(const CarSource& car, const std::string& output) {
    // A car without kits gets no picture and raises no error, unlike a car that the garage
    // settings name.
    if (car.kits.empty())
        return;
    // The first kit stands for the car in the car list. Kit names become part of the file names
    // below, so they have to differ within a car.
    const CarKit& kit = car.kits.front();
    CarPicture(car, kit, kit.paint).WritePng(output + "/Textures/Garage/Cars/" + car.name + ".png");
    // The body-kit list shows each kit as it is, in its own paint.
    for (const CarKit& each : car.kits)
        CarPicture(car, each, each.paint)
            .WritePng(output + "/Textures/Garage/Bodies/" + car.name + "_" + each.name + ".png");
}

// The program's icon: the car from the side over a dark rounded square, with the theme's accent sweeping
// under it like a bend of road.
Image AppIcon(const CarSource& car, Color paint, const Inks& ink) {
    // Needs a car with at least one kit; BakeGarageIcons checks that before the call.
    const CarKit& kit = car.kits.front();
    float zMin = kit.rear, zMax = kit.front;
    for (const Vec3& w : car.wheels) {
        zMin = std::min(zMin, w.z - car.wheelRadius);
        zMax = std::max(zMax, w.z + car.wheelRadius);
    }
    const float scale = (zMax - zMin) / 1.5f;  // car metres per icon unit: the car spans 1.5 of 2.2
    const float zMid = (zMin + zMax) * 0.5f;
    const SideView view{car, kit, paint};
    return Raster(256, 256, 2.2f, [&](float x, float y) -> Color {
        if (!InBox(x, y, 0, 0, 1.05f, 1.05f, 0.24f))
            return Clear;
        const float t = Clamp01((y + 1.05f) / 2.1f);
        Color c{0.05f + 0.05f * t, 0.07f + 0.06f * t, 0.12f + 0.1f * t, 1};
        // The lower arc of a large circle centred above the icon: it dips to between -0.27 and
        // -0.43 in the middle and rises towards both sides, so the wheels at -0.32 stand on it.
        if (InRing(x, y, 0.0f, 1.35f, 1.62f, 1.78f) && y < 0.2f)
            c = ink.accent;
        // The offset of 0.32 puts the car's ground line below the icon's centre. The scale turns
        // icon units back into the metres that the view expects.
        const Color car = view.At(x * scale + zMid, (y + 0.32f) * scale);
        // Blended and not just replaced because the contact shadow is only partly opaque: at alpha
        // 0.45 it leaves 0.55 of the background or the road. The result stays opaque.
        if (car.a > 0)
            c = Color{car.r * car.a + c.r * (1 - car.a), car.g * car.a + c.g * (1 - car.a),
                      car.b * car.a + c.b * (1 - car.a), 1};
        return c;
    });
}

int BakeRimIcons(const std::string& sourceFile, const std::string& shownName, const std::string& output) {
    const nlohmann::json json = ReadJsonFile(sourceFile, shownName);
    const Source top(json, shownName);
    const Source rims = top.Child("rims");
    int pictures = 0;
    for (const std::string& name : rims.Keys()) {
        // Each key under "rims" is both the rim's name and its file name.
        RimPicture(ReadRim(rims.Child(name), name))
            .WritePng(output + "/Textures/Garage/Wheels/" + name + ".png");
        ++pictures;
    }
    return pictures;
}

int BakeGarageIcons(const std::string& sourceFile, const std::string& shownName,
                    const std::string& carsFolder, const std::string& output) {
    const nlohmann::json json = ReadJsonFile(sourceFile, shownName);
    const Source top(json, shownName);
    const Inks ink{top.Colour("light", {0.93f, 0.94f, 0.96f, 1}), top.Colour("accent", {1, 0.64f, 0.12f, 1})};
    const std::string bodyCar = top.Text("bodyKitCar", "");
    const Color bodyPaint = top.Colour("bodyKitPaint", {0.62f, 0.65f, 0.7f, 1});
    int pictures = 0;
    for (const char* tag : {"engine", "ecu", "turbo", "boost", "gearbox", "clutch", "mass", "suspension",
                            "tires", "brakes", "driveType"}) {
        // The pictograms stay within -1..1, so a span of 2.2 leaves a margin of 0.1 around them.
        Raster(256, 256, 2.2f, PartPictogram(tag, ink))
            .WritePng(output + "/Textures/Garage/Parts/" + tag + ".png");
        ++pictures;
    }
    for (const char* type : {"FWD", "RWD", "AWD"}) {
        Raster(256, 256, 2.2f, PartPictogram(type, ink))
            .WritePng(output + "/Textures/Garage/Drive/" + type + ".png");
        ++pictures;
    }
    const std::string iconCar = top.Text("appIconCar", "");
    const Color iconPaint = top.Colour("appIconPaint", {0.85f, 0.2f, 0.16f, 1});
    // Comes after the last key taken from `top`, which is why the settings for the program's icon
    // are read first. A new setting has to be read above this call.
    top.CheckAllRead();
    // With an empty name the picture is skipped and left out of the count; the same holds for the
    // body-kit car below.
    if (!iconCar.empty()) {
        const CarSource car = ReadCar(carsFolder + "/" + iconCar + ".json", "Cars/" + iconCar + ".json");
        // Checked here because AppIcon takes the first kit without looking. The message names the
        // setting as well as the car.
        if (car.kits.empty())
            throw BakeError(shownName + ": appIconCar: " + iconCar + " has no kit");
        AppIcon(car, iconPaint, ink).WritePng(output + "/Textures/App/Icon.png");
        ++pictures;
    }
    if (!bodyCar.empty()) {
        const CarSource car = ReadCar(carsFolder + "/" + bodyCar + ".json", "Cars/" + bodyCar + ".json");
        if (car.kits.empty())
            throw BakeError(shownName + ": bodyKitCar: " + bodyCar + " has no kit");
        // Shows the first kit in the paint from the settings and not in the kit's own.
        CarPicture(car, car.kits.front(), bodyPaint).WritePng(output + "/Textures/Garage/BodyKit.png");
        ++pictures;
    }
    return pictures;
}

}  // namespace Bake
