/*
 * Bakes the test ground from a JSON source into one glTF scene. Zone rectangles are cut into a
 * grid of cells, each cell joins the mesh of one surface, and the ramp, walls and landmarks follow
 * as further nodes under the same root. The first zone is the whole area and also bounds the
 * boards and trees, so it must stay at index 0. Surface numbers tie names, pictures, materials and
 * meshes together. The file is written last.
 */
#include "tools/bake/Ground.h"

#include "tools/bake/Glb.h"
#include "tools/bake/Image.h"
#include "tools/bake/Shapes.h"
#include "tools/bake/Source.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

namespace Bake {

namespace {

// The index is the surface number that SurfacePicture, `materials` and the tree test (2, grass)
// rely on, so the order is fixed.
const char* const kSurfaces[8] = {"Default", "MainRoad", "Ground", "Sand",
                                  "Rock",    "Dirt",     "Dust",   "RoadSide"};

struct Zone {
    int surface = 0;
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    bool lines = false;  // painted lane lines along z
};

Color Ramp3(Color a, Color b, Color c, float t) {
    return t < 0.5f ? Mix(a, b, t * 2) : Mix(b, c, t * 2 - 1);
}

// A tiling picture of one surface: 256 pixels for `metres` of ground.
Image SurfacePicture(int surface) {
    const int n = 256;
    Image image(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // u and v run from 0 to 8 over the picture, the same 8 that Fractal gets last; the
            // rock cracks halve both to 4. Keep the two in step, so that the noise tiles.
            const float u = static_cast<float>(x) / n * 8, v = static_cast<float>(y) / n * 8;
            const float coarse = Fractal(u, v, 11u + static_cast<std::uint32_t>(surface), 4, 8);
            const float fine = Hash01(x, y, 7u + static_cast<std::uint32_t>(surface));
            Color c;
            switch (surface) {
                case 1:  // asphalt: dark with light grit
                    c = Mix({0.2f, 0.2f, 0.21f, 1}, {0.3f, 0.3f, 0.31f, 1}, coarse);
                    c = Mix(c, {0.42f, 0.42f, 0.42f, 1}, fine > 0.96f ? 0.35f : 0.0f);
                    break;
                case 2:  // grass
                    c = Ramp3({0.2f, 0.36f, 0.12f, 1}, {0.3f, 0.48f, 0.16f, 1}, {0.42f, 0.52f, 0.2f, 1},
                              coarse);
                    c = c * (0.85f + 0.3f * fine);
                    break;
                case 3: {  // sand with wind ripples
                    // The factors reduce to 2 * Pi / 8, so v going from 0 to 8 makes 9 * 8 / 8 = 9
                    // whole waves and the ripples meet at the tile's edge. The coarse noise shifts
                    // the phase and bends them.
                    const float ripple = 0.5f + 0.5f * std::sin((v * 9 + coarse * 6) * 2 * Pi / 8 * 8 / 8);
                    c = Mix({0.82f, 0.72f, 0.5f, 1}, {0.9f, 0.8f, 0.6f, 1}, ripple * 0.6f + coarse * 0.4f);
                    c = c * (0.95f + 0.1f * fine);
                    break;
                }
                case 4: {  // rock: grey slabs with dark cracks
                    const float crack = std::abs(Fractal(u * 0.5f, v * 0.5f, 91u, 3, 4) - 0.5f);
                    c = Mix({0.42f, 0.4f, 0.38f, 1}, {0.6f, 0.58f, 0.55f, 1}, coarse);
                    if (crack < 0.02f)
                        c = c * 0.55f;
                    c = c * (0.9f + 0.2f * fine);
                    break;
                }
                case 5:  // dirt
                    c = Ramp3({0.33f, 0.22f, 0.13f, 1}, {0.45f, 0.32f, 0.2f, 1}, {0.52f, 0.4f, 0.27f, 1},
                              coarse);
                    c = c * (0.85f + 0.3f * fine);
                    break;
                case 6:  // dust: pale, fine
                    c = Mix({0.72f, 0.62f, 0.46f, 1}, {0.8f, 0.72f, 0.56f, 1}, coarse);
                    c = c * (0.96f + 0.08f * fine);
                    break;
                case 7:  // road side: gravel
                    c = Mix({0.45f, 0.42f, 0.38f, 1}, {0.6f, 0.57f, 0.52f, 1}, fine);
                    c = c * (0.85f + 0.2f * coarse);
                    break;
                default: {  // concrete slabs
                    c = Mix({0.62f, 0.62f, 0.6f, 1}, {0.72f, 0.72f, 0.7f, 1}, coarse);
                    // Joints two pixels wide every 128 pixels, which divides 256, so four slabs
                    // fill the picture and the pattern goes on across its edge.
                    if (x % 128 < 2 || y % 128 < 2)
                        c = c * 0.7f;
                    break;
                }
            }
            c.a = 1;
            image.Set(x, y, c);
        }
    }
    return image;
}

// Asphalt with white edge lines and a dashed centre line, across u (one road width) and along v (24 m).
Image RoadPicture() {
    Image image = SurfacePicture(1);
    const int n = image.width;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Taken at pixel centres, so both edge lines are equally wide: columns 8 to 11 and 244
            // to 247. v * 2 passes through two periods, each painted in its first half, which
            // makes 6 m dashes with 6 m gaps over 24 m.
            const float u = (static_cast<float>(x) + 0.5f) / n, v = (static_cast<float>(y) + 0.5f) / n;
            const bool edge = (u > 0.03f && u < 0.045f) || (u > 0.955f && u < 0.97f);
            const bool centre = std::abs(u - 0.5f) < 0.008f && std::fmod(v * 2, 1.0f) < 0.5f;
            if (edge || centre)
                image.Set(x, y, Mix(image.At(x, y), {0.92f, 0.92f, 0.88f, 1}, 0.9f));
        }
    }
    return image;
}

// Adds one flat rectangle with four vertices of its own. Plain surfaces take uv from the world
// position, so neighbouring quads continue the same pattern. Zones with lines measure u from their
// own sides instead, so the road picture spans the zone once however it is cut up.
void GroundQuad(MeshData& mesh, int material, float x0, float z0, float x1, float z1, const Zone& zone,
                float tile) {
    Vec3 p[4] = {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const Vec3& q : p) {
        Vertex v;
        v.position = q;
        v.normal = {0, 1, 0};
        if (zone.lines)
            v.uv = {(q.x - zone.x0) / (zone.x1 - zone.x0), -q.z / 24.0f};
        else
            v.uv = {q.x / tile, -q.z / tile};
        mesh.Add(v);
    }
    mesh.Triangle(material, first, first + 2, first + 1);
    mesh.Triangle(material, first, first + 3, first + 2);
}

}  // namespace

void BakeTestGround(const std::string& sourceFile, const std::string& shownName, const std::string& output) {
    const nlohmann::json json = ReadJsonFile(sourceFile, shownName);
    const Source top(json, shownName);
    const Vec2 size = top.Pair("size");
    const float tile = top.Number("tile", 8);
    std::vector<Zone> zones;
    // The base zone: surface 0, centred on the origin, without lines. A cell that no other zone
    // covers falls back to it.
    zones.push_back({0, -size.x * 0.5f, -size.y * 0.5f, size.x * 0.5f, size.y * 0.5f, false});
    for (const Source& z : top.Children("zones")) {
        const std::string name = z.Text("surface", "");
        const auto it = std::find_if(std::begin(kSurfaces), std::end(kSurfaces),
                                     [&](const char* s) { return name == s; });
        if (it == std::end(kSurfaces))
            z.Fail("surface",
                   "names no ground type (Default, MainRoad, Ground, Sand, Rock, Dirt, Dust, RoadSide)");
        const auto r = z.Numbers("rect");
        if (r.size() != 4 || r[0] >= r[2] || r[1] >= r[3])
            z.Fail("rect", "expected [x0, z0, x1, z1] with x0 < x1 and z0 < z1");
        // Clipped to the base zone: in an area 200 m wide, a rect reaching to x = 150 ends at 100.
        zones.push_back({static_cast<int>(it - std::begin(kSurfaces)), std::max(r[0], zones[0].x0),
                         std::max(r[1], zones[0].z0), std::min(r[2], zones[0].x1),
                         std::min(r[3], zones[0].z1), z.Flag("lines", false)});
    }

    GlbDocument doc;
    int materials[8];
    for (int s = 0; s < 8; ++s) {
        const int picture = doc.AddTexture(std::string("Ground_") + kSurfaces[s], SurfacePicture(s));
        materials[s] = doc.AddMaterial({std::string("Ground_") + kSurfaces[s],
                                        "Standard",
                                        {1, 1, 1, 1},
                                        0,
                                        s == 1 ? 0.75f : 0.95f,
                                        {0, 0, 0, 1},
                                        picture});
    }
    const int road = doc.AddMaterial(
        {"Road", "Standard", {1, 1, 1, 1}, 0, 0.75f, {0, 0, 0, 1}, doc.AddTexture("Road", RoadPicture())});

    // Cells between every zone edge; each belongs to the last zone that covers its middle, so that the
    // surfaces tile the area without overlapping.
    std::set<float> xs, zs;
    // The sets sort the edges and drop equal ones. Zones over x -100..100 and 20..50 give the
    // edges -100, 20, 50 and 100, so three columns of cells.
    for (const Zone& z : zones) {
        xs.insert({z.x0, z.x1});
        zs.insert({z.z0, z.z1});
    }
    const std::vector<float> ex(xs.begin(), xs.end()), ez(zs.begin(), zs.end());
    std::map<int, MeshData> surfaces;
    for (size_t i = 0; i + 1 < ex.size(); ++i) {
        for (size_t j = 0; j + 1 < ez.size(); ++j) {
            // Testing the middle is enough, since no zone border runs through a cell. The search
            // goes on to the end so that the last match stays.
            const float mx = (ex[i] + ex[i + 1]) * 0.5f, mz = (ez[j] + ez[j + 1]) * 0.5f;
            const Zone* owner = &zones[0];
            for (const Zone& z : zones) {
                if (mx > z.x0 && mx < z.x1 && mz > z.z0 && mz < z.z1)
                    owner = &z;
            }
            // Quads of at most 50 m, so that culling and shadows work on pieces.
            const int nx = std::max(1, static_cast<int>(std::ceil((ex[i + 1] - ex[i]) / 50)));
            const int nz = std::max(1, static_cast<int>(std::ceil((ez[j + 1] - ez[j]) / 50)));
            for (int a = 0; a < nx; ++a) {
                for (int b = 0; b < nz; ++b) {
                    // Lines change just the material: such a quad still joins the mesh of its own
                    // surface. Adjoining pieces of a cell compute their common edge with the same
                    // expression, so no gap opens.
                    GroundQuad(surfaces[owner->surface], owner->lines ? road : materials[owner->surface],
                               Lerp(ex[i], ex[i + 1], static_cast<float>(a) / nx),
                               Lerp(ez[j], ez[j + 1], static_cast<float>(b) / nz),
                               Lerp(ex[i], ex[i + 1], static_cast<float>(a + 1) / nx),
                               Lerp(ez[j], ez[j + 1], static_cast<float>(b + 1) / nz), *owner, tile);
                }
            }
        }
    }
    const int root = doc.AddNode("TestGround", -1);
    // A surface also counts as absent when later zones cover it completely, and that includes the
    // base surface 0.
    for (int s = 0; s < 8; ++s) {
        const auto it = surfaces.find(s);
        if (it == surfaces.end())
            top.Fail("zones",
                     fmt::format("no zone of ground type {0}: the ground shows every surface", kSurfaces[s]));
        doc.AddNode(std::string("Surface_") + kSurfaces[s], root, {}, {}, &it->second);
    }

    // The ramp: up at 15 degrees along +z, a flat top, and a steep way down at the far end.
    {
        const Source r = top.Child("ramp");
        const Vec3 at = r.Triple("at");
        const float width = r.Number("width"), rise = r.Number("height"), landing = r.Number("landing");
        // The horizontal length of the slope: a rise of 2 m needs 2 / 0.268 = 7.46 m.
        const float run = rise / std::tan(15.0f * Pi / 180.0f);
        MeshData mesh;
        const float x0 = at.x - width * 0.5f, x1 = at.x + width * 0.5f;
        // The way down loses the same height over half the run, which makes it about 28 degrees.
        const float z0 = at.z, z1 = at.z + run, z2 = z1 + landing, z3 = z2 + run * 0.5f;
        // Side view of the ramp: x holds the world z and y the height.
        const std::vector<Vec2> profile = {{z0, 0}, {z1, rise}, {z2, rise}, {z3, 0}};
        int group = 1;
        for (size_t i = 0; i + 1 < profile.size(); ++i) {
            const Vec2 a = profile[i], b = profile[i + 1];
            Quad(mesh, 0, {x0, a.y, a.x}, {x1, a.y, a.x}, {x1, b.y, b.x}, {x0, b.y, b.x},
                 {at.x, -10, (z0 + z3) / 2}, {}, ++group);
            for (float x : {x0, x1})
                Quad(mesh, 0, {x, 0, a.x}, {x, a.y, a.x}, {x, b.y, b.x}, {x, 0, b.x},
                     {at.x, rise * 0.3f, (a.x + b.x) / 2}, {0.75f, 0.75f, 0.75f, 1}, ++group);
        }
        for (Vertex& v : mesh.vertices)
            v.uv = {v.position.x / tile, -(v.position.z + v.position.y) / tile};
        mesh.ComputeNormals();
        for (auto& p : mesh.parts)
            p.material = materials[1];
        doc.AddNode("Ramp15", root, {}, {}, &mesh);
    }

    // Walls: concrete with alternating bands, so that passing them reads as speed.
    const int concrete = doc.AddMaterial({"Concrete", "Standard", {1, 1, 1, 1}, 0, 0.9f});
    {
        MeshData mesh;
        int group = 1;
        for (const Source& w : top.Children("walls")) {
            const Vec2 a = w.Pair("from"), b = w.Pair("to");
            const float h = w.Number("height"), t = w.Number("thickness");
            const float dx = b.x - a.x, dz = b.y - a.y;
            const float length = std::sqrt(dx * dx + dz * dz);
            if (length < 0.5f)
                w.Fail("to", "a wall is at least half a metre long");
            // The box's length lies along its own z, so the yaw is measured from +z towards +x: a
            // wall along +x gets 90 degrees. The y of these pairs is the world z.
            const float yaw = std::atan2(dx, dz) * 180.0f / Pi;
            // Rounded down, so pieces are 4 m or longer once the wall is: 10 m gives 2 pieces of 5
            // m, and anything under 8 m stays whole.
            const int pieces = std::max(1, static_cast<int>(length / 4));
            for (int i = 0; i < pieces; ++i) {
                const float s = (static_cast<float>(i) + 0.5f) / static_cast<float>(pieces);
                const Color c = i % 2 == 0 ? Color{0.85f, 0.85f, 0.82f, 1} : Color{0.8f, 0.2f, 0.15f, 1};
                Box(mesh, concrete, {Lerp(a.x, b.x, s), h * 0.5f, Lerp(a.y, b.y, s)},
                    {t, h, length / static_cast<float>(pieces)}, Rotation::About({0, 1, 0}, yaw), c, group);
            }
        }
        mesh.ComputeNormals();
        doc.AddNode("Walls", root, {}, {}, &mesh);
    }

    // Landmarks: distance boards every 100 m beside the road, a start gantry, towers and trees.
    {
        const Source l = top.Child("landmarks");
        MeshData mesh;
        int group = 1;
        const Vec2 boards = l.Pair("boards");  // x beside the road, spacing
        for (float z = zones[0].z0 + 100; z < zones[0].z1 - 50; z += boards.y) {
            // Rounded, because z gathers float error as the spacing is added, and the colours
            // alternate on n. With a spacing of 100 the first pair has n = 1 and is blue.
            const int n = static_cast<int>(std::lround((z - zones[0].z0) / boards.y));
            for (float sx : {-1.0f, 1.0f}) {
                const float x = sx * boards.x;
                Box(mesh, concrete, {x, 1.5f, z}, {0.2f, 3, 0.2f}, {}, {0.3f, 0.3f, 0.32f, 1}, group);
                Box(mesh, concrete, {x, 3.3f, z}, {0.15f, 1.2f, 2.4f}, {},
                    n % 2 == 0 ? Color{0.95f, 0.75f, 0.1f, 1} : Color{0.15f, 0.35f, 0.8f, 1}, group);
            }
        }
        for (const Source& g : l.Children("gantries")) {
            const Vec3 at = g.Triple("at");
            // The posts are 0.6 m thick and centred on the ends of the span, so the beam is 0.6 m
            // longer to end flush with their outer faces. It reaches down to 6.5 m and overlaps
            // the 7 m posts.
            const float span = g.Number("span");
            for (float sx : {-0.5f, 0.5f})
                Box(mesh, concrete, {at.x + sx * span, 3.5f, at.z}, {0.6f, 7, 0.6f}, {},
                    {0.25f, 0.25f, 0.28f, 1}, group);
            Box(mesh, concrete, {at.x, 7.2f, at.z}, {span + 0.6f, 1.4f, 0.8f}, {}, {0.85f, 0.15f, 0.12f, 1},
                group);
        }
        for (const Source& t : l.Children("towers")) {
            // Here y is the tower's height: 18 m gives 4 blocks of 4 m, stacked from the ground
            // with centres at 2, 6, 10 and 14.
            const Vec3 at = t.Triple("at");
            for (int i = 0; i < static_cast<int>(at.y / 4); ++i)
                Box(mesh, concrete, {at.x, 2 + static_cast<float>(i) * 4, at.z}, {4, 4, 4}, {},
                    i % 2 == 0 ? Color{0.9f, 0.9f, 0.88f, 1} : Color{0.85f, 0.3f, 0.1f, 1}, group);
        }
        const auto trees = l.Numbers("trees");  // count, seed
        if (trees.size() != 2)
            l.Fail("trees", "expected [count, seed]");
        const int count = static_cast<int>(trees[0]);
        // Place, height and colour are hashed from the tree's index and the seed, so a skipped
        // tree leaves the others where they are. Skipped ones are not replaced: `count` is an
        // upper limit.
        for (int i = 0; i < count; ++i) {
            const auto seed = static_cast<std::uint32_t>(trees[1]);
            const float x = Lerp(zones[0].x0 + 10, zones[0].x1 - 10, Hash01(i, 1, seed));
            const float z = Lerp(zones[0].z0 + 10, zones[0].z1 - 10, Hash01(i, 2, seed));
            // Only on grass, away from everything a car drives on.
            const Zone* owner = &zones[0];
            for (const Zone& zz : zones) {
                // Zones grow by 6 m for this test and the last match wins: on grass 4 m from a
                // road that is listed later, the road owns the spot and the tree is dropped.
                if (x > zz.x0 - 6 && x < zz.x1 + 6 && z > zz.z0 - 6 && z < zz.z1 + 6)
                    owner = &zz;
            }
            if (owner->surface != 2)
                continue;
            // For h = 10 the trunk stands from 0 to 3 m and the crown runs from 2 m, where its
            // radius is 2.8 m, to a near point at 10 m, so the two overlap.
            const float h = 6 + 5 * Hash01(i, 3, seed);
            Box(mesh, concrete, {x, h * 0.15f, z}, {0.5f, h * 0.3f, 0.5f}, {}, {0.35f, 0.24f, 0.15f, 1},
                group);
            std::vector<std::vector<Vec3>> rings;
            for (float k : {0.2f, 1.0f}) {
                std::vector<Vec3> ring;
                const float r = k < 0.5f ? h * 0.28f : 0.05f;
                for (int s = 0; s < 7; ++s) {
                    const float a = 2 * Pi * static_cast<float>(s) / 7;
                    ring.push_back({x + r * std::cos(a), h * k, z + r * std::sin(a)});
                }
                rings.push_back(ring);
            }
            Tube(mesh, concrete, rings,
                 Mix({0.12f, 0.3f, 0.12f, 1}, {0.2f, 0.42f, 0.15f, 1}, Hash01(i, 4, seed)), group, true);
        }
        mesh.ComputeNormals();
        doc.AddNode("Landmarks", root, {}, {}, &mesh);
    }
    // After the last read of the source and before the write, so that a failed check leaves no new
    // file.
    top.CheckAllRead();
    doc.Write(output + "/Models/Tracks/TestGround.glb");
}

}  // namespace Bake
