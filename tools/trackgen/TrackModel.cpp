/*
 * Turns a track layout and its race paths into a scene: a list of looks (materials), the pictures
 * they use, and named nodes holding meshes that refer to looks by number. BuildTrackModel fills
 * the looks first, lets the Add functions append geometry to loose mesh parts, then moves those
 * parts into nodes; forest, desert and canyon styles take the same path through
 * BuildWildTrackModel. MakeTerrain must run before anything is placed on the land, because trees,
 * containers, mesas and grass read heights and distances to the circuit from its grid. Scatter and
 * texture noise come from Hash, so equal input gives an equal scene. When the caller passes a
 * Vegetation, plants come back as placements instead of meshes, and VegetationModel supplies
 * single plant models at the origin.
 */
#include "tools/trackgen/TrackModel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace TrackGen {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Repeatable value noise: a hash of the lattice corner and the seed, blended smoothly.
float Hash(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so negative lattice corners and overflowing
    // products are fine and give the same value on every run. Changing a constant here moves every
    // tree, hill and texture grain.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    // A multiplication carries information only towards the higher bits; the shift and xor before
    // and after it bring the high bits down again, which matters because the low 24 bits are the
    // ones kept.
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result runs from 0 to 16777215/16777216 and never
    // reaches 1. Code that multiplies a hash by a count and truncates it to an index relies on
    // that.
    return static_cast<float>(h & 0xffffffu) / 16777216.0f;
}

// One lattice cell per unit of x and y, so the caller sets the feature size by dividing: px / 90
// gives patches about 90 m across. The result is a blend of four hashes and stays within 0..1.
float Noise(float x, float y, std::uint32_t seed) {
    // Rounding down, not towards zero, keeps cells continuous across the origin: x = -0.3 lies in
    // cell -1 at 0.7 of its width. Plain truncation would put it in cell 0 with a negative
    // fraction.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // The cubic weight has zero slope at 0 and 1, so neighbouring cells meet without a crease
    // along the lattice lines.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed), c = Hash(ix, iy + 1, seed),
                d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Three octaves in 0..1.
float Fractal(float x, float y, std::uint32_t seed) {
    // The weights 4, 2 and 1 add up to 7, hence the division that brings the sum back to 0..1. The
    // scales are a little off 2 and 4, so the three lattices rarely line up, and each octave has
    // its own seed.
    return (Noise(x, y, seed) * 4 + Noise(x * 2.03f, y * 2.03f, seed + 1) * 2 +
            Noise(x * 4.1f, y * 4.1f, seed + 2)) /
           7.0f;
}

// Clamping first lets callers pass a raw ramp such as (away - 8) / 150: 8 m or less gives 0, 83 m
// gives 0.5 and 158 m or more gives 1, with a level start and end.
float Smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Adding 0.5 rounds to the nearest step instead of down: 0.5 becomes 128 and 1 becomes 255. Values
// outside 0..1 are cut off, so a texel brighter than 1 loses its detail.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Calls `texel` once for each pixel, row by row from y = 0, and packs the colour into four bytes
// in the order red, green, blue, alpha. Pixel (x, y) therefore starts at byte (y * width + x) * 4.
Picture MakePicture(std::string name, int width, int height, const std::function<Color(int, int)>& texel) {
    Picture p;
    p.name = std::move(name);
    p.width = width;
    p.height = height;
    p.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color c = texel(x, y);
            std::uint8_t* out =
                &p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            out[0] = Byte(c.r);
            out[1] = Byte(c.g);
            out[2] = Byte(c.b);
            out[3] = Byte(c.a);
        }
    }
    return p;
}

// Tiling noise for a square picture: the lattice wraps at `period` cells.
float TileNoise(int x, int y, int size, int period, std::uint32_t seed) {
    // With size 128 and period 16 a cell is 8 pixels wide. Pixel 127 lies at u = 15.875, between
    // corners 15 and 16, and corner 16 wraps to 0, so the last column runs smoothly into the first
    // when the picture repeats.
    const float u = static_cast<float>(x) * static_cast<float>(period) / static_cast<float>(size);
    const float v = static_cast<float>(y) * static_cast<float>(period) / static_cast<float>(size);
    const int ix = static_cast<int>(std::floor(u)), iy = static_cast<int>(std::floor(v));
    float tx = u - static_cast<float>(ix), ty = v - static_cast<float>(iy);
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // The remainder wraps only corners that are not negative, so x and y must be 0 or more. Values
    // past `size` are fine and simply start the pattern again, which the timber picture uses for
    // its stretched grain.
    auto h = [&](int a, int b) { return Hash(a % period, b % period, seed); };
    const float a = h(ix, iy), b = h(ix + 1, iy), c = h(ix, iy + 1), d = h(ix + 1, iy + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Each value is the position of a look in scene.looks, so the order must match the look(...) calls
// at the end of AddPicturesAndLooks. Painted must stay last, because WildLook counts on from it.
enum Look : int {
    Asphalt,
    Paint,
    Kerb,
    Grass,
    Gravel,
    Barrier,
    Terrain,
    Foliage,
    Steel,
    Banner,
    Board,
    Concrete,
    Seats,
    Quay,
    Water,
    Painted
};

// Looks name their picture by its position in the list: 0 asphalt, 1 kerb, 2 grass, 3 gravel, 4
// barrier, 5 chequer, 6 boards. Inserting a picture in the middle shifts the later numbers, so a
// new one belongs at the end. The scene must come in without pictures or looks for the numbers to
// hold.
void AddPicturesAndLooks(TrackScene& scene) {
    constexpr int size = 128;
    scene.pictures.push_back(MakePicture("Asphalt", size, size, [](int x, int y) {
        // Over 128 pixels the two noises have cells of 8 and 2 pixels. Grain then lightens about 3
        // in 100 pixels and darkens about 5 in 100, which leaves most greys between 0.24 and 0.32.
        const float n = 0.6f * TileNoise(x, y, size, 16, 11) + 0.4f * TileNoise(x, y, size, 64, 12);
        const float grain = Hash(x, y, 13);
        const float v = 0.24f + 0.08f * n + (grain > 0.97f ? 0.05f : 0.0f) - (grain < 0.05f ? 0.03f : 0.0f);
        return Color{v * 1.02f, v, v * 0.98f, 1};
    }));
    scene.pictures.push_back(MakePicture("Kerb", 8, 32, [](int, int y) {
        return y < 16 ? Color{0.78f, 0.08f, 0.06f, 1} : Color{0.95f, 0.95f, 0.93f, 1};
    }));
    // The picture is pale and nearly colourless; the green comes from the tint of the look. That
    // lets the Grass, Terrain and ForestFloor looks share it with different tints.
    scene.pictures.push_back(MakePicture("Grass", size, size, [](int x, int y) {
        const float n = 0.5f * TileNoise(x, y, size, 8, 21) + 0.5f * TileNoise(x, y, size, 64, 22);
        return Color{0.75f + 0.2f * n, 0.85f + 0.15f * n, 0.7f + 0.2f * n, 1};
    }));
    scene.pictures.push_back(MakePicture("Gravel", size, size, [](int x, int y) {
        const float n = 0.5f * TileNoise(x, y, size, 32, 31) + 0.5f * Hash(x, y, 32);
        return Color{0.62f + 0.12f * n, 0.53f + 0.11f * n, 0.4f + 0.1f * n, 1};
    }));
    // Row 0 is the top of the barrier, as AddRoadside maps v = 0 there. The face is 1.7 m high at
    // the default wall height, so the 9 painted rows of 32 cover about 0.48 m, and with one repeat
    // every 6 m each coloured block is 3 m long.
    scene.pictures.push_back(MakePicture("Barrier", 64, 32, [](int x, int y) {
        if (y < 9)  // the painted top band, in blocks along the barrier
            return x < 32 ? Color{0.8f, 0.1f, 0.08f, 1} : Color{0.95f, 0.95f, 0.95f, 1};
        const float n = TileNoise(x, y, 64, 16, 41);
        const float v = 0.62f + 0.1f * n;
        return Color{v, v, v * 0.98f, 1};
    }));
    scene.pictures.push_back(MakePicture("Chequer", 64, 16, [](int x, int y) {
        const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
        return dark ? Color{0.05f, 0.05f, 0.05f, 1} : Color{0.95f, 0.95f, 0.95f, 1};
    }));
    // Braking boards: three tiles of one, two and three bars.
    scene.pictures.push_back(MakePicture("Boards", 96, 32, [](int x, int y) {
        // The tile number gives the number of bars: pixels 0 to 31 have one, 32 to 63 two and 64
        // to 95 three. AddBrakingBoards picks a tile by thirds of the width, so the order here
        // decides which board shows what.
        const int bars = x / 32 + 1, u = x % 32;
        const bool edge = u < 2 || u > 29 || y < 2 || y > 29;
        bool bar = false;
        for (int b = 0; b < bars; ++b) {
            // Centres the bars on row 16 at 8 rows apart: one bar sits at 16, two at 12 and 20,
            // three at 8, 16 and 24. Each is 4 rows thick.
            const int at =
                16 + static_cast<int>((static_cast<float>(b) - static_cast<float>(bars - 1) * 0.5f) * 8);
            bar = bar || (y >= at - 2 && y < at + 2 && u > 5 && u < 27);
        }
        return edge || bar ? Color{0.06f, 0.06f, 0.07f, 1} : Color{0.96f, 0.96f, 0.94f, 1};
    }));
    // A picture number of -1 means a plain coloured look. Metallic comes last here because it has
    // a default, while the stored look has it before the picture, so mind the order when editing
    // either list.
    auto look = [&](std::string name, Color color, float roughness, int picture, float metallic = 0) {
        scene.looks.push_back({std::move(name), color, roughness, metallic, picture});
    };
    look("Asphalt", {1, 1, 1, 1}, 0.85f, 0);
    look("Paint", {0.93f, 0.93f, 0.9f, 1}, 0.7f, -1);
    look("Kerb", {1, 1, 1, 1}, 0.6f, 1);
    look("Grass", {0.33f, 0.52f, 0.22f, 1}, 0.95f, 2);
    look("Gravel", {0.86f, 0.8f, 0.72f, 1}, 0.95f, 3);
    look("Barrier", {1, 1, 1, 1}, 0.8f, 4);
    look("Terrain", {0.36f, 0.55f, 0.24f, 1}, 0.95f, 2);
    look("Foliage", {1, 1, 1, 1}, 0.9f, -1);
    look("Steel", {0.55f, 0.57f, 0.6f, 1}, 0.4f, -1, 0.6f);
    look("Banner", {1, 1, 1, 1}, 0.6f, 5);
    look("Board", {1, 1, 1, 1}, 0.6f, 6);
    // Concrete and Quay reuse the dark asphalt picture with a tint above 1: a grey of 0.28 times
    // 2.2 gives about 0.62. Darkening or lightening the asphalt picture changes these two as well.
    look("Concrete", {2.2f, 2.15f, 2.05f, 1}, 0.8f, 0);
    look("Seats", {0.16f, 0.3f, 0.62f, 1}, 0.5f, -1);
    look("Quay", {1.9f, 1.86f, 1.8f, 1}, 0.85f, 0);
    look("Water", {0.08f, 0.22f, 0.3f, 1}, 0.08f, -1, 0.2f);
    look("Painted", {1, 1, 1, 1}, 0.55f, -1);
}

MeshPart Part(int look) {
    MeshPart p;
    p.look = look;
    return p;
}

// A box with its faces outwards; axes are unit vectors, `half` its half sizes along them.
void Box(MeshPart& part, Vector3 centre, Vector3 ax, Vector3 ay, Vector3 az, Vector3 half) {
    const Vector3 x = ax * half.x, y = ay * half.y, z = az * half.z;
    // Both faces of a pair use the same corner order, so the order alone does not tell front from
    // back; the outward direction n passed to Quad does. n also carries the offset from the centre
    // to the face, so its length is the half size and not 1.
    auto face = [&](Vector3 n, Vector3 u, Vector3 v) {
        const Vector3 c = centre + n;
        part.Quad(c - u - v, c + u - v, c + u + v, c - u + v, n, {0, 0}, {1, 0}, {1, 1}, {0, 1});
    };
    face(x, y, z);
    face(-x, y, z);
    face(y, x, z);
    face(-y, x, z);
    face(z, x, y);
    face(-z, x, y);
}

// Holds references into layout.samples, so it is valid only while the layout's samples stay where
// they are; AddRoadside makes a fresh one for each stretch.
struct Segment {
    const LayoutSample& a;
    const LayoutSample& b;
    float sa, sb;  // along the line; sb past the end on the closing segment
};

// The road, its paint, kerbs, run-off and barriers, segment by segment.
// A bare road (dirt, dust, salt) has neither painted edges nor kerbs.
void AddRoadside(const TrackLayout& layout, MeshPart& road, MeshPart& paint, MeshPart& kerbs, MeshPart& grass,
                 MeshPart& gravel, MeshPart& deck, MeshPart& walls, bool bare = false) {
    const LayoutSettings& set = layout.settings;
    constexpr float line = 0.2f;
    constexpr float tile = 6.0f;  // m per repeat of the ground pictures
    const Vector3 up = Vector3::Up();
    for (size_t i = 0; i < layout.Segments(); ++i) {
        const size_t j = layout.Next(i);
        // On the closing stretch of a loop the second sample has s = 0, so the lap length is used
        // in its place. With a last sample at 2996 m on a 3000 m lap, the texture then runs from
        // 2996 to 3000 and not backwards over the whole lap.
        const Segment g{layout.samples[i], layout.samples[j], layout.samples[i].s,
                        j == 0 ? layout.length : layout.samples[j].s};
        // Offsets are signed, negative to the left, and must be given left edge first. Texture
        // coordinates come straight from the offset and the distance in metres, so strips lying
        // side by side continue one pattern without a jump.
        auto strip = [&](MeshPart& part, float fromA, float toA, float fromB, float toB, float lift) {
            const Vector3 l{0, lift, 0};
            part.Quad(g.a.At(fromA) + l, g.a.At(toA) + l, g.b.At(toB) + l, g.b.At(fromB) + l, up,
                      {fromA / tile, g.sa / tile}, {toA / tile, g.sa / tile}, {toB / tile, g.sb / tile},
                      {fromB / tile, g.sb / tile});
        };
        const float la = g.a.halfWidth[0], lb = g.b.halfWidth[0], ra = g.a.halfWidth[1],
                    rb = g.b.halfWidth[1];
        // A bare road fills the whole width. Otherwise the outer 0.2 m on each side is left to the
        // paint strips, which lie at the same height: the surfaces meet edge to edge and do not
        // overlap, so they cannot flicker through each other.
        if (bare) {
            strip(road, -la, ra, -lb, rb, 0);
        } else {
            strip(road, -la + line, ra - line, -lb + line, rb - line, 0);
            strip(paint, -la, -la + line, -lb, -lb + line, 0);
            strip(paint, ra - line, ra, rb - line, rb, 0);
        }

        for (int side = 0; side < 2; ++side) {
            const float sign = LayoutSample::Sign(side);
            const float ha = g.a.halfWidth[side], hb = g.b.halfWidth[side];
            // Both ends must be flagged. Where a kerb begins or ends, that one stretch has none
            // and its run-off starts at the road edge instead, so there is neither a gap nor a
            // half kerb.
            const bool kerbed = !bare && g.a.kerb[side] && g.b.kerb[side];
            float innerA = ha, innerB = hb;
            if (kerbed) {
                innerA = ha + set.kerbWidth;
                innerB = hb + set.kerbWidth;
                // The kerb picture runs along the road: one red and one white block every 4 m.
                auto kerbPoint = [&](const LayoutSample& x, float offset) { return x.At(sign * offset); };
                kerbs.Quad(kerbPoint(g.a, ha), kerbPoint(g.a, innerA), kerbPoint(g.b, innerB),
                           kerbPoint(g.b, hb), up, {0, g.sa / 4}, {1, g.sa / 4}, {1, g.sb / 4},
                           {0, g.sb / 4});
            }
            // Chooses the part that takes the run-off of this stretch: one raised end is enough
            // for the bridge deck, while gravel needs both ends flagged, and the rest is grass.
            // The `grass` part holds whatever look the caller gave it, such as sand or quay.
            const float wa = g.a.wall[side], wb = g.b.wall[side];
            // On a bridge the run-off is the deck's concrete.
            MeshPart& runOff = layout.Elevated(g.a) || layout.Elevated(g.b)
                                   ? deck
                                   : (g.a.gravel[side] && g.b.gravel[side] ? gravel : grass);
            // On the left the barrier has the smaller signed offset, so it comes first. Both calls
            // then pass their edges from left to right, as the road strips do.
            if (side == LayoutSample::Left)
                strip(runOff, -wa, -innerA, -wb, -innerB, 0);
            else
                strip(runOff, innerA, wa, innerB, wb, 0);

            // Barrier: the face towards the road, the top and the back, sunk into the ground.
            const float t = set.wallThickness;
            // The mean of the two right-hand directions, turned to point at the road: on the right
            // side (sign 1) it points left, on the left side it points right.
            const Vector3 inward = (g.a.right + g.b.right) * (-0.5f * sign);
            // The front goes 0.5 m below the road, but the back goes 1.2 m below because
            // MakeTerrain draws the land at least 0.6 m under the road there. 1.2 m is also the
            // depth of the underside in AddBridges, so on a bridge the wall backs meet the deck's
            // edge.
            const Vector3 base{0, -0.5f, 0}, top{0, set.wallHeight, 0}, deep{0, -1.2f, 0};
            const Vector3 fa = g.a.At(sign * wa), fb = g.b.At(sign * wb);
            const Vector3 ba = g.a.At(sign * (wa + t)), bb = g.b.At(sign * (wb + t));
            const float ua = g.sa / 6, ub = g.sb / 6;
            walls.Quad(fa + base, fb + base, fb + top, fa + top, inward, {ua, 1}, {ub, 1}, {ub, 0}, {ua, 0});
            // The top takes the uppermost twentieth of the barrier picture, which lies inside the
            // painted band, so the colours of the front carry on over the edge.
            walls.Quad(fa + top, fb + top, bb + top, ba + top, up, {ua, 0}, {ub, 0}, {ub, 0.05f},
                       {ua, 0.05f});
            walls.Quad(ba + deep, bb + deep, bb + top, ba + top, -inward, {ua, 1}, {ub, 1}, {ub, 0}, {ua, 0});
        }
    }
    // The end barriers below read the first and last sample, so the layout must have samples; both
    // builders are reached with at least three before this is called.
    if (layout.looped)
        return;
    // An open road ends in a barrier across it at both ends.
    for (const LayoutSample* x : {&layout.samples.front(), &layout.samples.back()}) {
        // The first end is closed backwards and the last end forwards, so the box stands just past
        // the road with its near face exactly at the road's end.
        const float away = x == &layout.samples.front() ? -1.0f : 1.0f;
        const float t = set.wallThickness;
        // Measured to the backs of the side barriers, so the corner is closed. With 8 m on the
        // left and 12 m on the right the box is centred 2 m to the right and is 20 m wide,
        // reaching from -8 to 12.
        const float left = x->wall[0] + t, right = x->wall[1] + t;
        const float bottom = -1.2f, top = set.wallHeight;
        const Vector3 c =
            x->At(0.5f * (right - left)) + x->forward * (away * 0.5f * t) + up * (0.5f * (top + bottom));
        Box(walls, c, x->right, up, x->forward, {0.5f * (left + right), 0.5f * (top - bottom), 0.5f * t});
    }
}

// Adds the line markings and the grid bars to the paint part, each laid 1 cm above the road.
// Without that lift they would share the road's plane and flicker.
void AddStartMarkings(const TrackLayout& layout, const RacePaths& paths, MeshPart& paint) {
    const Vector3 lift{0, 0.01f, 0};
    // The start line, and on an open road the finish line too.
    for (float line : layout.looped ? std::vector<float>{0} : std::vector<float>{0, layout.length}) {
        const LayoutSample a = SampleAt(layout, line), b = SampleAt(layout, line + 0.6f);
        paint.Quad(a.At(-a.halfWidth[0]) + lift, a.At(a.halfWidth[1]) + lift, b.At(b.halfWidth[1]) + lift,
                   b.At(-b.halfWidth[0]) + lift, Vector3::Up(), {0, 0}, {1, 0}, {1, 1}, {0, 1});
    }
    for (const StartPlace& place : paths.grid) {
        // A bar across the front of each grid place, on the road under it.
        const Vector3 f = place.rotation * Vector3::Forward();
        // A quarter turn of the driving direction in plan: facing +z gives +x, which is the
        // right-hand side used by the layout samples.
        const Vector3 r{f.z, 0, -f.x};
        // Takes the height of the layout sample nearest in plan, not the height of the grid place
        // itself. The place's own height remains as the answer only when there are no samples.
        float ground = place.position.y;
        float best = std::numeric_limits<float>::infinity();
        for (const LayoutSample& x : layout.samples) {
            const float d = (x.centre.x - place.position.x) * (x.centre.x - place.position.x) +
                            (x.centre.z - place.position.z) * (x.centre.z - place.position.z);
            if (d < best) {
                best = d;
                ground = x.centre.y;
            }
        }
        // The bar lies 2.6 m ahead of the grid position and measures 2.2 m across by 0.2 m along.
        const Vector3 c{place.position.x + f.x * 2.6f, ground + 0.01f, place.position.z + f.z * 2.6f};
        const Vector3 u = r * 1.1f, v = f * 0.1f;
        paint.Quad(c - u - v, c + u - v, c + u + v, c - u + v, Vector3::Up(), {0, 0}, {1, 0}, {1, 1}, {0, 1});
    }
}

// A grandstand along the main straight, behind the barrier on the side with room for it: stepped rows under
// a roof on posts.
void AddGrandstand(const TrackLayout& layout, MeshPart& seats, MeshPart& concrete, MeshPart& steel) {
    // Tries the right side first and then the left, builds on the first side that passes and
    // returns. If neither has room the three parts stay empty, and BuildTrackModel then leaves the
    // node out.
    const float t = layout.settings.wallThickness;
    constexpr int rows = 7;
    constexpr float gap = 3.0f, rowDepth = 0.85f, rowRise = 0.55f, depth = rows * rowDepth;
    for (int side : {LayoutSample::Right, LayoutSample::Left}) {
        const float sign = LayoutSample::Sign(side);
        // Room along the whole stand, and a straight road beside it.
        bool room = true;
        // Tests 21 places from 50 m before the start line to 50 m after it, and all must pass. At
        // the default wall thickness the free room has to reach more than 0.5 + 3 + 5.95 + 4 =
        // 13.45 m past the barrier's face, beside a road that is on the ground and bends no
        // tighter than a 100 m radius.
        for (float s = -50; s <= 50; s += 5) {
            const LayoutSample x = SampleAt(layout, s);
            room = room && x.clearance[side] > x.wall[side] + t + gap + depth + 4 &&
                   std::abs(x.curvature) < 1.0f / 100 && !layout.Elevated(x);
        }
        if (!room)
            continue;
        const Vector3 up = Vector3::Up();
        // Thirteen bays of 8 m, each taken from the sample at its middle so that the stand follows
        // the road. The boxes are 8.1 m long, so neighbours overlap by 10 cm and show no slit.
        for (float s = -50; s < 50; s += 8) {
            const LayoutSample x = SampleAt(layout, s + 4);
            const float base = x.wall[side] + t + gap;
            // One metre under the land, because the drawn terrain lies below the road and may dip;
            // the stand would otherwise show a gap at its foot.
            const float ground = x.ground - 1.0f;
            // Each row is a solid box from the ground to its own top, 0.55 m higher than the row
            // in front, so the tops run from 0.55 m to 3.85 m and form the steps. Even rows are
            // seats and odd rows concrete.
            for (int k = 0; k < rows; ++k) {
                const float top = x.centre.y + rowRise * static_cast<float>(k + 1);
                const Vector3 c = x.At(sign * (base + rowDepth * (static_cast<float>(k) + 0.5f)));
                Box(k % 2 == 0 ? seats : concrete, {c.x, 0.5f * (top + ground), c.z}, x.right, up, x.forward,
                    {0.5f * rowDepth, 0.5f * (top - ground), 4.05f});
            }
            // The top row at 3.85 m plus 3.2 m puts the roof 7.05 m above the road. The back wall
            // ends at the same height, so the roof slab rests on it.
            const float roof = x.centre.y + rowRise * rows + 3.2f;
            const Vector3 back = x.At(sign * (base + depth + 0.2f));
            Box(concrete, {back.x, 0.5f * (roof + ground), back.z}, x.right, up, x.forward,
                {0.2f, 0.5f * (roof - ground), 4.05f});
            const Vector3 middle = x.At(sign * (base + 0.5f * depth));
            Box(steel, {middle.x, roof + 0.1f, middle.z}, x.right, up, x.forward,
                {0.5f * depth + 0.8f, 0.1f, 4.1f});
            const Vector3 post = x.At(sign * (base + 0.15f));
            Box(steel, {post.x, 0.5f * (roof + x.centre.y), post.z}, x.right, up, x.forward,
                {0.08f, 0.5f * (roof - x.centre.y), 0.08f});
        }
        return;
    }
}

// Places a beam over the road at `at` metres, which may be negative: SampleAt wraps it on a loop,
// and on an open road there is a run-up behind the start line.
void AddGantry(const TrackLayout& layout, float at, MeshPart& steel, MeshPart& banner) {
    const LayoutSample x = SampleAt(layout, at);
    const float t = layout.settings.wallThickness;
    const float left = x.wall[0] + t + 0.8f, right = x.wall[1] + t + 0.8f;
    const Vector3 up = Vector3::Up();
    constexpr float height = 6.5f;
    // The posts stand 0.8 m behind the barrier backs. Their centre is at 3.25 m and their half
    // height is 3.75 m, so they run from 0.5 m below the road to 7 m, ending inside the beam that
    // spans 6.4 to 7.6 m.
    for (float offset : {-left, right})
        Box(steel, x.At(offset) + up * (height * 0.5f), x.right, up, x.forward,
            {0.3f, height * 0.5f + 0.5f, 0.3f});
    // Halfway between the posts, which is off the centre line when the barriers stand at different
    // distances.
    const Vector3 middle = x.At(0.5f * (right - left)) + up * (height + 0.5f);
    const float span = 0.5f * (left + right) + 0.3f;
    Box(steel, middle, x.right, up, x.forward, {span, 0.6f, 0.4f});
    // Chequered boards on both faces of the beam.
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 n = x.forward * side;
        // The beam is 0.4 m deep on each side of its centre, so 0.42 m holds the board 2 cm in
        // front of its face.
        const Vector3 c = middle + n * 0.42f;
        const Vector3 u = x.right * (span - 0.2f), v = up * 0.5f;
        // A whole number of repeats makes the chequers end on a full square. For a half span of 9
        // m this is round(4.5) = 5 repeats over 17.6 m; with 8 columns in each, a square is 0.44 m
        // wide beside its height of 0.5 m.
        const float repeats = std::max(1.0f, std::round(span / 2.0f));
        banner.Quad(c - u - v, c + u - v, c + u + v, c - u + v, n, {0, 1}, {repeats, 1}, {repeats, 0},
                    {0, 0});
    }
}

// Below a bridge: the deck's underside from barrier back to barrier back, and piers down to the land beside
// (never on the road below).
void AddBridges(const TrackLayout& layout, MeshPart& concrete) {
    const float t = layout.settings.wallThickness;
    const Vector3 under{0, -1.2f, 0};
    // The huge start value means the first suitable stretch of a bridge gets a pier at once. It is
    // set again on every stretch that is not raised, so each bridge begins afresh.
    float sincePier = 1e9f;
    for (size_t i = 0; i < layout.Segments(); ++i) {
        const LayoutSample& a = layout.samples[i];
        const LayoutSample& b = layout.samples[layout.Next(i)];
        if (!layout.Elevated(a) || !layout.Elevated(b)) {
            sincePier = 1e9f;
            continue;
        }
        const float la = a.wall[0] + t, ra = a.wall[1] + t, lb = b.wall[0] + t, rb = b.wall[1] + t;
        // The underside lies 1.2 m below the road, level with the foot of the barrier backs, and
        // closes the deck from below.
        concrete.Quad(a.At(-la) + under, a.At(ra) + under, b.At(rb) + under, b.At(-lb) + under,
                      Vector3::Down(), {0, 0}, {1, 0}, {1, 1}, {0, 1});
        sincePier += (b.centre - a.centre).Magnitude();
        // Piers stand at least 24 m apart and only where the road is 2.5 m or more above the land,
        // so the low ends of the ramps have none.
        if (sincePier < 24.0f || a.centre.y - a.ground < 2.5f)
            continue;
        // A pier may not stand on another leg's road or run-off.
        bool clear = true;
        for (const LayoutSample& x : layout.samples) {
            // Samples within passHeight of this height are skipped, since they are the bridge's
            // own road, which would otherwise rule out every pier. The remaining ones are roads
            // well above or below, and the pier must stay clear of their barriers by 2 m.
            if (std::abs(x.centre.y - a.centre.y) < layout.settings.passHeight)
                continue;
            const Vector3 d = a.centre - x.centre;
            const float reach = std::max(x.wall[0], x.wall[1]) + t + 2.0f;
            clear = clear && d.x * d.x + d.z * d.z > reach * reach;
        }
        // The distance is not reset here, so a refused pier is tried again on the very next
        // stretch, not 24 m further on.
        if (!clear)
            continue;
        sincePier = 0;
        // From the deck's underside down to 0.8 m below the land, which is 0.2 m deeper than the
        // terrain is drawn under a road.
        const float top = a.centre.y - 1.2f, bottom = a.ground - 0.8f;
        const Vector3 foot{a.centre.x, 0.5f * (top + bottom), a.centre.z};
        // Half the pier's width: half the road's width, but at most 3 m, so a wide deck stands on
        // a pier of 6 m.
        Box(concrete, foot, a.right, Vector3::Up(), a.forward,
            {std::min(3.0f, 0.5f * (a.halfWidth[0] + a.halfWidth[1])), 0.5f * (top - bottom), 0.6f});
    }
}

// Boards at 150, 100 and 50 m before each bend the drivers brake hard for, behind the barrier on the
// outside, facing the traffic.
void AddBrakingBoards(const TrackLayout& layout, const RacePaths& paths, MeshPart& steel, MeshPart& boards) {
    // Finds bends from the driver's speeds, not from the shape of the road: a bend counts when it
    // is a local low in speed with much higher speed shortly before it. With fewer than 8
    // waypoints no boards are placed.
    const auto& w = paths.driver.waypoints;
    const size_t n = w.size();
    if (n < 8)
        return;
    // Wraps the index round the path, so callers step backwards by adding n first: the point
    // before k is k + n - 1. k - 1 would wrap below zero for an unsigned index.
    auto at = [&](size_t k) { return w[k % n].speed; };
    for (size_t k = 0; k < n; ++k) {
        // Along an open road only bends with 30 points before them and one after.
        if (!layout.looped && (k < 30 || k + 1 >= n))
            continue;
        // Slower than the point before and no faster than the point after. Of several equal lowest
        // points only the first passes: in 60, 40, 40, 55 the first 40 counts and the second does
        // not, so one bend does not get two sets.
        if (!(at(k) < at(k + n - 1) && at(k) <= at(k + 1)))
            continue;
        float before = 0;
        // Compares with the highest speed among the 30 points before, so a driver who slows
        // gradually over many points is still seen as braking. Drops of less than 15 are left
        // without boards.
        for (size_t j = 1; j <= 30; ++j)
            before = std::max(before, at(k + n - j));
        if (before - at(k) < 15)
            continue;
        // Where on the centre line the bend is.
        float s = 0, best = std::numeric_limits<float>::infinity();
        // Measures the distance with height included, so where the circuit crosses itself the leg
        // at the waypoint's own level is the nearer one.
        for (const LayoutSample& x : layout.samples) {
            const float d = (x.centre - w[k].position).Magnitude();
            if (d < best) {
                best = d;
                s = x.s;
            }
        }
        // Positive curvature turns right, so the outside of the bend is on the left, and the other
        // way round. The side is chosen once from the bend, not from the place of each board.
        const float turn = SampleAt(layout, s).curvature;
        const int side = turn > 0 ? LayoutSample::Left : LayoutSample::Right;
        for (int board = 0; board < 3; ++board) {
            // The three distances are 150, 100 and 50 m, counted from a point 25 m before the
            // slowest one. For a slowest point at 1000 m the boards stand at 825, 875 and 925 m.
            const float distance = 50.0f * static_cast<float>(3 - board);
            float b = s - 25.0f - distance;
            // Brings a negative distance back onto the lap: on a 3000 m loop -200 becomes 2800.
            // Rounding down makes this work for negative values too.
            if (layout.looped)
                b -= layout.length * std::floor(b / layout.length);
            if (b > layout.length - 120.0f || b < 15.0f)  // the grid and the gantry stand there
                continue;
            const LayoutSample x = SampleAt(layout, b);
            // No board where the road itself bends tighter than a 150 m radius.
            if (std::abs(x.curvature) > 1.0f / 150.0f)
                continue;
            const float sign = LayoutSample::Sign(side);
            const Vector3 foot = x.At(sign * (x.wall[side] + layout.settings.wallThickness + 0.7f));
            const Vector3 up = Vector3::Up();
            // The post runs from 0.4 m below the road to 2.8 m above it. The board covers 1.8 to 3
            // m and is set 8 cm towards the oncoming traffic, just in front of the 6 cm half depth
            // of the post.
            Box(steel, foot + up * 1.2f, x.right, up, x.forward, {0.06f, 1.6f, 0.06f});
            const Vector3 c = foot + up * 2.4f - x.forward * 0.08f;
            const Vector3 u = x.right * 0.6f, v = up * 0.6f;
            // Picks the third of the picture with the matching bars: the board at 150 m takes the
            // last tile with three bars, the one at 50 m the first tile with one.
            const float u0 = static_cast<float>(2 - board) / 3.0f, u1 = u0 + 1.0f / 3.0f;
            boards.Quad(c - u - v, c + u - v, c + u + v, c - u + v, -x.forward, {u0, 1}, {u1, 1}, {u1, 0},
                        {u0, 0});
            // The back of the board. Its texture coordinates cover a tiny patch in the top row of
            // the picture, which is dark border, so it comes out plain.
            boards.Quad(c - u - v + x.forward * 0.02f, c + u - v + x.forward * 0.02f,
                        c + u + v + x.forward * 0.02f, c - u + v + x.forward * 0.02f, x.forward,
                        {0.02f, 0.02f}, {0.03f, 0.02f}, {0.03f, 0.03f}, {0.02f, 0.03f});
        }
    }
}

// Heights of the terrain grid: a little below the road within reach of the barriers, rising to hills away
// from the circuit.
struct TerrainGrid {
    // Grid point (ix, iz) lies at x0 + ix * cell, z0 + iz * cell. nx and nz count points, so there
    // is one cell fewer in each direction.
    float x0 = 0, z0 = 0, cell = 1;
    int nx = 0, nz = 0;
    // Stored row by row with ix running fastest, nx * nz values; `clear` uses the same index.
    std::vector<float> height;
    std::vector<float> clear;  // m from the grid point to the circuit's reach (negative inside it)
    float quay = -std::numeric_limits<float>::infinity();  // z of the harbour's quay edge; the sea lies below
    float lake = -std::numeric_limits<float>::infinity();  // height of the lake's water, when there is one

    // Does no range check: ix must be below nx and iz below nz, and neither may be negative.
    float At(int ix, int iz) const {
        return height[static_cast<size_t>(iz) * static_cast<size_t>(nx) + static_cast<size_t>(ix)];
    }
    // The height of the drawn triangles at a plan point.
    float Sample(float x, float z) const {
        // Holding the place a little below the last point leaves room for the neighbour at ix + 1:
        // with 200 points the largest cell is 198 and its neighbour is 199. Places outside the
        // grid take the height at its border.
        const float u = std::clamp((x - x0) / cell, 0.0f, static_cast<float>(nx - 1) - 0.001f);
        const float v = std::clamp((z - z0) / cell, 0.0f, static_cast<float>(nz - 1) - 0.001f);
        const int ix = static_cast<int>(u), iz = static_cast<int>(v);
        const float fx = u - static_cast<float>(ix), fz = v - static_cast<float>(iz);
        const float a = At(ix, iz), b = At(ix + 1, iz), c = At(ix + 1, iz + 1), d = At(ix, iz + 1);
        // Follows the two flat triangles split along the a-c diagonal, as TerrainPart and
        // WildTerrainPart index them, so things placed by Sample stand on the drawn surface. With
        // c = 4, the other corners 0, fx = 0.5 and fz = 0.25 the height is 1, where a plain
        // four-corner blend would give 0.5. Change the split in all three together.
        return fz > fx ? a + (c - d) * fx + (d - a) * fz : a + (b - a) * fx + (c - b) * fz;
    }
};

// Works in passes whose order matters: base heights and distances to the circuit first, then the
// harbour's sea bed, then the lake, which lowers the finished heights and reads the distances.
// Each grid point is compared with every layout sample twice, so the time grows with grid size
// times samples. The layout must have at least one sample.
TerrainGrid MakeTerrain(const TrackLayout& layout, const DressingSettings& settings) {
    const float t = layout.settings.wallThickness;
    float minX = std::numeric_limits<float>::max(), minZ = minX, maxX = std::numeric_limits<float>::lowest(),
          maxZ = maxX;
    for (const LayoutSample& x : layout.samples) {
        for (int side = 0; side < 2; ++side) {
            const Vector3 p = x.At(LayoutSample::Sign(side) * (x.wall[side] + t));
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z);
            maxZ = std::max(maxZ, p.z);
        }
    }
    TerrainGrid grid;
    grid.cell = settings.terrainCell;
    grid.x0 = minX - settings.terrainMargin;
    grid.z0 = minZ - settings.terrainMargin;
    // Rounding up makes the cells cover the whole margin, and the extra 1 turns cells into points:
    // 1600 m at 12 m a cell needs 134 cells and so 135 points.
    grid.nx = static_cast<int>(std::ceil((maxX - minX + 2 * settings.terrainMargin) / grid.cell)) + 1;
    grid.nz = static_cast<int>(std::ceil((maxZ - minZ + 2 * settings.terrainMargin) / grid.cell)) + 1;
    grid.height.resize(static_cast<size_t>(grid.nx) * static_cast<size_t>(grid.nz));
    grid.clear.resize(grid.height.size());
    for (int iz = 0; iz < grid.nz; ++iz) {
        for (int ix = 0; ix < grid.nx; ++ix) {
            const float px = grid.x0 + static_cast<float>(ix) * grid.cell;
            const float pz = grid.z0 + static_cast<float>(iz) * grid.cell;
            float best = std::numeric_limits<float>::infinity();
            const LayoutSample* nearest = &layout.samples.front();
            for (const LayoutSample& x : layout.samples) {
                const float dx = x.centre.x - px, dz = x.centre.z - pz;
                const float d = dx * dx + dz * dz;
                if (d < best) {
                    best = d;
                    nearest = &x;
                }
            }
            // Uses the wider of the two sides for both. On the narrower side the reported distance
            // is therefore smaller than the real one, which errs towards keeping things further
            // from the barrier.
            const float reach = std::max(nearest->wall[0], nearest->wall[1]) + t + 0.5f;
            const float away = std::sqrt(best) - reach;
            // Below a bridge the land follows the road underneath.
            float land = nearest->ground;
            // Takes the lowest ground among the samples whose barriers come within 20 m of this
            // point, not just the nearest one. Between two legs at different heights the land then
            // stays below both and does not cover the lower road.
            for (const LayoutSample& x : layout.samples) {
                const float dx = x.centre.x - px, dz = x.centre.z - pz;
                const float near = std::max(x.wall[0], x.wall[1]) + t + 20.0f;
                if (dx * dx + dz * dz < near * near)
                    land = std::min(land, x.ground);
            }
            // The default land is flat up to 8 m from the circuit's reach and has its full hills
            // from 158 m. The styles below replace these numbers: a forest is at full height at
            // 115 m, a desert at 126 m and a canyon at 49 m.
            float rise = Smoothstep((away - 8.0f) / 150.0f);
            const bool harbour = settings.style == DressingStyle::harbour;
            // A harbour keeps unevenness of at most 0.4 m. The other styles get broad hills with a
            // smaller swell on top.
            float hills = harbour ? 0.4f * Noise(px / 80.0f, pz / 80.0f, settings.seed + 7)
                                  : settings.hillHeight * Fractal(px / 420.0f, pz / 420.0f, settings.seed) +
                                        1.5f * Noise(px / 60.0f, pz / 60.0f, settings.seed + 7);
            if (settings.style == DressingStyle::forest) {
                // Steeper wooded hills that close in on the road.
                rise = Smoothstep((away - 5.0f) / 110.0f);
                hills = 26.0f * Fractal(px / 380.0f, pz / 380.0f, settings.seed) +
                        4.0f * Noise(px / 70.0f, pz / 70.0f, settings.seed + 7);
            } else if (settings.style == DressingStyle::desert) {
                // Dune ridges across the wind, on a slow swell.
                const float ridge =
                    1.0f - std::abs(2.0f * Noise(px / 150.0f, pz / 260.0f, settings.seed + 9) - 1);
                // The ridge value peaks at 1 where the noise crosses 0.5, which draws crest lines;
                // squaring it narrows the crests and widens the hollows. The noise is stretched
                // along z, so the dunes run longer that way, and the two terms reach 17 m at most.
                rise = Smoothstep((away - 6.0f) / 120.0f);
                hills = 11.0f * ridge * ridge + 6.0f * Fractal(px / 600.0f, pz / 600.0f, settings.seed);
            } else if (settings.style == DressingStyle::canyon) {
                // Walls of banded rock that step up in terraces close beside the road.
                rise = Smoothstep((away - 4.0f) / 45.0f);
                // The raw height of 30 to 56 m is cut into 7 m bands that are level for the first
                // 55% and climb through the rest. For h = 37 the band is 5.29 and the ledge stays
                // at 35 m; for h = 40 it is 5.71, part of the way up the next step, giving about
                // 37.1 m.
                const float h = 30.0f + 26.0f * Fractal(px / 300.0f, pz / 300.0f, settings.seed);
                const float band = h / 7.0f, step = std::floor(band);
                hills = 7.0f * (step + Smoothstep((band - step - 0.55f) / 0.45f));
            }
            const size_t k = static_cast<size_t>(iz) * static_cast<size_t>(grid.nx) + static_cast<size_t>(ix);
            // The 0.6 m keeps the land under the road, kerbs and run-off, which are drawn as
            // surfaces of their own; at the same height it would show through them. Close to the
            // circuit `rise` is 0, so no hill can lift it there.
            grid.height[k] = land - 0.6f + rise * hills;
            // Kept for everything placed later: trees, containers, cranes, grass and the lake's
            // shore all test this distance.
            grid.clear[k] = away;
        }
    }
    // A harbour's land ends at a quay a little south of the roads; the sea bed lies below it.
    if (settings.style == DressingStyle::harbour) {
        // The edge lies 45 m beyond the lowest z of the barriers, and grid points beyond it drop
        // to a fixed 8 m below zero. The grid itself ends terrainMargin beyond the same line, so
        // the margin must be more than 45 m for there to be any sea.
        grid.quay = minZ - 45.0f;
        for (int iz = 0; iz < grid.nz; ++iz) {
            const float pz = grid.z0 + static_cast<float>(iz) * grid.cell;
            if (pz >= grid.quay)
                continue;
            for (int ix = 0; ix < grid.nx; ++ix)
                grid.height[static_cast<size_t>(iz) * static_cast<size_t>(grid.nx) +
                            static_cast<size_t>(ix)] = -8.0f;
        }
    }
    // A lake: the water a little below the lowest road near it, the land falling to a bed below that, and
    // never within the road's reach.
    if (settings.lakeRadius > 0) {
        const float r = settings.lakeRadius;
        // The water is set 2 m below the lowest land under any road within 250 m of the shore, so
        // it cannot stand above those roads. With no road that near the level is simply -2.
        float level = std::numeric_limits<float>::infinity();
        for (const LayoutSample& x : layout.samples) {
            const float d = std::hypot(x.centre.x - settings.lakeX, x.centre.z - settings.lakeZ);
            if (d < r + 250.0f)
                level = std::min(level, x.ground);
        }
        grid.lake = std::isfinite(level) ? level - 2.0f : -2.0f;
        for (int iz = 0; iz < grid.nz; ++iz) {
            for (int ix = 0; ix < grid.nx; ++ix) {
                const float px = grid.x0 + static_cast<float>(ix) * grid.cell;
                const float pz = grid.z0 + static_cast<float>(iz) * grid.cell;
                const size_t k =
                    static_cast<size_t>(iz) * static_cast<size_t>(grid.nx) + static_cast<size_t>(ix);
                const float d = std::hypot(px - settings.lakeX, pz - settings.lakeZ);
                // How far the lake may shape the land: nothing within 6 m of the circuit's reach,
                // fully from 26 m, with a smooth change between. This is what keeps the road's
                // surroundings from sinking when the lake lies against them.
                const float shore = std::min(Smoothstep((grid.clear[k] - 6.0f) / 20.0f), 1.0f);
                if (d > r + 60.0f || shore <= 0)
                    continue;
                // Beach from 60 m out down to the water's edge, then the bed.
                const float bank = grid.lake + 0.5f + (d - r) * 0.12f;
                // Inside the radius the bed falls to 4 m under the water over 40 m. The following
                // line holds it at least 0.4 m under everywhere, because at the very edge this
                // slope is still level with the surface.
                const float bed = grid.lake - 4.0f * Smoothstep((r - d) / 40.0f);
                const float want = d > r ? bank : std::min(bed, grid.lake - 0.4f);
                // Taking the lower of the two heights means the lake only digs and does not raise
                // the land.
                grid.height[k] = grid.height[k] + (std::min(grid.height[k], want) - grid.height[k]) * shore;
            }
        }
    }
    return grid;
}

// Turns the grid into one mesh with a shared vertex for each grid point and two triangles for each
// cell. The vertices must be added row by row, since the indices below are worked out from that
// order.
MeshPart TerrainPart(const TerrainGrid& grid, std::uint32_t seed, bool harbour) {
    MeshPart part = Part(harbour ? Quay : Terrain);
    const int nx = grid.nx, nz = grid.nz;
    for (int iz = 0; iz < nz; ++iz) {
        for (int ix = 0; ix < nx; ++ix) {
            const float px = grid.x0 + static_cast<float>(ix) * grid.cell;
            const float pz = grid.z0 + static_cast<float>(iz) * grid.cell;
            part.positions.push_back({px, grid.At(ix, iz), pz});
            // The slope is taken from the neighbours on both sides. At the border the missing
            // neighbour is replaced by the point itself, which keeps the index in range.
            const float hx = grid.At(std::min(ix + 1, nx - 1), iz) - grid.At(std::max(ix - 1, 0), iz);
            const float hz = grid.At(ix, std::min(iz + 1, nz - 1)) - grid.At(ix, std::max(iz - 1, 0));
            // A rise of 2 m between neighbours two cells of 10 m apart gives (-2, 20, 0): leaning
            // away from the slope. The middle part is positive for any real cell size, so the
            // length is never 0.
            Vector3 n{-hx, 2 * grid.cell, -hz};
            part.normals.push_back(n / n.Magnitude());
            part.uvs.push_back({px / 8.0f, pz / 8.0f});
            // Meadow and darker patches, drier on the hills.
            const float patch = Noise(px / 90.0f, pz / 90.0f, seed + 3);
            // Uses the absolute height: no dryness up to 2 m and the full effect from 16 m.
            const float dry = std::clamp((grid.At(ix, iz) - 2.0f) / 14.0f, 0.0f, 1.0f);
            if (harbour) {  // weathered slabs, darker where oil and rain have stained them
                const float stain = 0.8f + 0.2f * patch;
                part.colors.push_back({stain, stain, stain * 0.98f, 1});
            } else {
                part.colors.push_back({0.85f + 0.25f * patch + 0.35f * dry, 0.9f + 0.15f * patch + 0.1f * dry,
                                       0.85f + 0.1f * patch, 1});
            }
        }
    }
    for (int iz = 0; iz + 1 < nz; ++iz) {
        for (int ix = 0; ix + 1 < nx; ++ix) {
            // a, b, c and d go round the cell, with d and c one row further along z. The shared
            // edge a-c must stay the one TerrainGrid::Sample assumes, or trees and containers
            // would float above or sink into the ground.
            const auto a = static_cast<std::uint32_t>(iz * nx + ix);
            const auto b = a + 1;
            const auto d = a + static_cast<std::uint32_t>(nx);
            const auto c = d + 1;
            // Fronts up: (a, d, c) and (a, c, b) turn from +z towards +x.
            part.indices.insert(part.indices.end(), {a, d, c, a, c, b});
        }
    }
    return part;
}

// Trunk triangles go to `part` and the crown to `crown`. Trees passes the same part twice to keep
// a wood in one mesh; VegetationModel passes two so that bark and leaves can have looks of their
// own. `turn` is in radians and all sizes grow with `scale`.
void Tree(MeshPart& part, MeshPart& crown, Vector3 base, float scale, bool conifer, float turn) {
    const Color bark{0.36f, 0.25f, 0.16f, 1};
    const Color leaf = conifer ? Color{0.1f, 0.27f, 0.1f, 1} : Color{0.22f, 0.4f, 0.1f, 1};
    const Color light{leaf.r * 1.25f, leaf.g * 1.2f, leaf.b * 1.1f, 1};
    // Gives corner k of a ring round the trunk at height y. Callers ask for k and k + 1, and k =
    // sides comes round to the first corner, which closes the ring.
    auto ring = [&](int sides, float radius, float y, int k) {
        const float a = turn + 6.2831853f * static_cast<float>(k) / static_cast<float>(sides);
        return base + Vector3{std::cos(a) * radius, y, std::sin(a) * radius};
    };
    const int trunkSides = 5;
    const float trunkTop = (conifer ? 1.8f : 2.4f) * scale;
    for (int k = 0; k < trunkSides; ++k) {
        const Vector3 a = ring(trunkSides, 0.25f * scale, 0, k),
                      b = ring(trunkSides, 0.25f * scale, 0, k + 1);
        const Vector3 c = ring(trunkSides, 0.2f * scale, trunkTop, k + 1),
                      d = ring(trunkSides, 0.2f * scale, trunkTop, k);
        const Vector3 out = (a + b) * 0.5f - base;
        part.Triangle(a, b, c, out, bark);
        part.Triangle(a, c, d, out, bark);
    }
    const int sides = 7;
    // Adds the slanted sides and a flat underside facing down, since a crown is seen from below
    // near the road. The sides alternate between two greens to make the facets readable.
    auto cone = [&](float radius, float bottom, float apex) {
        const Vector3 tip = base + Vector3{0, apex, 0};
        for (int k = 0; k < sides; ++k) {
            const Vector3 a = ring(sides, radius, bottom, k), b = ring(sides, radius, bottom, k + 1);
            const Vector3 out = (a + b) * 0.5f - base - Vector3{0, bottom, 0};
            crown.Triangle(a, b, tip, out + Vector3{0, radius * 0.5f, 0}, k % 2 == 0 ? leaf : light);
            crown.Triangle(a, b, base + Vector3{0, bottom, 0}, Vector3::Down(), leaf);
        }
    };
    if (conifer) {
        // The upper cone starts at 3.6 m, inside the lower one that ends at 6 m, so no trunk shows
        // between them. At scale 1 the tree is 8.5 m high.
        cone(2.4f * scale, 1.2f * scale, 6.0f * scale);
        cone(1.7f * scale, 3.6f * scale, 8.5f * scale);
    } else {
        // A rounded crown: two cones base to base.
        const float r = 2.6f * scale, mid = 4.2f * scale;
        for (int k = 0; k < sides; ++k) {
            const Vector3 a = ring(sides, r, mid, k), b = ring(sides, r, mid, k + 1);
            const Vector3 out = (a + b) * 0.5f - base - Vector3{0, mid, 0};
            crown.Triangle(a, b, base + Vector3{0, mid + 2.8f * scale, 0}, out + Vector3{0, r, 0},
                           k % 2 == 0 ? leaf : light);
            crown.Triangle(a, b, base + Vector3{0, trunkTop, 0}, out - Vector3{0, r, 0}, leaf);
        }
    }
}

// Draws at most one tree for each 14 m cell, drops those too near the circuit or outside the
// woods, sorts the rest and cuts them to maxTrees. The survivors become placements when
// `vegetation` is given, and the node comes back empty; otherwise they become meshes under the
// node.
SceneNode Trees(const TerrainGrid& grid, const DressingSettings& settings, Vegetation* vegetation) {
    struct Candidate {
        Vector3 base;
        float scale, turn, order;
        bool conifer;
    };
    std::vector<Candidate> candidates;
    constexpr float spacing = 14.0f;
    const float width = grid.cell * static_cast<float>(grid.nx - 1),
                depth = grid.cell * static_cast<float>(grid.nz - 1);
    const int cx = static_cast<int>(width / spacing), cz = static_cast<int>(depth / spacing);
    for (int iz = 0; iz < cz; ++iz) {
        for (int ix = 0; ix < cx; ++ix) {
            // Each property has its own offset from this base seed, so position, size, turn and
            // kind do not follow one another. Reusing an offset would tie two of them together.
            const std::uint32_t s = settings.seed * 7919u;
            const float px = grid.x0 + (static_cast<float>(ix) + Hash(ix, iz, s + 1)) * spacing;
            const float pz = grid.z0 + (static_cast<float>(iz) + Hash(ix, iz, s + 2)) * spacing;
            // Away from the barriers, in woods rather than scattered evenly.
            const float u = std::clamp((px - grid.x0) / grid.cell, 0.0f, static_cast<float>(grid.nx - 1));
            const float v = std::clamp((pz - grid.z0) / grid.cell, 0.0f, static_cast<float>(grid.nz - 1));
            // Reads the nearest grid point without blending, so the distance may be off by up to
            // half a cell's diagonal. The limit of 25 m leaves room for that.
            const float clear =
                grid.clear[static_cast<size_t>(std::lround(v)) * static_cast<size_t>(grid.nx) +
                           static_cast<size_t>(std::lround(u))];
            if (clear < 25.0f)
                continue;
            const float wood = Fractal(px / 260.0f, pz / 260.0f, settings.seed + 5);
            // The chance grows with the wood noise: 0 at 0.42, 24% at 0.5 and certainty from about
            // 0.75. That makes dense woods with open land between them.
            if (Hash(ix, iz, s + 3) > (wood - 0.42f) * 3.0f)
                continue;
            Candidate c;
            // The foot is sunk 0.3 m so the trunk does not hang free on its downhill side.
            c.base = {px, grid.Sample(px, pz) - 0.3f, pz};
            c.scale = 0.8f + 0.6f * Hash(ix, iz, s + 4);
            c.turn = 6.28f * Hash(ix, iz, s + 5);
            c.conifer = Hash(ix, iz, s + 6) < 0.65f;
            // Nearer trees first, so a small budget still lines the circuit with woods.
            c.order = Hash(ix, iz, s + 8) * (1 + clear / 150.0f);
            candidates.push_back(c);
        }
    }
    // The tree budget keeps a random share, the same for the same seed.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
    // The list is in rising order, so this cut keeps the trees with the lowest draws. The draw is
    // stretched by distance, doubled at 150 m, which favours near trees without dropping all the
    // far ones.
    if (static_cast<int>(candidates.size()) > settings.maxTrees)
        candidates.resize(static_cast<size_t>(settings.maxTrees));

    SceneNode trees;
    trees.name = "Trees";
    if (vegetation != nullptr) {
        // Drawn by the scene as instances of the two kinds' models.
        vegetation->trees.resize(2);
        // List 0 takes the conifers and list 1 the others, and whoever supplies the models must
        // use the same order. The turn goes from radians to degrees and changes sign, because Tree
        // measures its angles from +x towards +z and the placement counts the other way.
        for (const Candidate& c : candidates)
            vegetation->trees[c.conifer ? 0 : 1].push_back({c.base, -c.turn * 57.29578f, c.scale});
        return trees;
    }
    // Woods in tiles of 300 m, each its own node so that the renderer can leave out what is not in view.
    constexpr float tileSize = 300.0f;
    std::map<std::pair<int, int>, MeshPart> tiles;
    for (const Candidate& c : candidates) {
        // The position is measured from the grid's corner and is not negative, so truncating it
        // gives the tile number directly.
        const std::pair<int, int> key{static_cast<int>((c.base.x - grid.x0) / tileSize),
                                      static_cast<int>((c.base.z - grid.z0) / tileSize)};
        // Makes a new part only for the first tree in a tile and returns the existing one after
        // that. The map is ordered by key, so the tile nodes come out in the same order each time.
        auto [it, fresh] = tiles.try_emplace(key, Part(Foliage));
        Tree(it->second, it->second, c.base, c.scale, c.conifer, c.turn);
    }
    for (auto& [key, part] : tiles) {
        SceneNode tile;
        tile.name = "Trees_" + std::to_string(key.first) + "_" + std::to_string(key.second);
        tile.parts.push_back(std::move(part));
        trees.children.push_back(std::move(tile));
    }
    return trees;
}

// A painted box: six faces of one colour, each a little lighter or darker so the edges read.
void PaintedBox(MeshPart& part, Vector3 centre, Vector3 ax, Vector3 ay, Vector3 az, Vector3 half,
                Color color) {
    const Vector3 x = ax * half.x, y = ay * half.y, z = az * half.z;
    auto face = [&](Vector3 n, Vector3 u, Vector3 v, float shade) {
        const Vector3 c = centre + n;
        // The shading is stored in the corner colours. The faces across ay are the top at 1.1 and
        // the bottom at 0.6, so a colour part above about 0.9 would go past 1 on the top.
        const Color k{color.r * shade, color.g * shade, color.b * shade, 1};
        part.Triangle(c - u - v, c + u - v, c + u + v, n, k);
        part.Triangle(c - u - v, c + u + v, c - u + v, n, k);
    };
    face(x, y, z, 0.9f);
    face(-x, y, z, 0.9f);
    face(y, x, z, 1.1f);
    face(-y, x, z, 0.6f);
    face(z, x, y, 0.8f);
    face(-z, x, y, 0.8f);
}

// The harbour round a road: rows of stacked containers on the open quay, and ship-to-shore cranes along
// its edge with their booms over the water.
SceneNode HarbourDressing(const TrackLayout& layout, const TerrainGrid& grid,
                          const DressingSettings& settings) {
    (void)layout;
    MeshPart boxes = Part(Painted), cranes = Part(Painted);
    const Vector3 up = Vector3::Up(), east{1, 0, 0}, north{0, 0, 1};
    static constexpr Color colours[] = {
        {0.7f, 0.12f, 0.08f, 1}, {0.1f, 0.25f, 0.55f, 1}, {0.05f, 0.45f, 0.45f, 1}, {0.85f, 0.45f, 0.1f, 1},
        {0.5f, 0.52f, 0.55f, 1}, {0.2f, 0.42f, 0.18f, 1}, {0.85f, 0.8f, 0.75f, 1}};
    // Distance to the circuit's reach at the nearest grid point, with places outside the grid held
    // to its border.
    auto clearAt = [&](float x, float z) {
        const float u = std::clamp((x - grid.x0) / grid.cell, 0.0f, static_cast<float>(grid.nx - 1));
        const float v = std::clamp((z - grid.z0) / grid.cell, 0.0f, static_cast<float>(grid.nz - 1));
        return grid.clear[static_cast<size_t>(std::lround(v)) * static_cast<size_t>(grid.nx) +
                          static_cast<size_t>(std::lround(u))];
    };
    // Blocks of 4 x 6 stacks (containers 6.1 x 2.44 x 2.6 m), on land clear of the circuit's reach.
    constexpr float blockX = 30.0f, blockZ = 20.0f;
    const float right = grid.x0 + grid.cell * static_cast<float>(grid.nx - 1);
    const float top = grid.z0 + grid.cell * static_cast<float>(grid.nz - 1);
    // Blocks nearest the road first, so that the budget lines the circuit with stacks.
    struct Block {
        float x, z, clear;
    };
    std::vector<Block> blocks;
    // Rows start 25 m inland of the quay edge, leaving that strip to the cranes. The 8 m added to
    // each step are the lanes between blocks.
    for (float bz = std::max(grid.z0, grid.quay + 25.0f); bz + blockZ < top; bz += blockZ + 8) {
        for (float bx = grid.x0 + 20; bx + blockX < right - 20; bx += blockX + 8) {
            float nearest = std::numeric_limits<float>::infinity();
            bool room = true;
            // Tests nine points: corners, edge middles and centre. Each must be more than 10 m
            // clear, and the nearest less than 200 m away, so blocks stay near the circuit without
            // touching it. About a quarter of the sites are then left empty.
            for (float fx : {0.0f, 0.5f, 1.0f}) {
                for (float fz : {0.0f, 0.5f, 1.0f}) {
                    const float c = clearAt(bx + fx * blockX, bz + fz * blockZ);
                    room = room && c > 10.0f;
                    nearest = std::min(nearest, c);
                }
            }
            if (room && nearest < 200.0f &&
                Hash(static_cast<int>(bx), static_cast<int>(bz), settings.seed + 40) > 0.25f)
                blocks.push_back({bx, bz, nearest});
        }
    }
    // A stable sort keeps blocks of equal distance in the order they were found, so the budget
    // below always cuts the same ones.
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const Block& a, const Block& b) { return a.clear < b.clear; });
    int placed = 0;
    for (const Block& block : blocks) {
        // Checked between blocks, so a started block is finished. With 24 stacks of up to 4
        // containers the count can end as high as 995.
        if (placed >= 900)
            break;
        const float bx = block.x, bz = block.z;
        const int ix = static_cast<int>(bx), iz = static_cast<int>(bz);
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 6; ++col) {
                const float h = Hash(ix + col, iz + row, settings.seed + 41);
                // About 15% of the places stay empty. Otherwise the draw gives one to four
                // containers: 0.3 gives 1 + 1 = 2, and 3.99 in place of 4 keeps the top draw at 4.
                const int stack = h < 0.15f ? 0 : 1 + static_cast<int>(h * 3.99f);
                // The first container's edge lies on the block's edge, and the steps of 6.6 and
                // 2.9 m leave gaps of about half a metre. Four rows and six columns fill 25.9 by
                // 16.94 m, inside the 30 by 20 m that was tested.
                const float x = bx + 3.05f + static_cast<float>(row) * 6.6f;
                const float z = bz + 1.22f + static_cast<float>(col) * 2.9f;
                const float ground = grid.Sample(x, z);
                for (int level = 0; level < stack; ++level) {
                    // There are seven colours, and a draw below 1 times 6.99 truncates to 0 to 6,
                    // so the index stays inside the table.
                    const Color colour = colours[static_cast<size_t>(
                        Hash(ix + col * 7, iz + row * 3 + level, settings.seed + 42) * 6.99f)];
                    PaintedBox(boxes, {x, ground + 1.3f + 2.6f * static_cast<float>(level), z}, east, up,
                               north, {3.05f, 1.3f, 1.22f}, colour);
                    ++placed;
                }
            }
        }
    }
    // Cranes stand on the quay edge, legs astride a strip of quay, the boom out over the sea.
    if (std::isfinite(grid.quay)) {
        const Color red{0.75f, 0.15f, 0.1f, 1}, white{0.9f, 0.9f, 0.88f, 1};
        int cranesPlaced = 0;
        // At most five cranes, 70 m apart and 80 m from the ends of the grid. A place is skipped
        // when the circuit's reach comes within 14 m of either of the two points tested.
        for (float x = grid.x0 + 80; x < right - 80 && cranesPlaced < 5; x += 70) {
            const float z = grid.quay + 12;
            if (clearAt(x, z) < 14.0f || clearAt(x, z + 14) < 14.0f)
                continue;
            // Taken midway between the legs at z - 2 and z + 14, so all four start at one height
            // and the top stays level.
            const float ground = grid.Sample(x, z + 6);
            for (float lx : {-8.0f, 8.0f})
                for (float lz : {-2.0f, 14.0f})
                    PaintedBox(cranes, {x + lx, ground + 17, z + lz}, east, up, north, {0.6f, 17, 0.6f},
                               cranesPlaced % 2 == 0 ? red : white);
            PaintedBox(cranes, {x, ground + 34.5f, z + 6}, east, up, north, {9, 1.2f, 9}, red);
            // The boom is 84 m long and centred 22 m seaward of z. As z lies 12 m inland, it
            // reaches 52 m beyond the quay edge and 20 m landward of z.
            PaintedBox(cranes, {x, ground + 36.5f, z - 22}, east, up, north, {1.2f, 0.9f, 42}, white);
            PaintedBox(cranes, {x, ground + 40, z + 10}, east, up, north, {2.5f, 2.5f, 4}, red);
            ++cranesPlaced;
        }
        // The quay's face down to the water.
        PaintedBox(cranes, {0.5f * (grid.x0 + right), -2.5f, grid.quay - 0.5f}, east, up, north,
                   {0.5f * (right - grid.x0), 3, 0.5f}, {0.55f, 0.54f, 0.52f, 1});
    }
    SceneNode node;
    node.name = "Harbour";
    SceneNode stacks;
    stacks.name = "Containers";
    stacks.parts.push_back(std::move(boxes));
    SceneNode gantries;
    gantries.name = "Cranes";
    gantries.parts.push_back(std::move(cranes));
    node.children.push_back(std::move(stacks));
    node.children.push_back(std::move(gantries));
    return node;
}

// --- Forest and desert dressing ---

// The pictures and looks only forest and desert tracks use, after the common ones.
enum WildLook : int {
    // Goes on from the last common look, so AddWildPicturesAndLooks must be called right after
    // AddPicturesAndLooks on the same scene and add its looks in this order. SandGround, for
    // example, is the look named "Sand", added fourth.
    DirtRoad = Painted + 1,
    DustRoad,
    SaltRoad,
    SandGround,
    ForestFloor,
    Timber,
    Sandstone,
    Dunes
};

// Terrain colours are stored at this fraction and their looks are brighter by its inverse, so that every
// colour fits the 0..1 of a byte.
constexpr float kTerrainShade = 1.6f;

void AddWildPicturesAndLooks(TrackScene& scene) {
    constexpr int size = 128;
    // The new pictures are numbered from here, so they stay right if common pictures are added at
    // the end. ForestFloor is the exception: it uses the common grass picture by its fixed number
    // 2.
    const int first = static_cast<int>(scene.pictures.size());
    // Forest dirt: brown earth, scattered stones and two darker wheel tracks along the road.
    scene.pictures.push_back(MakePicture("Dirt", size, size, [](int x, int y) {
        const float n = 0.5f * TileNoise(x, y, size, 8, 51) + 0.3f * TileNoise(x, y, size, 32, 52) +
                        0.2f * Hash(x, y, 54);
        // One draw decides both kinds of stone: the top 1.5% become light specks and the bottom 2%
        // dark ones.
        const float stone = Hash(x, y, 53);
        float v = 0.85f + 0.3f * n;
        if (stone > 0.985f)
            v += 0.3f;
        else if (stone < 0.02f)
            v -= 0.25f;
        return Color{0.52f * v, 0.41f * v, 0.3f * v, 1};
    }));
    // Packed desert dust: pale ochre with fine ripples.
    scene.pictures.push_back(MakePicture("Dust", size, size, [](int x, int y) {
        const float n = 0.5f * TileNoise(x, y, size, 8, 61) + 0.5f * TileNoise(x, y, size, 64, 62);
        const float grain = Hash(x, y, 63);
        const float v = 0.88f + 0.18f * n + (grain > 0.96f ? 0.08f : 0.0f) - (grain < 0.04f ? 0.08f : 0.0f);
        return Color{0.56f * v, 0.47f * v, 0.37f * v, 1};
    }));
    // Salt crust: near white, cracked into plates.
    scene.pictures.push_back(MakePicture("Salt", size, size, [](int x, int y) {
        const float n = TileNoise(x, y, size, 16, 71);
        const float cell = TileNoise(x, y, size, 8, 72);
        // Cracks run where the noise is within 0.025 of 0.5. Such places form thin winding lines,
        // and as the noise tiles, so do they.
        const float crack = std::abs(cell - 0.5f) < 0.025f ? 0.22f : 0.0f;
        const float v = 0.9f + 0.08f * n - crack;
        return Color{v, v * 0.98f, v * 0.95f, 1};
    }));
    // Loose sand with wind ripples.
    scene.pictures.push_back(MakePicture("Sand", size, size, [](int x, int y) {
        const float n = 0.5f * TileNoise(x, y, size, 8, 81) + 0.5f * TileNoise(x, y, size, 32, 82);
        // The factor is a quarter of pi, so a ripple is 8 rows long and 16 of them fit the 128
        // rows exactly; the picture repeats without a seam. The noise bends them by up to 6 rows.
        const float ripple =
            0.5f + 0.5f * std::sin((static_cast<float>(y) + 6.0f * TileNoise(x, y, size, 4, 83)) * 0.785398f);
        const float v = 0.86f + 0.1f * n + 0.06f * ripple;
        return Color{0.8f * v, 0.66f * v, 0.45f * v, 1};
    }));
    // Timber rail barrier: planks with a dark top rail and a red and white marker band.
    scene.pictures.push_back(MakePicture("Timber", 64, 32, [](int x, int y) {
        if (y < 6)
            return (x / 16) % 2 == 0 ? Color{0.78f, 0.12f, 0.08f, 1} : Color{0.92f, 0.9f, 0.86f, 1};
        // Four times the step in y squeezes the noise to cells 8 pixels long and 2 high, which
        // reads as grain along the plank. Seams follow at rows 6, 15 and 24.
        const float grain = TileNoise(x, y * 4, 64, 8, 91);
        const float seam = (y - 6) % 9 == 0 ? 0.55f : 1.0f;
        const float v = (0.75f + 0.25f * grain) * seam;
        return Color{0.45f * v, 0.31f * v, 0.19f * v, 1};
    }));
    // Sandstone blocks.
    scene.pictures.push_back(MakePicture("Sandstone", 64, 32, [](int x, int y) {
        // Courses are 16 rows high and blocks 32 columns long, and the second course is moved by
        // half a block: its joints are at 16 and 48, against 0 and 32 in the first.
        const bool joint = y % 16 == 0 || (x + (y / 16) * 16) % 32 == 0;
        const float n = TileNoise(x, y, 64, 16, 95);
        const float v = (0.8f + 0.2f * n) * (joint ? 0.7f : 1.0f);
        return Color{0.78f * v, 0.58f * v, 0.42f * v, 1};
    }));
    auto look = [&](std::string name, Color color, float roughness, int picture) {
        scene.looks.push_back({std::move(name), color, roughness, 0, picture});
    };
    look("DirtRoad", {1, 1, 1, 1}, 0.95f, first);
    look("DustRoad", {1, 1, 1, 1}, 0.95f, first + 1);
    look("SaltRoad", {1, 1, 1, 1}, 0.8f, first + 2);
    look("Sand", {1, 1, 1, 1}, 0.95f, first + 3);
    // ForestFloor and Dunes carry the brighter tint because WildTerrainPart divides its corner
    // colours by the same number. The two must change together.
    const float k = kTerrainShade;
    look("ForestFloor", {0.3f * k, 0.42f * k, 0.2f * k, 1}, 0.95f, 2);
    look("Timber", {1, 1, 1, 1}, 0.85f, first + 4);
    look("Sandstone", {1, 1, 1, 1}, 0.9f, first + 5);
    look("Dunes", {k, k, k, 1}, 0.95f, first + 3);
}

// The terrain of a forest (needles and moss, brown on the steeper slopes) or of a desert (sand, in a
// canyon banded rock in reds and ochres by height).
MeshPart WildTerrainPart(const TerrainGrid& grid, const DressingSettings& settings) {
    // Builds the mesh in the same way as TerrainPart, with the same vertex order and cell
    // diagonal, but colours it by slope, height and distance from the circuit.
    const bool forest = settings.style == DressingStyle::forest;
    MeshPart part = Part(forest ? ForestFloor : Dunes);
    const int nx = grid.nx, nz = grid.nz;
    for (int iz = 0; iz < nz; ++iz) {
        for (int ix = 0; ix < nx; ++ix) {
            const float px = grid.x0 + static_cast<float>(ix) * grid.cell;
            const float pz = grid.z0 + static_cast<float>(iz) * grid.cell;
            const float h = grid.At(ix, iz);
            part.positions.push_back({px, h, pz});
            const float hx = grid.At(std::min(ix + 1, nx - 1), iz) - grid.At(std::max(ix - 1, 0), iz);
            const float hz = grid.At(ix, std::min(iz + 1, nz - 1)) - grid.At(ix, std::max(iz - 1, 0));
            Vector3 n{-hx, 2 * grid.cell, -hz};
            n = n / n.Magnitude();
            part.normals.push_back(n);
            part.uvs.push_back({px / 8.0f, pz / 8.0f});
            const float patch = Noise(px / 90.0f, pz / 90.0f, settings.seed + 3);
            // The upward part of the normal tells the slope: up to about 23 degrees (0.92) counts
            // as flat and from about 48 degrees (0.67) as fully steep.
            const float steep = Smoothstep((0.92f - n.y) / 0.25f);
            Color c;
            if (forest) {
                // Far from the road, beyond the trees, the hills are dark with woods seen from afar.
                const float wooded =
                    0.7f * Smoothstep((grid.clear[static_cast<size_t>(iz) * static_cast<size_t>(nx) +
                                                  static_cast<size_t>(ix)] -
                                       40.0f) /
                                      100.0f);
                // Woods darken red the most: at the full 0.7 it keeps 30%, green 51% and blue 44%,
                // so distant hills turn dark green rather than grey.
                c = {(0.8f + 0.25f * patch + 0.5f * steep) * (1 - wooded),
                     (0.85f + 0.2f * patch) * (1 - 0.7f * wooded),
                     (0.8f + 0.1f * patch) * (1 - 0.8f * wooded), 1};
            } else if (settings.style == DressingStyle::canyon) {
                // Strata: bands of rust and pale stone on the walls, the floor sandy.
                const float band = std::sin(h * 0.9f + 2.0f * Noise(px / 200.0f, pz / 200.0f, settings.seed));
                // The sine repeats every 7 m or so of height, so each layer of rust or pale stone
                // is about 3.5 m thick. The slow noise in it shifts the layers up and down across
                // the land.
                const Color rust{1.05f, 0.62f, 0.45f, 1}, pale{1.1f, 0.95f, 0.8f, 1};
                const Color stone = band > 0 ? rust : pale;
                const Color sand{1, 1, 1, 1};
                // How much of the bare stone shows: steep faces are stone at any height, and
                // ground between 6 and 16 m turns to stone gradually, so a flat low floor stays
                // sandy.
                const float t = std::clamp(
                    1.2f * steep + 0.6f * Smoothstep((h - 6.0f) / 10.0f) + 0.15f * patch, 0.0f, 1.0f);
                c = {sand.r + (stone.r - sand.r) * t, sand.g + (stone.g - sand.g) * t,
                     sand.b + (stone.b - sand.b) * t, 1};
            } else {
                c = {0.8f + 0.12f * patch, 0.76f + 0.1f * patch, 0.72f + 0.08f * patch, 1};
            }
            // Also covers the bed under the water. The test for a finite level comes out false
            // when there is no lake, as the level is then minus infinity.
            if (std::isfinite(grid.lake) && h < grid.lake + 0.8f)  // wet sand at the water's edge
                c = {c.r * 0.7f, c.g * 0.68f, c.b * 0.6f, 1};
            // Brings colours up to 1.6 into 0..1: 1.1 is stored as 0.6875 and the look multiplies
            // it back to 1.1. Without this the brighter colours would be cut off at 1.
            const auto fit = [](float v) { return std::clamp(v / kTerrainShade, 0.0f, 1.0f); };
            part.colors.push_back({fit(c.r), fit(c.g), fit(c.b), 1});
        }
    }
    for (int iz = 0; iz + 1 < nz; ++iz) {
        for (int ix = 0; ix + 1 < nx; ++ix) {
            const auto a = static_cast<std::uint32_t>(iz * nx + ix);
            const auto b = a + 1;
            const auto d = a + static_cast<std::uint32_t>(nx);
            const auto c = d + 1;
            part.indices.insert(part.indices.end(), {a, d, c, a, c, b});
        }
    }
    return part;
}

// A smooth solid of revolution round `base`: rings of (radius, height, colour) from the bottom up, each
// radius varied by `roughness` round the ring; shared vertices keep it small. A last ring of radius 0 is a
// tip; the bottom stays open (it stands in the ground).
struct Ring {
    // Rings must be listed from the lowest to the highest, as the surface normals are worked out
    // from the next ring being above.
    float radius, height;
    Color color;
};
// Appends to whatever the part already holds. Rings share their vertices with the bands above and
// below, which gives smooth shading, and a tip is a ring whose vertices all lie on the axis. With
// fewer than two rings no triangles are added.
void Lathe(MeshPart& part, Vector3 base, const std::vector<Ring>& rings, int sides, float turn,
           float roughness = 0, std::uint32_t seed = 0) {
    const auto first = static_cast<std::uint32_t>(part.positions.size());
    // Earlier shapes may have been added without colours. Filling those in with white keeps the
    // colour list in step with the positions before new ones are added.
    if (part.colors.size() < part.positions.size())
        part.colors.resize(part.positions.size(), Color::White());
    // Lathed shapes carry no picture: no texture coordinates unless the part already has them.
    const bool withUvs = !part.positions.empty() && part.uvs.size() == part.positions.size();
    const size_t n = rings.size();
    for (size_t k = 0; k < n; ++k) {
        const Ring& below = rings[k == 0 ? 0 : k - 1];
        const Ring& above = rings[k + 1 < n ? k + 1 : n - 1];
        // The slope at a ring comes from its two neighbours, or from itself and one neighbour at
        // an end. The least height of 1 cm keeps the normal from vanishing where rings lie level.
        const float dr = above.radius - below.radius, dy = std::max(above.height - below.height, 0.01f);
        for (int j = 0; j < sides; ++j) {
            const float a = turn + 6.2831853f * static_cast<float>(j) / static_cast<float>(sides);
            // A roughness of 0.35 varies the radius between 0.65 and 1.35 of its value. The last
            // ring is left out, so a tip stays a point.
            const float wobble =
                1 + roughness * (Hash(j, static_cast<int>(k), seed) - 0.5f) * 2 * (k + 1 < n ? 1.0f : 0.0f);
            const float r = rings[k].radius * wobble;
            part.positions.push_back(base + Vector3{std::cos(a) * r, rings[k].height, std::sin(a) * r});
            // A radius shrinking upwards makes dr negative and tips the normal up: from 2 m to 0
            // over 4 m gives 4 outwards and 2 up, about 0.89 and 0.45 after scaling to length 1.
            Vector3 normal{std::cos(a) * dy, -dr, std::sin(a) * dy};
            normal = normal / std::max(normal.Magnitude(), 1e-6f);
            part.normals.push_back(normal);
            if (withUvs)
                part.uvs.push_back({0, 0});
            part.colors.push_back(rings[k].color);
        }
    }
    const auto s = static_cast<std::uint32_t>(sides);
    for (std::uint32_t k = 0; k + 1 < n; ++k) {
        for (std::uint32_t j = 0; j < s; ++j) {
            // The remainder joins the last side to the first vertex of the ring, so the seam has
            // no doubled vertices and no visible edge.
            const std::uint32_t a = first + k * s + j, b = first + k * s + (j + 1) % s;
            const std::uint32_t d = a + s, c = b + s;
            part.indices.insert(part.indices.end(), {a, d, c, a, c, b});
        }
    }
}

// A pine: a trunk and three stacked cones of needles.
void Pine(MeshPart& part, Vector3 base, float scale, float turn, float shade) {
    const Color bark{0.3f, 0.21f, 0.14f, 1};
    const Color dark{0.035f * shade, 0.12f * shade, 0.055f * shade, 1},
        light{0.075f * shade, 0.21f * shade, 0.085f * shade, 1};
    // The trunk starts 0.3 m under the base whatever the scale, so its open bottom is hidden in
    // the ground.
    Lathe(part, base, {{0.28f * scale, -0.3f, bark}, {0.2f * scale, 2.2f * scale, bark}}, 4, turn);
    // Two tiers, each given as radius, height of the rim and height of the tip: the second rim at
    // 4.6 m is inside the first tier, which ends at 6.4 m. Each begins with a narrow ring just
    // below the rim that closes most of the underside, and its radius is added to the turn so the
    // corners do not line up.
    const float tiers[2][3] = {{2.7f, 1.5f, 6.4f}, {1.8f, 4.6f, 10.0f}};
    for (const auto& t : tiers)
        Lathe(part, base,
              {{0.3f * scale, t[1] * scale - 0.3f * scale, dark},
               {t[0] * scale, t[1] * scale, dark},
               {0, t[2] * scale, light}},
              6, turn + t[0]);
}

// A birch or beech: a pale trunk under a round crown.
void Broadleaf(MeshPart& part, Vector3 base, float scale, float turn, std::uint32_t seed) {
    const Color bark{0.78f, 0.76f, 0.7f, 1}, leaf{0.22f, 0.42f, 0.12f, 1}, top{0.36f, 0.56f, 0.18f, 1};
    // The trunk ends at 3.4 m, inside the crown that begins at 2.8 m, so there is no gap between
    // them.
    Lathe(part, base, {{0.22f * scale, -0.3f, bark}, {0.16f * scale, 3.4f * scale, bark}}, 4, turn);
    Lathe(part, base,
          {{0.4f * scale, 2.8f * scale, leaf},
           {2.8f * scale, 4.6f * scale, leaf},
           {2.2f * scale, 6.6f * scale, top},
           {0, 7.8f * scale, top}},
          6, turn, 0.2f, seed);
}

// A boulder: a squat lumpy dome of rock.
void Boulder(MeshPart& part, Vector3 base, float scale, float turn, std::uint32_t seed, Color rock) {
    // The lowest ring is sunk a fixed 0.6 m, so that small and large boulders alike sit in the
    // ground on a slope. Five sides and a roughness of 0.35 make it look broken rather than round.
    const Color dark{rock.r * 0.75f, rock.g * 0.72f, rock.b * 0.7f, 1};
    Lathe(part, base,
          {{1.6f * scale, -0.6f, dark},
           {1.9f * scale, 0.6f * scale, rock},
           {1.3f * scale, 1.6f * scale, rock},
           {0, 2.0f * scale, rock}},
          5, turn, 0.35f, seed);
}

// A saguaro: a ribbed green column with one or two arms.
void Cactus(MeshPart& part, Vector3 base, float scale, float turn, int arms) {
    // Draws the column and then up to two arms. A third arm would fall exactly on the second, so
    // `arms` should be 0, 1 or 2.
    const Color green{0.22f, 0.4f, 0.2f, 1}, tip{0.3f, 0.5f, 0.26f, 1};
    const float r = 0.38f * scale;
    Lathe(
        part, base,
        {{r, -0.3f, green}, {r, 5.0f * scale, green}, {r * 0.6f, 5.5f * scale, tip}, {0, 5.7f * scale, tip}},
        6, turn);
    for (int a = 0; a < arms; ++a) {
        // The first arm leaves at 2.2 m on one side and the second at 2.9 m on the opposite side,
        // both along the direction given by `turn`.
        const float side = a == 0 ? 1.0f : -1.0f;
        const Vector3 out{std::cos(turn) * side * 1.1f * scale, 0, std::sin(turn) * side * 1.1f * scale};
        const float from = (a == 0 ? 2.2f : 2.9f) * scale;
        // The elbow: a short stub from the trunk, then the arm rising beside it.
        Lathe(part, base + out * 0.55f + Vector3{0, from - 0.35f * scale, 0},
              {{r * 0.75f, 0, green}, {r * 0.75f, 0.6f * scale, green}}, 4, turn);
        Lathe(part, base + out + Vector3{0, from, 0},
              {{r * 0.7f, 0, green}, {r * 0.7f, 2.0f * scale, green}, {0, 2.4f * scale, tip}}, 4, turn);
    }
}

// Trees of a forest, or boulders and cacti of a desert, in tiles of 300 m; in a desert also a few mesas far
// out, the landmarks of the skyline.
SceneNode WildPlants(const TrackLayout& layout, const TerrainGrid& grid, const DressingSettings& settings,
                     Vegetation* vegetation) {
    // Works like Trees: draw candidates cell by cell, filter, sort, cut to the budget, then hand
    // out placements or build tiles. The mesas at the end are made as meshes in either case.
    const bool forest = settings.style == DressingStyle::forest;
    const bool canyon = settings.style == DressingStyle::canyon;
    struct Candidate {
        Vector3 base;
        float scale, turn, order, shade;
        int kind;  // forest: 0 pine, 1 broadleaf; desert: 0 boulder, 1 cactus
    };
    std::vector<Candidate> candidates;
    const float spacing = forest ? 9.0f : 22.0f;
    const float width = grid.cell * static_cast<float>(grid.nx - 1),
                depth = grid.cell * static_cast<float>(grid.nz - 1);
    const int cx = static_cast<int>(width / spacing), cz = static_cast<int>(depth / spacing);
    const std::uint32_t s = settings.seed * 7919u + 17u;
    auto clearAt = [&](float x, float z) {
        const float u = std::clamp((x - grid.x0) / grid.cell, 0.0f, static_cast<float>(grid.nx - 1));
        const float v = std::clamp((z - grid.z0) / grid.cell, 0.0f, static_cast<float>(grid.nz - 1));
        return grid.clear[static_cast<size_t>(std::lround(v)) * static_cast<size_t>(grid.nx) +
                          static_cast<size_t>(std::lround(u))];
    };
    for (int iz = 0; iz < cz; ++iz) {
        for (int ix = 0; ix < cx; ++ix) {
            const float px = grid.x0 + (static_cast<float>(ix) + Hash(ix, iz, s + 1)) * spacing;
            const float pz = grid.z0 + (static_cast<float>(iz) + Hash(ix, iz, s + 2)) * spacing;
            float clear = clearAt(px, pz);
            // The grid's nearest point may lie a cell's half diagonal nearer the road or further from it:
            // close to the road, measure from the road itself.
            if (clear < 40.0f) {
                const float t = layout.settings.wallThickness;
                // Takes the smallest distance over all samples, each with its own barrier reach.
                // This loop is costly, so it runs only for candidates the grid already shows to be
                // within 40 m.
                clear = std::numeric_limits<float>::infinity();
                for (const LayoutSample& x : layout.samples)
                    clear = std::min(clear, std::hypot(x.centre.x - px, x.centre.z - pz) -
                                                (std::max(x.wall[0], x.wall[1]) + t + 0.5f));
            }
            if (clear < (forest ? 9.0f : 12.0f))
                continue;
            const float ground = grid.Sample(px, pz);
            // Keeps plants out of the lake and off the first metre above its water.
            if (std::isfinite(grid.lake) && ground < grid.lake + 1.0f)
                continue;
            Candidate c;
            c.base = {px, ground - 0.2f, pz};
            c.turn = 6.28f * Hash(ix, iz, s + 5);
            c.shade = 0.85f + 0.3f * Hash(ix, iz, s + 9);
            if (forest) {
                // Woods everywhere but in a few clearings.
                const float wood = Fractal(px / 220.0f, pz / 220.0f, settings.seed + 5);
                // The chance is 0 at a noise of 0.3, 80% at 0.5 and certain from 0.55, so most
                // land is wooded.
                if (Hash(ix, iz, s + 3) > (wood - 0.3f) * 4.0f)
                    continue;
                c.kind = Hash(ix, iz, s + 6) < 0.78f ? 0 : 1;
                c.scale = 1.1f + 0.9f * Hash(ix, iz, s + 4);  // pines of 11 to 20 m
                // Nearest first: the budget lines the road with a wall of woods.
                c.order = clear + 25.0f * Hash(ix, iz, s + 8);
            } else {
                if (Hash(ix, iz, s + 3) > (canyon ? 0.35f : 0.5f))
                    continue;
                // The condition reads as (canyon or draw below 0.45): a canyon has boulders alone,
                // an open desert about 45% boulders and the rest cacti.
                c.kind = canyon || Hash(ix, iz, s + 6) < 0.45f ? 0 : 1;
                // Multiplying two draws favours small values, so most boulders stay near 0.6 to 1
                // and few come close to the limit of 2.2.
                c.scale = c.kind == 0 ? 0.6f + 1.6f * Hash(ix, iz, s + 4) * Hash(ix, iz, s + 10)
                                      : 0.8f + 0.5f * Hash(ix, iz, s + 4);
                c.order = Hash(ix, iz, s + 8) * (1 + clear / 120.0f);
            }
            candidates.push_back(c);
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
    // A forest may use a quarter more than maxTrees and a desert half of it: 400 gives 500 trees
    // or 200 rocks and cacti.
    const int budget = forest ? settings.maxTrees + settings.maxTrees / 4 : settings.maxTrees / 2;
    if (static_cast<int>(candidates.size()) > budget)
        candidates.resize(static_cast<size_t>(budget));

    constexpr float tileSize = 300.0f;
    std::map<std::pair<int, int>, MeshPart> tiles;
    const Color rock = canyon ? Color{0.62f, 0.36f, 0.24f, 1} : Color{0.6f, 0.46f, 0.33f, 1};
    std::uint32_t n = 0;
    if (vegetation != nullptr) {
        // Drawn by the scene as instances of the kinds' models; the shade picks the lighter or darker kind.
        vegetation->trees.resize(4);
        for (const Candidate& c : candidates) {
            // The list numbers are, in a forest, 0 lighter pine, 1 broadleaf, 2 darker pine; in a
            // desert 0 lighter boulder, 1 one-armed cactus, 2 two-armed cactus, 3 darker boulder.
            // Models must be supplied in the same order. The shade lies between 0.85 and 1.15, so
            // 1 splits it in the middle.
            int kind = 0;
            if (forest)
                kind = c.kind == 1 ? 1 : (c.shade < 1.0f ? 2 : 0);
            else if (c.kind == 1)
                kind = c.shade < 1.0f ? 1 : 2;  // one arm or two
            else
                kind = c.shade < 1.0f ? 3 : 0;
            vegetation->trees[static_cast<size_t>(kind)].push_back({c.base, -c.turn * 57.29578f, c.scale});
        }
        if (forest)
            vegetation->trees.resize(3);
        // With nothing left in the list the mesh loop below does nothing, and a forest node comes
        // back without children.
        candidates.clear();
    }
    for (const Candidate& c : candidates) {
        const std::pair<int, int> key{static_cast<int>((c.base.x - grid.x0) / tileSize),
                                      static_cast<int>((c.base.z - grid.z0) / tileSize)};
        auto [it, fresh] = tiles.try_emplace(key, Part(forest ? Foliage : Painted));  // both common looks
        // Counts the plants so that each lumpy shape gets its own seed. It follows the sorted
        // order, so a change to the sorting also changes the shapes.
        ++n;
        if (forest && c.kind == 0)
            Pine(it->second, c.base, c.scale, c.turn, c.shade);
        else if (forest)
            Broadleaf(it->second, c.base, c.scale, c.turn, s + n);
        else if (c.kind == 0)
            Boulder(it->second, c.base, c.scale, c.turn, s + n,
                    {rock.r * c.shade, rock.g * c.shade, rock.b * c.shade, 1});
        else
            Cactus(it->second, c.base, c.scale, c.turn, 1 + static_cast<int>(c.shade * 1.6f) % 2);
    }
    SceneNode node;
    node.name = forest ? "Trees" : "Rocks";
    for (auto& [key, part] : tiles) {
        SceneNode tile;
        tile.name = node.name + "_" + std::to_string(key.first) + "_" + std::to_string(key.second);
        tile.parts.push_back(std::move(part));
        node.children.push_back(std::move(tile));
    }
    if (!forest) {
        // Mesas: flat-topped buttes of banded rock, far enough out to stand on the skyline.
        MeshPart mesas = Part(Painted);
        const float right = grid.x0 + width, top = grid.z0 + depth;
        int placed = 0;
        // Up to 40 random places are tried for at most five mesas, so a small terrain ends with
        // fewer and not in an endless loop.
        for (int k = 0; k < 40 && placed < 5; ++k) {
            const float px = grid.x0 + 60 + (width - 120) * Hash(k, 1, s + 30);
            const float pz = grid.z0 + 60 + (depth - 120) * Hash(k, 2, s + 30);
            // The widest foot is 1.5 times 80 m, or about 142 m with its roughness, so 170 m of
            // clearance keeps the rock off the barriers.
            if (clearAt(px, pz) < 170.0f || px > right || pz > top)
                continue;
            const float r = 40.0f + 40.0f * Hash(k, 3, s + 30), h = 45.0f + 45.0f * Hash(k, 4, s + 30);
            const Color red{0.66f, 0.34f, 0.22f, 1}, ochre{0.78f, 0.55f, 0.34f, 1},
                pale{0.86f, 0.74f, 0.58f, 1};
            Lathe(mesas, {px, grid.Sample(px, pz) - 3, pz},
                  {{r * 1.5f, 0, ochre},
                   {r * 1.25f, h * 0.25f, red},
                   {r * 1.05f, h * 0.5f, pale},
                   {r, h * 0.78f, red},
                   {r * 0.98f, h, ochre},
                   {r * 0.9f, h + 1.5f, pale},
                   {0, h + 2.5f, pale}},
                  11, Hash(k, 5, s + 30) * 6.28f, 0.18f, s + 31 + static_cast<std::uint32_t>(k));
            ++placed;
        }
        // A node without geometry is not added when no place was found.
        if (!mesas.indices.empty()) {
            SceneNode landmarks;
            landmarks.name = "Mesas";
            landmarks.parts.push_back(std::move(mesas));
            node.children.push_back(std::move(landmarks));
        }
    }
    return node;
}

// A lake's water: a disc at the lake's level, its edge under the rising shore.
MeshPart LakeWater(const TerrainGrid& grid, const DressingSettings& settings) {
    MeshPart water = Part(Water);
    const Vector3 c{settings.lakeX, grid.lake, settings.lakeZ};
    constexpr int sides = 40;
    // The disc reaches 30 m past the shoreline. There the shaped bank is 0.5 + 30 * 0.12 = 4.1 m
    // above the water, so the disc's straight edges are buried under it.
    const float r = settings.lakeRadius + 30.0f;
    for (int k = 0; k < sides; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / sides,
                    b = 6.2831853f * static_cast<float>(k + 1) / sides;
        water.Triangle(c, c + Vector3{std::cos(a) * r, 0, std::sin(a) * r},
                       c + Vector3{std::cos(b) * r, 0, std::sin(b) * r}, Vector3::Up(), {1, 1, 1, 1});
    }
    return water;
}

// A tunnel through a mass of rock: lined walls and a roof over the road and its barriers, portals at both
// ends, and the rock heaped above, its flanks falling to the land beside.
SceneNode Tunnels(const TrackLayout& layout, const DressingSettings& settings) {
    // Lining and rock are collected in two parts for all tunnels together. Each tunnel is built in
    // pieces of 4 m, so the walls follow the bends of the road.
    MeshPart lining = Part(Concrete), rock = Part(Painted);
    const float t = layout.settings.wallThickness;
    constexpr float roof = 6.5f, step = 4.0f;
    const Color stone{0.6f, 0.37f, 0.25f, 1}, dark{0.45f, 0.27f, 0.18f, 1};
    int index = 0;
    for (const Tunnel& tunnel : settings.tunnels) {
        ++index;
        // The 1 cm allowance avoids a last piece of almost no length when rounding leaves s just
        // short of the end. A tunnel from 100 to 110 m gets pieces to 104, 108 and 110.
        for (float s = tunnel.from; s < tunnel.to - 0.01f; s += step) {
            const float e = std::min(s + step, tunnel.to);
            const LayoutSample a = SampleAt(layout, s), b = SampleAt(layout, e);
            // The lining stands 0.3 m behind the backs of the barriers, so the barriers run on
            // through the tunnel in front of it.
            const float la = a.wall[0] + t + 0.3f, ra = a.wall[1] + t + 0.3f, lb = b.wall[0] + t + 0.3f,
                        rb = b.wall[1] + t + 0.3f;
            const Vector3 up{0, 1, 0}, low{0, -1.0f, 0}, high{0, roof, 0};
            // Walls and roof, facing in.
            lining.Quad(a.At(-la) + low, b.At(-lb) + low, b.At(-lb) + high, a.At(-la) + high, a.right,
                        {0, s / 6}, {0, e / 6}, {1, e / 6}, {1, s / 6});
            lining.Quad(a.At(ra) + low, b.At(rb) + low, b.At(rb) + high, a.At(ra) + high, -a.right,
                        {0, s / 6}, {0, e / 6}, {1, e / 6}, {1, s / 6});
            lining.Quad(a.At(-la) + high, a.At(ra) + high, b.At(rb) + high, b.At(-lb) + high, -up, {0, s / 6},
                        {1, s / 6}, {1, e / 6}, {0, e / 6});
            // The rock above: a ridge over the middle, shoulders at the walls, flanks to the land 14 m out.
            auto outline = [&](const LayoutSample& x, float l, float r, float at) {
                // The bump depends only on the distance along the line, so the end of one piece
                // and the start of the next get the same outline and meet without a crack.
                const float n = 2.5f * Noise(at / 17.0f, 3.0f, settings.seed + 60);
                return std::vector<Vector3>{x.At(-l - 14) + Vector3{0, x.ground - x.centre.y - 1.5f, 0},
                                            x.At(-l - 4) + Vector3{0, roof + 4 + n, 0},
                                            x.At(0.5f * (r - l)) + Vector3{0, roof + 9 + n, 0},
                                            x.At(r + 4) + Vector3{0, roof + 5 - n, 0},
                                            x.At(r + 14) + Vector3{0, x.ground - x.centre.y - 1.5f, 0}};
            };
            // Five points from left to right: land, shoulder, ridge, shoulder, land. The outer two
            // lie 1.5 m below the land, deeper than the terrain is drawn, so the rock grows out of
            // the ground.
            const auto pa = outline(a, la, ra, s), pb = outline(b, lb, rb, e);
            for (size_t k = 0; k + 1 < pa.size(); ++k) {
                // The two strips left of the ridge face up and left and the two on the right face
                // up and right, which gives the triangles their outer side.
                const Vector3 facing = up + a.right * (k < 2 ? -1.0f : 1.0f);
                const Color shade = k % 2 == 0 ? stone : dark;
                rock.Triangle(pa[k], pb[k], pb[k + 1], facing, shade);
                rock.Triangle(pa[k], pb[k + 1], pa[k + 1], facing, shade);
            }
            // Portals: the rock face round the opening at each end.
            for (const bool start : {true, false}) {
                // s starts as tunnel.from itself, so comparing for equality finds the first piece
                // exactly. A tunnel of one piece passes both tests and gets both portals.
                if ((start && s != tunnel.from) || (!start && e < tunnel.to))
                    continue;
                const LayoutSample& x = start ? a : b;
                const auto& p = start ? pa : pb;
                const float l = start ? la : lb, r = start ? ra : rb;
                const Vector3 out = x.forward * (start ? -1.0f : 1.0f);
                const Vector3 ol = x.At(-l) + low, orr = x.At(r) + low, tl = x.At(-l) + high,
                              tr = x.At(r) + high;
                // Seven triangles fill the area between the outline and the four corners of the
                // opening and leave the opening itself free. The lower ones beside the road are
                // dark and those above it lighter.
                rock.Triangle(p[0], p[1], tl, out, dark);
                rock.Triangle(p[0], tl, ol, out, dark);
                rock.Triangle(p[1], p[2], tl, out, stone);
                rock.Triangle(p[2], tr, tl, out, stone);
                rock.Triangle(p[2], p[3], tr, out, stone);
                rock.Triangle(p[3], p[4], tr, out, dark);
                rock.Triangle(p[4], orr, tr, out, dark);
                // A concrete frame round the opening.
                const Vector3 lift = out * 0.3f;
                // A beam face 0.9 m high above the opening. It stands 0.3 m in front of the rock,
                // so the two do not share a plane.
                lining.Quad(tl + lift, tr + lift, tr + lift + up * 0.9f, tl + lift + up * 0.9f, out, {0, 0},
                            {1, 0}, {1, 0.2f}, {0, 0.2f});
            }
        }
    }
    SceneNode node;
    node.name = "Tunnels";
    node.parts.push_back(std::move(lining));
    node.parts.push_back(std::move(rock));
    return node;
}

}  // namespace

// Names the road's node by its surface. Asphalt and any value not listed get "Surface_MainRoad",
// the same name BuildTrackModel writes for its own road.
const char* RoadNodeName(RoadSurface road) {
    switch (road) {
        case RoadSurface::dirt:
            return "Surface_Dirt";
        case RoadSurface::dust:
            return "Surface_Dust";
        case RoadSurface::salt:
            return "Surface_Default";
        case RoadSurface::asphalt:
            break;
    }
    return "Surface_MainRoad";
}

// Gives the grip in g. Asphalt leaves the switch and takes the last return, as does any value not
// listed.
float RoadGrip(RoadSurface road) {
    // Below asphalt's 0.9 g as the tyres' grip is on loose ground; salt crust holds nearly as well.
    switch (road) {
        case RoadSurface::dirt:
            return 0.72f;
        case RoadSurface::dust:
            return 0.7f;
        case RoadSurface::salt:
            return 0.85f;
        case RoadSurface::asphalt:
            break;
    }
    return 0.9f;
}

namespace {

// A forest or desert track: a bare or asphalt road, timber or sandstone barriers, loose run-off (gravel on
// the outside of bends), wild terrain with its trees or rocks, and a lake or tunnels where the layout has
// them.
void PlantGrass(const TrackLayout& layout, const TerrainGrid& grid, const DressingSettings& settings,
                Vegetation& out);

// Follows the steps of BuildTrackModel with other materials. Looks come first, since part numbers
// refer to them; the terrain comes before the lake, plants and grass that read it. There is no
// grandstand.
TrackScene BuildWildTrackModel(const TrackLayout& layout, const RacePaths& paths,
                               const DressingSettings& settings, Vegetation* vegetation) {
    TrackScene scene;
    AddPicturesAndLooks(scene);
    AddWildPicturesAndLooks(scene);
    const bool forest = settings.style == DressingStyle::forest;
    // Any surface but asphalt counts as bare, without painted edges or kerbs. The paint part is
    // still needed, because the start line and grid bars go into it.
    const bool bare = settings.road != RoadSurface::asphalt;
    int roadLook = Asphalt;
    if (settings.road == RoadSurface::dirt)
        roadLook = DirtRoad;
    else if (settings.road == RoadSurface::dust)
        roadLook = DustRoad;
    else if (settings.road == RoadSurface::salt)
        roadLook = SaltRoad;
    // The two look lists are different enums, so each branch is turned into an int to give the
    // choice one type.
    MeshPart road = Part(roadLook), paint = Part(Paint), kerbs = Part(Kerb),
             runOff = Part(forest ? int{Grass} : int{SandGround}), gravel = Part(Gravel),
             walls = Part(forest ? int{Timber} : int{Sandstone}), steel = Part(Steel), banner = Part(Banner),
             boards = Part(Board), posts = Part(Steel), deck = Part(Concrete), bridges = Part(Concrete);
    AddRoadside(layout, road, paint, kerbs, runOff, gravel, deck, walls, bare);
    AddBridges(layout, bridges);
    AddStartMarkings(layout, paths, paint);
    AddGantry(layout, -3.0f, steel, banner);
    if (!layout.looped)
        AddGantry(layout, layout.length + 3.0f, steel, banner);
    AddBrakingBoards(layout, paths, posts, boards);
    // Wide hills and dunes need no finer grid; a canyon's terraced walls do.
    DressingSettings land = settings;
    // Only the grid spacing changes, and only in the copy handed to MakeTerrain; everything after
    // reads the spacing from the grid. A larger requested cell is kept.
    if (settings.style != DressingStyle::canyon)
        land.terrainCell = std::max(settings.terrainCell, 20.0f);
    const TerrainGrid terrain = MakeTerrain(layout, land);

    // Drops parts without triangles and then skips a node that has none left, so callers can pass
    // kerbs, bridges or gravel without checking. The parts are moved in and must not be used
    // afterwards.
    auto node = [&](std::string name, std::vector<MeshPart> parts, bool shadows) {
        std::erase_if(parts, [](const MeshPart& p) { return p.indices.empty(); });
        if (parts.empty())
            return;
        SceneNode n;
        n.name = std::move(name);
        n.parts = std::move(parts);
        n.castsShadows = shadows;
        scene.nodes.push_back(std::move(n));
    };
    node(RoadNodeName(settings.road), {std::move(road), std::move(paint)}, false);
    node("Surface_RoadSide", {std::move(kerbs), std::move(deck)}, false);
    node("Surface_Rock", {std::move(gravel)}, false);
    node(forest ? "Surface_Ground" : "Surface_Sand", {std::move(runOff), WildTerrainPart(terrain, settings)},
         false);
    node("Walls", {std::move(walls)}, true);
    node("StartGantry", {std::move(steel), std::move(banner)}, true);
    node("BrakingBoards", {std::move(posts), std::move(boards)}, true);
    node("Bridges", {std::move(bridges)}, true);
    if (settings.lakeRadius > 0)
        node("Lake", {LakeWater(terrain, settings)}, false);
    if (!settings.tunnels.empty())
        scene.nodes.push_back(Tunnels(layout, settings));
    // The node has no children when a forest went out as placements; a desert can still have its
    // mesas here, so the test is on the children and not on `vegetation`.
    SceneNode plants = WildPlants(layout, terrain, settings, vegetation);
    if (!plants.children.empty())
        scene.nodes.push_back(std::move(plants));
    if (vegetation != nullptr)
        PlantGrass(layout, terrain, settings, *vegetation);
    return scene;
}

// Grass tufts: on the grass run-off between the kerbs and the barriers, and on the land just beyond the
// barriers, in patches. Short tufts everywhere, taller dry ones towards the barriers and beyond them.
void PlantGrass(const TrackLayout& layout, const TerrainGrid& grid, const DressingSettings& settings,
                Vegetation& out) {
    const bool harbour = settings.style == DressingStyle::harbour;
    // Sand grows only a few dry tufts.
    const bool dry = settings.style == DressingStyle::desert || settings.style == DressingStyle::canyon;
    // A different multiplier from the one for trees, so tufts do not repeat the pattern of the
    // tree positions.
    const std::uint32_t s = settings.seed * 104729u;
    const float runOffDensity = harbour ? 0.12f : (dry ? 0.04f : 0.55f);  // per square metre, before patches
    for (size_t i = 0; i < layout.Segments(); ++i) {
        const LayoutSample& a = layout.samples[i];
        const LayoutSample& b = layout.samples[layout.Next(i)];
        if (layout.Elevated(a) || layout.Elevated(b))
            continue;
        const float length = (b.centre - a.centre).Magnitude();
        for (int side = 0; side < 2; ++side) {
            // Skips a side only where both ends are gravel, the same test AddRoadside uses to draw
            // gravel there.
            if (a.gravel[side] && b.gravel[side])
                continue;
            const float sign = LayoutSample::Sign(side);
            // From 1 m outside the road edge or kerb to 0.6 m short of the nearer barrier. Where
            // that leaves nothing the side is skipped, which also keeps the count below from going
            // negative.
            const float inner = a.halfWidth[side] + (a.kerb[side] ? layout.settings.kerbWidth : 0.0f) + 1.0f;
            const float outer = std::min(a.wall[side], b.wall[side]) - 0.6f;
            if (outer <= inner)
                continue;
            // A stretch of 5 m with 3 m between the limits gives 5 * 3 * 0.55 = 8.25, cut to 8.
            // The fraction is lost on each stretch, so short or narrow ones may get none at thin
            // densities.
            const int count = static_cast<int>(length * (outer - inner) * runOffDensity);
            for (int k = 0; k < count; ++k) {
                // Even keys are the left side and odd ones the right, so the two sides of a
                // stretch do not get mirrored tufts.
                const int key = k * 2 + side;
                const float t = Hash(static_cast<int>(i), key, s + 1);
                const float u = Hash(static_cast<int>(i), key, s + 2);
                const float offset = inner + u * (outer - inner);
                const Vector3 centre = a.centre + (b.centre - a.centre) * t;
                Vector3 right = a.right + (b.right - a.right) * t;
                // A blend of two unit directions is shorter than 1 in a bend, which would pull
                // tufts towards the road, so it is stretched back to length 1.
                right = right / std::max(right.Magnitude(), 1e-4f);
                const Vector3 p = centre + right * (sign * offset);
                if (Noise(p.x / 14.0f, p.z / 14.0f, settings.seed + 9) < 0.38f)
                    continue;  // bare between the patches
                // Tall grass needs the outer 30% of the strip and wins there half of the time.
                const bool tall = u > 0.7f && Hash(static_cast<int>(i), key, s + 3) < 0.5f;
                (tall ? out.tallGrass : out.grass).push_back(p);
            }
        }
    }
    if (harbour)
        return;  // the quays beyond the barriers are paved
    constexpr float spacing = 2.2f;
    const float width = grid.cell * static_cast<float>(grid.nx - 1),
                depth = grid.cell * static_cast<float>(grid.nz - 1);
    // One draw for each 2.2 m cell of the whole terrain: 2000 m square means 909 by 909, over
    // 800,000 cells, most of which fail the distance test below.
    const int cx = static_cast<int>(width / spacing), cz = static_cast<int>(depth / spacing);
    for (int iz = 0; iz < cz; ++iz) {
        for (int ix = 0; ix < cx; ++ix) {
            const float px = grid.x0 + (static_cast<float>(ix) + Hash(ix, iz, s + 4)) * spacing;
            const float pz = grid.z0 + (static_cast<float>(iz) + Hash(ix, iz, s + 5)) * spacing;
            // The distance to the circuit's reach between the grid's points.
            const float fu =
                std::clamp((px - grid.x0) / grid.cell, 0.0f, static_cast<float>(grid.nx - 1) - 0.001f);
            const float fv =
                std::clamp((pz - grid.z0) / grid.cell, 0.0f, static_cast<float>(grid.nz - 1) - 0.001f);
            // The fractions are held just under the last point so that gx + 1 and gz + 1 exist.
            // Blending the four corners matters here, as the strip begins only 2 m from the
            // barriers and the grid's cells may be far wider.
            const int gx = static_cast<int>(fu), gz = static_cast<int>(fv);
            const float tx = fu - static_cast<float>(gx), tz = fv - static_cast<float>(gz);
            auto at = [&](int x, int z) {
                return grid
                    .clear[static_cast<size_t>(z) * static_cast<size_t>(grid.nx) + static_cast<size_t>(x)];
            };
            const float clear = (at(gx, gz) * (1 - tx) + at(gx + 1, gz) * tx) * (1 - tz) +
                                (at(gx, gz + 1) * (1 - tx) + at(gx + 1, gz + 1) * tx) * tz;
            // Leaves a band from 2 to 32 m beyond the circuit's reach.
            if (clear < 2.0f || clear > 32.0f)
                continue;
            // Thinner away from the barriers, and in patches.
            if (Hash(ix, iz, s + 6) > (1.0f - clear / 40.0f * 0.8f - 0.1f) * (dry ? 0.08f : 1.0f))
                continue;
            if (Noise(px / 18.0f, pz / 18.0f, settings.seed + 11) < 0.42f)
                continue;
            // Sample follows the drawn triangles, so the roots touch the ground on slopes.
            const Vector3 p{px, grid.Sample(px, pz), pz};
            (Hash(ix, iz, s + 7) < (dry ? 0.7f : 0.35f) ? out.tallGrass : out.grass).push_back(p);
        }
    }
}

// A tuft of thin blades from one root, leaning outwards, each blade one triangle: texture across it (x)
// and up it (y), darker at the root.
void GrassTuft(MeshPart& part, int blades, float height, float lean, Color root, Color tip,
               std::uint32_t seed) {
    // Adds `blades` separate triangles. Each blade has its own slot round the circle and moves
    // within 60% of it, so blades spread evenly without looking regular; heights vary from 0.7 to
    // 1.2 of `height`.
    const Vector3 up = Vector3::Up();
    for (int k = 0; k < blades; ++k) {
        const float angle =
            6.2831853f * (static_cast<float>(k) + 0.6f * Hash(k, 1, seed)) / static_cast<float>(blades);
        const Vector3 out{std::cos(angle), 0, std::sin(angle)};
        const Vector3 across{-out.z, 0, out.x};
        const Vector3 foot = out * (0.06f * Hash(k, 2, seed));
        const float h = height * (0.7f + 0.5f * Hash(k, 3, seed));
        const float w = 0.035f + 0.02f * Hash(k, 4, seed);
        const Vector3 a = foot - across * w, b = foot + across * w;
        const Vector3 c = foot + out * (lean * h * (0.6f + 0.8f * Hash(k, 5, seed))) + up * h;
        Vector3 n = Vector3::Cross(b - a, c - a);
        n = n / std::max(n.Magnitude(), 1e-6f);
        // Halfway between the blade's own normal and straight up, so a tuft is lit much like the
        // ground it stands on and its blades do not flash light and dark.
        n = (n + up) * 0.5f;
        n = n / std::max(n.Magnitude(), 1e-6f);
        const auto first = static_cast<std::uint32_t>(part.positions.size());
        part.positions.insert(part.positions.end(), {a, b, c});
        part.normals.insert(part.normals.end(), 3, n);
        part.uvs.insert(part.uvs.end(), {{0, 0}, {1, 0}, {0.5f, 1}});
        part.colors.insert(part.colors.end(), {root, root, tip});
        part.indices.insert(part.indices.end(), {first, first + 1, first + 2});
    }
}

}  // namespace

// Builds one plant as a scene of its own, at the origin, at scale 1 and without a turn, so a
// placement's position, turn and scale can be applied directly. Part numbers here count this small
// scene's looks, not those in the Look list. The shapes come from the same functions as the meshes
// built without instances.
TrackScene VegetationModel(VegetationKind kind) {
    TrackScene scene;
    SceneNode node;
    switch (kind) {
        case VegetationKind::Conifer:
        case VegetationKind::Broadleaf: {
            scene.looks.push_back({"Bark", {1, 1, 1, 1}, 0.95f, 0.0f, -1});
            scene.looks.push_back({"Leaves", {1, 1, 1, 1}, 0.9f, 0.0f, -1});
            MeshPart trunk = Part(0), crown = Part(1);
            // Trunk and crown go to separate parts, so bark and leaves keep different looks; the
            // colours themselves are in the corners, which is why both looks are white.
            Tree(trunk, crown, Vector3::Zero(), 1.0f, kind == VegetationKind::Conifer, 0.0f);
            node.name = kind == VegetationKind::Conifer ? "Conifer" : "Broadleaf";
            node.parts = {std::move(trunk), std::move(crown)};
            break;
        }
        case VegetationKind::Grass:
        case VegetationKind::TallGrass: {
            scene.looks.push_back({"Grass", {1, 1, 1, 1}, 0.95f, 0.0f, -1});
            MeshPart blades = Part(0);
            // The short tuft has 7 blades around 0.34 m and the tall one 9 blades around 0.7 m
            // that lean further and have drier tips.
            if (kind == VegetationKind::Grass)
                GrassTuft(blades, 7, 0.34f, 0.35f, {0.42f, 0.55f, 0.25f, 1}, {0.78f, 0.88f, 0.5f, 1}, 17);
            else
                GrassTuft(blades, 9, 0.7f, 0.45f, {0.5f, 0.52f, 0.3f, 1}, {0.92f, 0.86f, 0.58f, 1}, 29);
            node.name = kind == VegetationKind::Grass ? "Grass" : "TallGrass";
            node.parts = {std::move(blades)};
            break;
        }
        case VegetationKind::Pine:
        case VegetationKind::Birch:
        case VegetationKind::Boulder:
        case VegetationKind::Cactus:
        case VegetationKind::TwinCactus: {
            // The forest's and desert's plants: one part each, coloured by its corners.
            scene.looks.push_back({"Plant", {1, 1, 1, 1}, 0.85f, 0.0f, -1});
            MeshPart part = Part(0);
            const Vector3 o = Vector3::Zero();
            if (kind == VegetationKind::Pine) {
                Pine(part, o, 1.0f, 0.0f, 1.0f);
                node.name = "Pine";
            } else if (kind == VegetationKind::Birch) {
                Broadleaf(part, o, 1.0f, 0.0f, 7u);
                node.name = "Birch";
            } else if (kind == VegetationKind::Boulder) {
                Boulder(part, o, 1.0f, 0.0f, 11u, {0.6f, 0.46f, 0.33f, 1});
                node.name = "Boulder";
            } else {
                // One arm for Cactus and two for TwinCactus, matching lists 1 and 2 that
                // WildPlants fills for a desert.
                Cactus(part, o, 1.0f, 0.0f, kind == VegetationKind::Cactus ? 1 : 2);
                node.name = kind == VegetationKind::Cactus ? "Cactus" : "TwinCactus";
            }
            node.parts = {std::move(part)};
            break;
        }
    }
    node.castsShadows = false;
    scene.nodes.push_back(std::move(node));
    return scene;
}

Picture GrassBladesPicture() {
    // Fine streaks along the blade, a lighter edge and a paler tip.
    return MakePicture("GrassBlades", 16, 64, [](int x, int y) {
        const float up = 1.0f - static_cast<float>(y) / 63.0f;  // rows from the top: the tip first
        // The first draw depends on the column alone and makes a streak along the whole blade; the
        // second changes every 8 rows and breaks it up a little.
        const float streak = 0.9f + 0.1f * Hash(x, 0, 5) + 0.05f * Hash(x, y / 8, 6);
        const float edge = (x < 2 || x > 13) ? 1.08f : 1.0f;
        // At its brightest the product is about 1.18, so the line below holds each part to 1.
        const float v = streak * edge * (0.92f + 0.12f * up);
        return Color{std::min(v, 1.0f), std::min(v, 1.0f), std::min(v * 0.95f, 1.0f), 1};
    });
}

TrackScene BuildTrackModel(const TrackLayout& layout, const RacePaths& paths,
                           const DressingSettings& settings, Vegetation* vegetation) {
    // Styles other than circuit and harbour go to the other builder, but only with at least three
    // samples. With fewer, the result has pictures and looks but no nodes.
    if (layout.samples.size() >= 3 && settings.style != DressingStyle::circuit &&
        settings.style != DressingStyle::harbour)
        return BuildWildTrackModel(layout, paths, settings, vegetation);
    TrackScene scene;
    AddPicturesAndLooks(scene);
    if (layout.samples.size() < 3)
        return scene;
    const bool harbour = settings.style == DressingStyle::harbour;
    // A harbour's run-off is the quay's concrete.
    MeshPart road = Part(Asphalt), paint = Part(Paint), kerbs = Part(Kerb),
             grass = Part(harbour ? Quay : Grass), gravel = Part(Gravel), walls = Part(Barrier),
             steel = Part(Steel), banner = Part(Banner), boards = Part(Board), posts = Part(Steel),
             deck = Part(Concrete), bridges = Part(Concrete);
    AddRoadside(layout, road, paint, kerbs, grass, gravel, deck, walls);
    AddBridges(layout, bridges);
    MeshPart stand = Part(Seats), standConcrete = Part(Concrete), standSteel = Part(Steel);
    AddGrandstand(layout, stand, standConcrete, standSteel);
    AddStartMarkings(layout, paths, paint);
    AddGantry(layout, -3.0f, steel, banner);
    if (!layout.looped)
        AddGantry(layout, layout.length + 3.0f, steel, banner);  // the finish
    AddBrakingBoards(layout, paths, posts, boards);
    const TerrainGrid terrain = MakeTerrain(layout, settings);

    // Unlike its namesake in BuildWildTrackModel this adds the node even when its parts are empty,
    // which is why the grandstand and the bridges are tested before the call.
    auto node = [&](std::string name, std::vector<MeshPart> parts, bool shadows) {
        SceneNode n;
        n.name = std::move(name);
        n.parts = std::move(parts);
        n.castsShadows = shadows;
        scene.nodes.push_back(std::move(n));
    };
    node("Surface_MainRoad", {std::move(road), std::move(paint)}, false);
    node("Surface_RoadSide", {std::move(kerbs), std::move(deck)}, false);
    node("Surface_Sand", {std::move(gravel)}, false);
    node("Surface_Ground", {std::move(grass), TerrainPart(terrain, settings.seed, harbour)}, false);
    node("Walls", {std::move(walls)}, true);
    node("StartGantry", {std::move(steel), std::move(banner)}, true);
    node("BrakingBoards", {std::move(posts), std::move(boards)}, true);
    if (!stand.indices.empty())
        node("Grandstand", {std::move(stand), std::move(standConcrete), std::move(standSteel)}, true);
    if (!bridges.indices.empty())
        node("Bridges", {std::move(bridges)}, true);
    // A copy, so that a harbour can be limited to 150 trees while the other steps still see the
    // caller's settings.
    DressingSettings trees = settings;
    if (harbour) {
        trees.maxTrees = std::min(trees.maxTrees, 150);
        scene.nodes.push_back(HarbourDressing(layout, terrain, settings));
        // A flat sheet from the grid's edge to the quay at -1.6 m, between the sea bed at -8 m and
        // the top of the quay's face at 0.5 m. It relies on MakeTerrain having set the quay, which
        // it does for this style.
        MeshPart sea = Part(Water);
        const float right = terrain.x0 + terrain.cell * static_cast<float>(terrain.nx - 1);
        const Vector3 a{terrain.x0, -1.6f, terrain.z0}, b{right, -1.6f, terrain.z0};
        const Vector3 c{right, -1.6f, terrain.quay}, d{terrain.x0, -1.6f, terrain.quay};
        sea.Quad(a, d, c, b, Vector3::Up(), {0, 0}, {0, 1}, {1, 1}, {1, 0});
        node("Sea", {std::move(sea)}, false);
    }
    // With a Vegetation the node returned by Trees is empty and is dropped. Grass tufts exist only
    // as placements, so without one the track has none.
    if (vegetation != nullptr) {
        Trees(terrain, trees, vegetation);
        PlantGrass(layout, terrain, settings, *vegetation);
    } else {
        scene.nodes.push_back(Trees(terrain, trees, nullptr));
    }
    return scene;
}

}  // namespace TrackGen
